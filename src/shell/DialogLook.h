#pragma once
// The look every window of the shell shares: white, Tahoma 8.25 pt, fixed size, and a caption
// of "Tolvex QX3 : " and the window's title.
#include <QString>

#include "QX3Dialog.h"

class QDialog;
class QLabel;
class QWidget;

namespace qx3 {

class oCustomButton;
class oFrame;
class oHeaderBar;

void ApplyDialogLook(QDialog& dialog, const QString& title, int widthTwips, int heightTwips);

// A label placed in twips; right-aligned for the captions before their controls.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height, bool rightAligned = false);

// Places any widget in twips.
void PlaceInTwips(QWidget* widget, int left, int top, int width, int height);

// The header bar `oHeader` across the top 1200 twips of a dialog.
oHeaderBar* PlaceHeaderBar(QDialog& dialog, int widthTwips, const QString& caption,
                           const QString& subCaption, int iconGroup);

// The dialog's main frame `bxGeneral` under the header: 120 twips in from either side, its
// top at 1320 twips.
oFrame* PlaceMainFrame(QDialog& dialog, int dialogWidthTwips, const QString& caption,
                       int heightTwips);

// A button of the standard 1215 x 375 twips.
oCustomButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int widthTwips = 1215);

// An item dialog's Save and Cancel (MakeSaveCancelButtons: Enter saves, Escape cancels), side
// by side at the right with Save rightmost as in every other window, top at `top` twips.
SaveCancelButtons PlaceSaveCancelButtons(QX3Dialog& dialog, int dialogWidthTwips, int top);

} // namespace qx3
