#pragma once
// The desktop's standard message box (as opposed to the program's own, CustomMessage): used for
// the file and settings failures and the start-up set-up tasks.
#include <QString>

#include <memory>

#include "Seam.h"

class QDialog;
class QWidget;

namespace qx3 {

enum class SystemIcon { Critical, Information, Question };
enum class SystemButtons { OK, YesNo };
enum class SystemAnswer { OK, Yes, No };

struct SystemMessage {
    QString Text;
    QString Title;
    SystemIcon Icon = SystemIcon::Critical;
    SystemButtons Buttons = SystemButtons::OK;
};

class ISystemMessageBox {
public:
    virtual ~ISystemMessageBox() = default;
    // Shows the box modally and returns the button that closed it (No for a Yes/No box closed
    // any other way).
    virtual SystemAnswer Show(const SystemMessage& message, QWidget* owner) = 0;
};

template <> ISystemMessageBox& DefaultOf<ISystemMessageBox>();

// The box that Show shows, not yet shown: an icon, the text (which wraps at spaces and breaks a
// word longer than its line, so a long path shows whole, and scrolls where it would make the box
// taller than the screen allows) and the buttons, Yes or OK the default. It closes accepted by OK
// or Yes.
std::unique_ptr<QDialog> MakeSystemMessageBox(const SystemMessage& message, QWidget* owner);

inline SystemAnswer SystemMessageBox(const SystemMessage& message, QWidget* owner = nullptr) {
    return Seam<ISystemMessageBox>::Get().Show(message, owner);
}

} // namespace qx3
