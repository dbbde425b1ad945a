#include "SystemMessageBox.h"

#include <QMessageBox>

namespace qx3 {
namespace {

// A box with an owner opens centred over the owner's window. Qt places it before the box has
// sized itself to its text, and some window managers then put it where they like; the position
// is set again once the size is known, so it is both right and asked for explicitly.
class OwnedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QWidget* owner = parentWidget()) {
            QRect frame = frameGeometry();
            frame.moveCenter(owner->window()->frameGeometry().center());
            move(frame.topLeft());
        }
    }
};

class QtSystemMessageBox : public ISystemMessageBox {
public:
    SystemAnswer Show(const SystemMessage& message, QWidget* owner) override {
        OwnedMessageBox box(owner);
        box.setWindowTitle(message.Title);
        box.setText(message.Text);
        switch (message.Icon) {
        case SystemIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case SystemIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case SystemIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        if (message.Buttons == SystemButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? SystemAnswer::Yes : SystemAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return SystemAnswer::OK;
    }
};

} // namespace

template <> ISystemMessageBox& DefaultOf<ISystemMessageBox>() {
    static QtSystemMessageBox box;
    return box;
}

} // namespace qx3
