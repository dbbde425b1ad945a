#pragma once
// Entering a box (Tab, Shift+Tab, a click, the program, a window opening on it) is told from
// coming back to it after another window, a popup menu or a message box held the focus for a
// while. A box entered selects its text or places its caret; a box come back to stays as the user
// left it, so what is typed next goes where it was going.
#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>

class QLineEdit;
class QWidget;

namespace qx3 {

// The focus leaving a box for this reason is only lent (to another window, a popup menu or list,
// the window's menu bar): the box has not been left, so nothing is checked, and coming back
// keeps what the user left.
bool FocusLent(Qt::FocusReason reason);

// After `box` lent the focus, the focus moving on to another control of the box's window without
// coming back (a click from the menu bar onto another box) is leaving it after all: `left` runs
// once, with the control the focus went to. The focus coming back to the box ends the watch.
void WatchLentFocus(QWidget* box, std::function<void(QWidget* goingTo)> left);

// Where the user was typing in a one-line box: the text, the selection and the caret.
struct TypingPlace {
    QString text;
    int start = -1;
    int length = 0;
    int cursor = 0;

    static TypingPlace Of(const QLineEdit& edit);
    // The selection and caret as they were (over the text the box holds now).
    void PutBackCaret(QLineEdit& edit) const;
};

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
