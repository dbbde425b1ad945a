#pragma once
#include <QRect>

class QWidget;

namespace Nimbletype {

// A widget's rectangle on the screen, in the units of mapToGlobal, from where the window system
// has its window now rather than from where it last said it was.
QRect WindowRect(const QWidget* widget);

} // namespace Nimbletype
