/*
 * Implements the services that the header does not define inline, forwarding messages and progress
 * to the program's message box and footer bar. The version is the Qt application's version text.
 */
#include "StandInShell.h"

#include <QCoreApplication>

#include "MessageBox.h"
#include "Progress.h"

namespace qx3 {

std::string StandInEnvironment::VersionInfo() const {
    // Empty when the application's version was never set.
    return QCoreApplication::applicationVersion().toStdString();
}

MessageResult StandInModelServices::CustomMessage(const std::string& message,
                                                  const std::string& title,
                                                  MessageButtons buttons, MessageIcon icon) {
    return static_cast<MessageResult>(qx3::CustomMessage(
        QString::fromStdString(message), QString::fromStdString(title), buttons, icon));
}

void StandInModelServices::SetProgress(long value, long max, const std::string& text) {
    qx3::SetProgress(value, max, QString::fromStdString(text));
}

void StandInModelServices::ClearProgress() { qx3::ClearProgress(); }

void StandInModelServices::SystemErrorMessage(const std::string& message,
                                              const std::string& title) {
    // Goes through the program's own message box with OK and an error icon, not the desktop's, and
    // its answer is dropped.
    qx3::CustomMessage(QString::fromStdString(message), QString::fromStdString(title), mbOK,
                       miError);
}

} // namespace qx3
