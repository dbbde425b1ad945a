#include "SystemMessageBox.h"

#include <QMessageBox>

namespace qx3 {
namespace {

class QtSystemMessageBox : public ISystemMessageBox {
public:
    SystemAnswer Show(const SystemMessage& message, QWidget* owner) override {
        QMessageBox box(owner);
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
