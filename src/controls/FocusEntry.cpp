#include "FocusEntry.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace qx3 {
namespace {

bool Lent(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

class SelectAll : public QObject {
public:
    SelectAll(QWidget* focusWidget, QLineEdit* edit)
        : QObject(edit), m_focusWidget(focusWidget), m_edit(edit) {
        focusWidget->installEventFilter(this);
        if (edit != focusWidget)
            edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched == m_focusWidget)
                OnFocus(static_cast<QFocusEvent&>(*event));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched != m_edit || !m_pressPending)
                return false;
            m_pressPending = false;
            // Only the left button places the caret; the others keep their own work.
            m_inClick = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return m_inClick;
        case QEvent::MouseMove:
            return watched == m_edit && m_inClick;
        case QEvent::MouseButtonRelease:
            if (watched != m_edit || !m_inClick)
                return false;
            m_inClick = false;
            return true;
        default:
            return false;
        }
    }

private:
    void OnFocus(const QFocusEvent& event) {
        if (event.type() == QEvent::FocusOut) {
            m_entry.Left(event.reason());
            m_pressPending = m_inClick = false;
            Keep();
            return;
        }
        if (!m_entry.Enters(event.reason())) {
            Restore();
            return;
        }
        m_edit->selectAll();
        if (event.reason() != Qt::MouseFocusReason)
            return;
        // A click gives the focus before its press is delivered, in the same turn of the event
        // loop: that press (and the drag and release that follow it) is the click's own.
        m_pressPending = true;
        QTimer::singleShot(0, this, [this] { m_pressPending = false; });
    }

    // A drop-down box that takes typed text settles its text on losing the focus, even to another
    // window: a completed entry takes the entry's own case and drops the selection of the part
    // completed. The user comes back to the text, selection and caret they left.
    void Keep() {
        m_kept = {m_edit->text(), m_edit->selectionStart(), m_edit->selectionLength(),
                  m_edit->cursorPosition()};
    }
    void Restore() {
        if (m_edit->text().compare(m_kept.text, Qt::CaseInsensitive) != 0)
            return;
        if (m_kept.length <= 0)
            m_edit->setCursorPosition(m_kept.cursor);
        else if (m_kept.cursor == m_kept.start)
            m_edit->setSelection(m_kept.start + m_kept.length, -m_kept.length);
        else
            m_edit->setSelection(m_kept.start, m_kept.length);
    }

    struct Kept {
        QString text;
        int start = -1;
        int length = 0;
        int cursor = 0;
    };

    QWidget* m_focusWidget;
    QLineEdit* m_edit;
    Kept m_kept;
    FocusEntry m_entry;
    bool m_pressPending = false;
    bool m_inClick = false;
};

} // namespace

void FocusEntry::Left(Qt::FocusReason reason) { m_lent = Lent(reason); }

bool FocusEntry::Enters(Qt::FocusReason reason) {
    const bool back = m_lent && Lent(reason);
    m_lent = false;
    return !back;
}

void SelectAllOnEntry(QWidget* focusWidget, QLineEdit* edit) { new SelectAll(focusWidget, edit); }

} // namespace qx3
