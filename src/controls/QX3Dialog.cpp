#include "QX3Dialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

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
    return form.exec();
}

int OpenModalCount() { return ModalCount(); }

void SetModalsClosedHandler(std::function<void()> handler) {
    ModalsClosedHandler() = std::move(handler);
}

} // namespace qx3
