#include "QX3Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "Services.h"
#include "ValidatedBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

bool IsPressable(const QAbstractButton* button) {
    return button && button->isVisible() && button->isEnabled();
}

void MarkDefault(QAbstractButton* button, bool isDefault) {
    if (auto* custom = qobject_cast<oCustomButton*>(button))
        custom->SetDefault(isDefault);
}

// A push button (not a tick box or option) takes Enter itself while it has the focus.
bool IsPushButton(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->isCheckable();
}

int& ModalCount() {
    static int count = 0;
    return count;
}

std::function<void()>& ModalsClosedHandler() {
    static std::function<void()> handler;
    return handler;
}

// The modal windows open, in the order they opened.
std::vector<QPointer<QDialog>>& OpenModals() {
    static std::vector<QPointer<QDialog>> modals;
    return modals;
}

// A modal window that the window manager lets the user minimise would leave every window of the
// program waiting for an answer nobody can see, and a click on one of them cannot bring it back
// (Qt hands the click's focus to the modal window, which the window manager keeps hidden). So
// the program goes down as a whole with it, and comes back as a whole, the modal window on top,
// when the user returns to any of its windows (the task bar, Alt+Tab, a click).
class MinimisedModalReturns : public QObject {
    static constexpr int kSettleMs = 250;

public:
    explicit MinimisedModalReturns(QDialog& modal) : m_modal(modal) {
        OpenModals().push_back(&modal);
        qApp->installEventFilter(this);
    }
    // Answered while the rest is still down (the window manager brought back the modal window
    // alone): the rest comes back now.
    ~MinimisedModalReturns() override {
        OpenModals().pop_back();
        RestoreTheRest();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const bool minimised = m_modal.isMinimized();
        const bool stateChange = event->type() == QEvent::WindowStateChange;
        if (stateChange && window == &m_modal && minimised) {
            // Once the window manager has finished the change it is in.
            QTimer::singleShot(0, this, &MinimisedModalReturns::MinimiseTheRest);
        } else if ((stateChange && window == &m_modal && !m_minimised.empty()) ||
                   (minimised && window != &m_modal &&
                    ((stateChange && !window->isMinimized()) ||
                     event->type() == QEvent::WindowActivate))) {
            // A window manager may report a window's states one property at a time, so a window
            // going down can seem shown for a moment: only one still shown a little later is
            // the user's return.
            QTimer::singleShot(kSettleMs, this, &MinimisedModalReturns::BringBack);
        }
        return false;
    }

private:
    static bool IsProgramWindow(const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
    }

    void MinimiseTheRest() {
        if (!m_modal.isMinimized())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &m_modal && IsProgramWindow(w) && !w->isMinimized()) {
                m_minimised.push_back({w, w->windowState()});
                w->setWindowState(w->windowState() | Qt::WindowMinimized);
            }
        }
    }

    // Each window as it was (maximised, say), stacked as the user left them: the windows behind
    // first, then the modal windows in the order they opened.
    void RestoreTheRest() {
        for (const auto& [w, state] : m_minimised) {
            if (w && w->isMinimized())
                w->setWindowState(state);
        }
        for (const auto& [w, state] : m_minimised) {
            if (w && w->windowModality() == Qt::NonModal)
                w->raise();
        }
        for (const QPointer<QDialog>& modal : OpenModals()) {
            if (modal && modal != &m_modal && modal->isVisible())
                modal->raise();
        }
        m_minimised.clear();
    }

    void BringBack() {
        if (!m_modal.isVisible())
            return;
        const bool returned =
            !m_modal.isMinimized() ||
            std::any_of(m_minimised.begin(), m_minimised.end(), [](const auto& down) {
                return down.first && down.first->isVisible() && !down.first->isMinimized();
            });
        if (!returned || (!m_modal.isMinimized() && m_minimised.empty()))
            return;
        RestoreTheRest();
        m_modal.setWindowState(m_modal.windowState() & ~Qt::WindowMinimized);
        m_modal.raise();
        m_modal.activateWindow();
    }

    QDialog& m_modal;
    // The windows that went down with it, with their states before.
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowStates>> m_minimised;
};

} // namespace

QX3Dialog::QX3Dialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    // A fixed dialog: a title bar with the close box alone. The flags give the window manager
    // both what is drawn and what may be done, so none offers to minimise or maximise it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Services().WriteLog(name.toStdString() + " Opened");
}

void QX3Dialog::SetDefaultButton(QAbstractButton* button) {
    MarkDefault(defaultButton_, false);
    defaultButton_ = button;
    MarkDefault(defaultButton_, true);
}

void QX3Dialog::SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

void QX3Dialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressEnter(event);
        return;
    case Qt::Key_Escape:
        if (IsPressable(cancelButton_))
            cancelButton_->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void QX3Dialog::PressEnter(QKeyEvent* event) {
    event->accept();
    // A focused button that let Enter through (a plain button) is still the one Enter presses.
    QWidget* focused = focusWidget();
    if (IsPushButton(focused)) {
        auto* button = static_cast<QAbstractButton*>(focused);
        if (button->isEnabled())
            button->click();
        return;
    }
    if (!IsPressable(defaultButton_))
        return;
    if (!FocusedBoxAccepts())
        return;
    defaultButton_->click();
}

bool QX3Dialog::FocusedBoxAccepts() const {
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* box = dynamic_cast<IValidatedBox*>(w))
            return box->CheckBeforeDefault();
    }
    return true;
}

void QX3Dialog::closeEvent(QCloseEvent* event) {
    switch (closeAction_) {
    case CloseAction::Allow:
        QDialog::closeEvent(event);
        return;
    case CloseAction::Ignore:
        event->ignore();
        return;
    case CloseAction::PressCancel:
        event->ignore();
        if (IsPressable(cancelButton_))
            cancelButton_->click();
        return;
    }
}

SaveCancelButtons MakeSaveCancelButtons(QX3Dialog& dialog) {
    auto* save = new oCustomButton(QStringLiteral("Save"), &dialog);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* cancel = new oCustomButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    dialog.SetDefaultButton(save);
    dialog.SetCancelButton(cancel);
    return {save, cancel};
}

int ShowModal(QDialog& form) {
    // The count comes down however the window ends, so the handler never misses a close.
    struct Counted {
        Counted() { ++ModalCount(); }
        ~Counted() {
            if (--ModalCount() == 0 && ModalsClosedHandler())
                ModalsClosedHandler()();
        }
    } counted;
    form.setWindowModality(Qt::ApplicationModal);
    MinimisedModalReturns returns(form);
    return form.exec();
}

int OpenModalCount() { return ModalCount(); }

void SetModalsClosedHandler(std::function<void()> handler) {
    ModalsClosedHandler() = std::move(handler);
}

} // namespace qx3
