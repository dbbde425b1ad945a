#include "MessageBox.h"
#include "frmMessageBox.h"

namespace qx3 {
namespace {

// Each message gets a window of its own, released when the answer has been read.
class WindowPresenter : public IMessagePresenter {
public:
    int Present(const MessageRequest& request) override {
        frmMessageBox box;
        box.Initialise(request.Message, request.Title, request.Buttons, request.Icon,
                       request.AutoOKSeconds);
        ShowModal(box);
        return box.Response();
    }
};

} // namespace

template <>
IMessagePresenter& DefaultOf<IMessagePresenter>() {
    static WindowPresenter presenter;
    return presenter;
}

} // namespace qx3
