#pragma once
// The Family Advocacy Scheme items of a "Claim1A" claim, in date order (items of one date in
// their stored order, the order ids renumbered to match), and the dialog of one item. The
// claim's bolt-on payments and travel bolt-ons are rebuilt after every change and on Close.
#include "ChainedListWindow.h"
#include "ItemDialog.h"
#include "clsQX3FASItem.h"

namespace qx3 {

class frmFASItemEdit : public ItemDialogOf<clsQX3FASItem> {
    Q_OBJECT
public:
    frmFASItemEdit();
};

class frmFamilyAdvocacyScheme : public ChainedListWindow {
    Q_OBJECT
public:
    frmFamilyAdvocacyScheme();
};

} // namespace qx3
