#pragma once
// The dialog that edits one fee earner: the reference (required) and the group whose rates
// price the fee earner's work.
#include "ItemDialog.h"
#include "clsQX3FeeEarner.h"

namespace qx3 {

class oFeeEarnerGroupCombo;

class frmFeeEarnerEdit : public ItemDialogOf<clsQX3FeeEarner> {
public:
    frmFeeEarnerEdit();

    oFeeEarnerGroupCombo* cmbGroup() const;
};

} // namespace qx3
