/*
 * Hands the request to the presenter Seam gives and returns that presenter's button code.
 */
#include "MessageBox.h"

namespace qx3 {

int CustomMessage(const QString& message, const QString& title, int buttons, int icon,
                  int autoOKSeconds) {
    return Seam<IMessagePresenter>::Get().Present({message, title, buttons, icon, autoOKSeconds});
}

} // namespace qx3
