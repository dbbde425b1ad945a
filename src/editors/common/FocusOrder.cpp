/*
 * Resolves each compound control to the widget that really takes the focus and chains those
 * widgets into a Tab order.
 */
#include "FocusOrder.h"

#include <QWidget>

namespace qx3 {

QWidget* FocusTarget(QWidget* control) {
    if (QWidget* proxy = control->focusProxy())
        return proxy;
    if (control->focusPolicy() & Qt::TabFocus)
        return control;
    // findChildren searches all descendants, so a grandchild can be chosen; when nothing takes Tab
    // focus, the control itself is returned.
    for (QWidget* child : control->findChildren<QWidget*>())
        if (child->focusPolicy() & Qt::TabFocus)
            return child;
    return control;
}

void SetFocusOrder(const QList<QWidget*>& controls) {
    // Links each control to the one before it; a list of fewer than two controls sets nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(FocusTarget(controls[i - 1]), FocusTarget(controls[i]));
}

} // namespace qx3
