#pragma once
// Entering a box (Tab, Shift+Tab, a click, the program, a window opening on it) is told from
// coming back to it after another window, a popup menu or a message box held the focus for a
// while. A box entered selects its text or places its caret; a box come back to stays as the user
// left it, so what is typed next goes where it was going.
#include <QtCore/qnamespace.h>

class QLineEdit;
class QWidget;

namespace qx3 {

class FocusEntry {
public:
    // The box lost the focus.
    void Left(Qt::FocusReason reason);
    // The box receives the focus: true when this enters it, false when the focus only comes back.
    bool Enters(Qt::FocusReason reason);

private:
    bool m_lent = false; // the focus left for another window or a popup, and nowhere else
};

// Entering the box that takes its focus as `focusWidget` selects the whole text of `edit`, by a
// click too: the click that brings the focus places no caret, so what is typed next replaces the
// text; a further click places the caret.
void SelectAllOnEntry(QWidget* focusWidget, QLineEdit* edit);

} // namespace qx3
