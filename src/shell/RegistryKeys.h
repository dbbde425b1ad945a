#pragma once
// The read, write and delete routines of the program's stored values, each with its log lines
// and its "Registry Key" message on failure.
#include <QString>

namespace qx3 {

// The stored value that names the database folder.
inline constexpr const char* kDatabasePathKey = "Database Path";

// The value's text, or an empty text when it is missing or cannot be read (no message).
QString ReadRegKey(const QString& key);
// False after a failure, which has been shown to the user.
bool WriteRegKey(const QString& key, const QString& value);
bool DeleteRegKey(const QString& key);

} // namespace qx3
