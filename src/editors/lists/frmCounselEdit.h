#pragma once
// The dialog that edits one counsel: name (required), account number and VAT.
#include "ItemDialog.h"
#include "clsQX3Counsel.h"

namespace qx3 {

class frmCounselEdit : public ItemDialogOf<clsQX3Counsel> {
public:
    frmCounselEdit();
};

} // namespace qx3
