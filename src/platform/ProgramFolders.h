#pragma once
// The program's own folder (the executable's) and the folders it expects inside it.
#include <QString>

namespace qx3 {

QString ProgramFolder();
// Points the program folder elsewhere (tests); an empty text restores the executable's folder.
void SetProgramFolder(const QString& folder);

// Each without a trailing "/".
QString TemplatesFolder();
QString SoundsFolder();
QString DocumentationFolder();
QString DatabasesFolder();
QString LogsFolder();
QString PluginsFolder();

// Makes the folder when it is missing, readable and writable by its owner alone (it holds
// client data). True when the folder is there afterwards; otherwise `error` holds the reason.
bool EnsureUserOnlyFolder(const QString& folder, QString* error = nullptr);

} // namespace qx3
