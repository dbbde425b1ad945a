#include "FocusOrder.h"

#include <QWidget>

namespace qx3 {
namespace {

// Qt moves a control in its window's chain together with its parts, but only a control that
// itself takes the focus, and only as far as its last part that does. A part left behind is a
// stop of its own elsewhere in the chain: a control that hands its focus to a part would be
// reached again after the last control, and the viewport of a scrolling box (which hands its
// focus back to the box) again by Shift+Tab. So whatever hands its focus on takes it as the
// part it hands it to does; that changes nothing else, as the focus still goes to that part.
void TakeFocusAsItsProxy(QWidget* w) {
    QWidget* to = w->focusProxy();
    if (!to || w->focusPolicy() != Qt::NoFocus)
        return;
    while (to->focusProxy())
        to = to->focusProxy();
    w->setFocusPolicy(to->focusPolicy());
}

// What is moved in the chain for one control: the control with its parts; or, for a container
// that neither takes the focus nor hands it on, its parts that take it, in their own order.
QList<QWidget*> Links(QWidget* control) {
    TakeFocusAsItsProxy(control);
    for (QWidget* part : control->findChildren<QWidget*>())
        TakeFocusAsItsProxy(part);
    if (control->focusPolicy() != Qt::NoFocus)
        return {control};
    QList<QWidget*> parts;
    for (QWidget* w = control->nextInFocusChain(); w != control && control->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            parts << w;
    }
    return parts;
}

} // namespace

void SetFocusOrder(const QList<QWidget*>& controls) {
    QList<QWidget*> chain;
    for (QWidget* control : controls)
        chain << Links(control);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace qx3
