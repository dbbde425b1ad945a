#include "FocusEntry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

namespace qx3 {
namespace {

// One watch per box: a new lending replaces the one before. A box whose window closes meanwhile
// was not left by the user: the watch ends.
class LentFocusWatch : public QObject {
public:
    explicit LentFocusWatch(QWidget* box) : QObject(box), m_box(box) {
        setObjectName(QStringLiteral("LentFocusWatch"));
        box->installEventFilter(this);
    }

    void Start(std::function<void(QWidget*)> left) {
        m_left = std::move(left);
        disconnect(m_connection);
        m_connection = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusMoved(now); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            Stop();
        return false;
    }

private:
    void Stop() {
        disconnect(m_connection);
        m_left = nullptr;
    }

    void FocusMoved(QWidget* now) {
        if (now && (now == m_box || m_box->isAncestorOf(now))) {
            Stop();
            return;
        }
        // Still lent: no focus in the program, another window (a menu, a list, a dialog), or
        // the window's own menu bar.
        if (!now || now->window() != m_box->window() || qobject_cast<QMenuBar*>(now))
            return;
        const auto left = std::move(m_left);
        Stop();
        if (left)
            left(now);
    }

    QWidget* m_box;
    std::function<void(QWidget*)> m_left;
    QMetaObject::Connection m_connection;
};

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
    // window: an entry matching the text takes the entry's own case. The user comes back to the
    // text, selection and caret they left.
    void Keep() { m_kept = TypingPlace::Of(*m_edit); }
    void Restore() {
        if (m_edit->text().compare(m_kept.text, Qt::CaseInsensitive) == 0)
            m_kept.PutBackCaret(*m_edit);
    }

    QWidget* m_focusWidget;
    QLineEdit* m_edit;
    TypingPlace m_kept;
    FocusEntry m_entry;
    bool m_pressPending = false;
    bool m_inClick = false;
};

} // namespace

bool FocusLent(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void WatchLentFocus(QWidget* box, std::function<void(QWidget*)> left) {
    auto* watch = box->findChild<LentFocusWatch*>(QStringLiteral("LentFocusWatch"),
                                                  Qt::FindDirectChildrenOnly);
    if (!watch)
        watch = new LentFocusWatch(box);
    watch->Start(std::move(left));
}

TypingPlace TypingPlace::Of(const QLineEdit& edit) {
    return {edit.text(), edit.selectionStart(), edit.selectionLength(), edit.cursorPosition()};
}

void TypingPlace::PutBackCaret(QLineEdit& edit) const {
    if (length <= 0)
        edit.setCursorPosition(cursor);
    else if (cursor == start)
        edit.setSelection(start + length, -length);
    else
        edit.setSelection(start, length);
}

void FocusEntry::Left(Qt::FocusReason reason) { m_lent = FocusLent(reason); }

bool FocusEntry::Enters(Qt::FocusReason reason) {
    const bool back = m_lent && FocusLent(reason);
    m_lent = false;
    return !back;
}

void SelectAllOnEntry(QWidget* focusWidget, QLineEdit* edit) { new SelectAll(focusWidget, edit); }

} // namespace qx3
