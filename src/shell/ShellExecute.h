#pragma once
#include <QString>

#include <functional>

namespace qx3 {

// Asks the desktop to open a folder, one of the program's own files, a web address or a
// "mailto:" address with its default application. True when the desktop's opener started;
// when it then fails, failed is called later, from the event loop. Anything else (a file
// outside the program folder, a path that is not there, another kind of address) is refused:
// a text that came from a claim must never start a program.
bool ShellExecuteOpen(const QString& path, std::function<void()> failed = {});

// As ShellExecuteOpen, for a command the user gave: when nothing opens, now or when the opener
// fails later, the user is told which path or address could not be opened, and it is logged.
bool OpenOrSayWhy(const QString& path);

} // namespace qx3
