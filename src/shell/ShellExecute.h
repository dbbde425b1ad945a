#pragma once
#include <QString>

namespace qx3 {

// Asks the desktop to open a file, a folder, a web address or a "mailto:" address with its
// default application. Only the program's own paths and its fixed company texts come here.
// True when the desktop took it.
bool ShellExecuteOpen(const QString& path);

} // namespace qx3
