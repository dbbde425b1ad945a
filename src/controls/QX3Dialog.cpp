#include "QX3Dialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <utility>

#include "FocusEntry.h"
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

// The one-line box the user types into while `focused` has the focus: a line edit, or the edit
// of a drop-down that takes typed text.
QLineEdit* TypedInto(QWidget* focused) {
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(focused))
        return combo->lineEdit();
    return nullptr;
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
    // The box's check and the default button may rewrite what the user is typing (12 shown as
    // 12.00). When the window stays open with the focus still there, the user goes on typing
    // into the text, selection and caret as they were.
    const QPointer<QX3Dialog> self(this);
    const QPointer<QWidget> typing(focused);
    const QPointer<QLineEdit> edit(TypedInto(focused));
    const TypingPlace place = edit ? TypingPlace::Of(*edit) : TypingPlace{};
    if (FocusedBoxAccepts())
        defaultButton_->click();
    if (!self || !isVisible() || !typing || !edit || focusWidget() != typing ||
        !edit->isEnabled())
        return;
    if (edit->text() != place.text)
        edit->setText(place.text);
    place.PutBackCaret(*edit);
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
