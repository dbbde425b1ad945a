/*
 * Answers the shell's questions from the live preferences at each call, falling back to a
 * default-built database while none exists. The last claim folder is kept in the stored settings
 * instead of the preferences. The log calls forward to the program's free log routines.
 */
#include "PreferencesEnvironment.h"

#include "Log.h"
#include "Preferences.h"
#include "StoredSettings.h"
#include "Version.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

const QString kLastFolderKey = QStringLiteral("Last Folder");

// The preferences, or the template's values when there are none yet.
const clsQX3PreferencesDatabase& Current() {
    if (const clsQX3PreferencesDatabase* preferences = Preferences())
        return *preferences;
    // Built once, with no folder resolver, the first time a value is asked for before the
    // preferences exist; it is never replaced.
    static const clsQX3PreferencesDatabase defaults(nullptr);
    return defaults;
}

} // namespace

std::string PreferencesEnvironment::VersionInfo() const {
    return GetVersionInfo().toStdString();
}
std::string PreferencesEnvironment::DefaultVATRate() const {
    return Current().DefaultVATRate();
}
bool PreferencesEnvironment::AutoBackup() const {
    return Current().AutoBackup();
}
std::string PreferencesEnvironment::AutoBackupPath() const {
    return Current().AutoBackupPath();
}
bool PreferencesEnvironment::AutoDeleteBackups() const {
    return Current().AutoDeleteBackups();
}
bool PreferencesEnvironment::AutoRefreshPreview() const {
    return Current().AutoRefreshPreview();
}
std::string PreferencesEnvironment::LastClaimFolder() const {
    return ReadStoredValue(kLastFolderKey).toStdString();
}
void PreferencesEnvironment::SetLastClaimFolder(const std::string& folder) {
    // Writes only when the folder differs from the stored one, so choosing the same folder again
    // leaves the stored settings untouched.
    if (ReadStoredValue(kLastFolderKey).toStdString() != folder)
        WriteStoredValue(kLastFolderKey, QString::fromStdString(folder));
}
// The global qualifier reaches the free log function rather than this member of the same name.
void PreferencesEnvironment::WriteLog(const std::string& text) {
    ::qx3::WriteLog(QString::fromStdString(text));
}
void PreferencesEnvironment::WriteLogWithSeparator(const std::string& text) {
    ::qx3::WriteLogWithSeparator(QString::fromStdString(text));
}

} // namespace qx3
