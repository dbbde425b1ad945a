#pragma once
// The File menu of the editors and list windows: one entry, Save, which writes the claim file as
// the claim stands. The window's own fields are not copied first and the window stays open.
#include <QKeySequence>

class QAction;
class QMenuBar;
class QWidget;

namespace qx3 {

// A menu bar across the top of the window with "File" (mnuFile) holding "Save" (mnuSave), with
// Ctrl+S when asked. The caller connects the entry and places the bar.
QMenuBar* AddFileSaveMenu(QWidget* window, bool withShortcut, QAction** mnuSave);

// File > Save: the program's SaveForm without Save As. Nothing happens while the program has no
// file commands (a window opened on its own, outside the main window).
void SaveClaimFromWindow();

} // namespace qx3
