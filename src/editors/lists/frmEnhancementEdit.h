#pragma once
// The dialog that edits one enhancement: name (required) and rate.
#include "ItemDialog.h"
#include "clsQX3Enhancement.h"

namespace qx3 {

class frmEnhancementEdit : public ItemDialogOf<clsQX3Enhancement> {
public:
    frmEnhancementEdit();
};

} // namespace qx3
