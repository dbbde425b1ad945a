#pragma once
// The program's per-user stored values (organisation "Tolvex", application "QX3"), standing in
// for the machine-wide registry key of the original platform.
#include <QString>

namespace qx3 {

struct SettingsError {
    int Number = 0; // 0 when there was none
    QString Description;
    explicit operator bool() const { return Number != 0; }
};

// The value's text; an empty text when it is missing or cannot be read.
QString ReadStoredValue(const QString& key);
SettingsError WriteStoredValue(const QString& key, const QString& value);
SettingsError DeleteStoredValue(const QString& key);

// Where the values are kept, for messages.
QString StoredSettingsLocation();

// Keeps the values in a file of the caller's (tests); an empty text restores the user's own.
void SetStoredSettingsFile(const QString& path);

} // namespace qx3
