#pragma once
// Tab order over the program's compound controls, whose focus sits on an inner part.
#include <QList>

class QWidget;

namespace qx3 {

// The part of a control that takes the focus: its focus proxy, itself, or its first child that
// takes the focus by Tab.
QWidget* FocusTarget(QWidget* control);

// Tab moves through the controls in this order.
void SetFocusOrder(const QList<QWidget*>& controls);

} // namespace qx3
