#pragma once
// The name box of the fee earner group dialog: the type-ahead box of the separately delivered
// control library, found at run time by its class name in the program folder's plugins folder.
// Without that library the dialog still works, with a plain text box that offers no suggestions.
#include <QString>

class QWidget;
class INimbletypeTypeAheadBox;

namespace qx3 {

// A new name box owned by parent: the type-ahead box, or, when it cannot be created, a plain
// general text box. The first failure of a run is logged and told to the user; later ones are
// only logged.
QWidget* CreateTypeAheadNameBox(QWidget* parent);

// The type-ahead box behind a name box; nullptr for the plain box.
INimbletypeTypeAheadBox* TypeAheadOf(QWidget* nameBox);

namespace test_hooks {
// Forgets that the missing library was reported, so each test starts as a new run.
void ResetTypeAheadReport();
} // namespace test_hooks

} // namespace qx3
