/*
 * Forces an immediate layout pass on the window and every descendant widget that owns a layout,
 * invalidating each one first so that layouts already settled are worked out again.
 */
#include "LayOutNow.h"

#include <QLayout>
#include <QWidget>

namespace qx3 {

void LayOutNow(QWidget& window) {
    if (QLayout* own = window.layout()) {
        own->invalidate();
        own->activate();
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (QLayout* layout = child->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

} // namespace qx3
