#pragma once
// The look every window of the shell shares: white, Tahoma 8.25 pt, fixed size, and a caption
// of "Tolvex QX3 : " and the window's title.
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace qx3 {

void ApplyDialogLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips);

// A label placed in twips; right-aligned for the captions before their controls.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height, bool rightAligned = false);

// Places any widget in twips.
void PlaceInTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace qx3
