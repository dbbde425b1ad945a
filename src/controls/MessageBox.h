#pragma once
// The program's own modal message box, reached through CustomMessage. The real presenter opens
// frmMessageBox; tests install a fake that answers from a script.
#include <QString>

#include "Seam.h"
#include "Services.h" // the shared button, icon and result codes

namespace qx3 {

struct MessageRequest {
    QString Message;
    QString Title;
    int Buttons = mbOK;
    int Icon = miError;
    int AutoOKSeconds = 0;
};

class IMessagePresenter {
public:
    virtual ~IMessagePresenter() = default;
    // Shows the box modally and returns the code of the button that closed it.
    virtual int Present(const MessageRequest& request) = 0;
};

template <>
IMessagePresenter& DefaultOf<IMessagePresenter>();

// Button sets 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel; icons 0 error, 1 question, 2 notice;
// results 0 OK, 1 Cancel, 2 Yes, 3 No.
int CustomMessage(const QString& message, const QString& title, int buttons = mbOK,
                  int icon = miError, int autoOKSeconds = 0);

} // namespace qx3
