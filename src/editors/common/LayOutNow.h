#pragma once
// A hidden window is laid out only when it is shown; grids size their columns when drawn, so a
// window draws them only after laying itself out, its frames included.
class QWidget;

namespace qx3 {

// Lays out the window and every widget in it that has a layout, as showing it would. Layouts
// already laid out are laid out again, for a window that has moved its frames about.
void LayOutNow(QWidget& window);

} // namespace qx3
