/*
 * Wraps each read, write and delete of a stored value in begin and end log lines that name the
 * value and the settings file. When a write or a delete fails, a critical message shows the error
 * number and description. Reads report nothing; whatever ReadStoredValue returns is passed back.
 */
#include "RegistryKeys.h"

#include "Log.h"
#include "StoredSettings.h"
#include "SystemMessageBox.h"

namespace qx3 {
namespace {

// The key as the user can find it: the value's name and the file that holds it.
QString FullName(const QString& key) {
    // E.g. the key "Database Path" with settings location L reads "Database Path (L)".
    return key + QStringLiteral(" (") + StoredSettingsLocation() + QStringLiteral(")");
}

void ReportFailure(const char* sentence, const QString& key, const SettingsError& error) {
    SystemMessageBox({QString::fromLatin1(sentence) + QStringLiteral("\n\n") + FullName(key) +
                          QStringLiteral("\n\nThe error reported is:\n\n") +
                          QString::number(error.Number) + QStringLiteral(" - ") + error.Description,
                      QStringLiteral("Registry Key"), SystemIcon::Critical, SystemButtons::OK});
}

} // namespace

QString ReadRegKey(const QString& key) {
    WriteLog(QStringLiteral("Begin Read Reg Key - ") + FullName(key));
    QString value = ReadStoredValue(key);
    WriteLog(QStringLiteral("End Read Reg Key - ") + FullName(key));
    return value;
}

bool WriteRegKey(const QString& key, const QString& value) {
    WriteLog(QStringLiteral("Begin Write Reg Key - ") + FullName(key));
    const SettingsError error = WriteStoredValue(key, value);
    // The error tests true on failure; the message is shown before the end log line, so that line
    // is written after it.
    if (error)
        ReportFailure("There was a problem writing to the following registry key:", key, error);
    WriteLog(QStringLiteral("End Write Reg Key - ") + FullName(key));
    return !error;
}

bool DeleteRegKey(const QString& key) {
    WriteLog(QStringLiteral("Begin Delete Reg Key - ") + FullName(key));
    const SettingsError error = DeleteStoredValue(key);
    if (error)
        ReportFailure("There was a problem deleting the following registry key:", key, error);
    WriteLog(QStringLiteral("End Delete Reg Key - ") + FullName(key));
    return !error;
}

} // namespace qx3
