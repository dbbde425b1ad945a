#pragma once
// Tab order over the program's controls, many of which hand their focus to an inner part.
#include <QList>

class QWidget;

namespace qx3 {

// Tab moves through the controls in this order, each control as a whole (all its parts), and
// from the last back to the first.
void SetFocusOrder(const QList<QWidget*>& controls);

} // namespace qx3
