#include <QDebug>

#include "MessageBox.h"

namespace qx3 {
namespace {

// Stand-in until the message box window exists: answers OK, as a box closed without a button.
class PlaceholderPresenter : public IMessagePresenter {
public:
    int Present(const MessageRequest& request) override {
        qWarning().noquote() << request.Title << ":" << request.Message;
        return mrOK;
    }
};

} // namespace

template <>
IMessagePresenter& DefaultOf<IMessagePresenter>() {
    static PlaceholderPresenter presenter;
    return presenter;
}

} // namespace qx3
