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
QString PluginsFolder();
// The standard database folder and the log folder: inside the program folder while the user
// can write there, else inside the user's own data folder (UserDataFolder).
QString DatabasesFolder();
QString LogsFolder();

// The user's own data folder for the program: $XDG_DATA_HOME/TolvexQX3, by default
// ~/.local/share/TolvexQX3.
QString UserDataFolder();

// Makes the folder when it is missing, readable and writable by its owner alone (it holds
// client data). True when the folder is there afterwards; otherwise `error` holds the reason.
bool EnsureUserOnlyFolder(const QString& folder, QString* error = nullptr);

} // namespace qx3
