/*
 * Reads, writes and deletes per-user string values through QSettings, opening a fresh QSettings
 * for each call. Each call uses either a test file in INI format or the user's native
 * configuration. Every call first refuses a settings path that exists but is not a regular file.
 * QSettings statuses become numbered SettingsError values: 1 for an access failure, 2 for a
 * damaged file and 3 otherwise.
 */
#include "StoredSettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>

namespace qx3 {
namespace {

QString& SettingsFile() {
    static QString path;
    return path;
}

// Where the settings live: the file set for tests, else the user's configuration folder.
QString SettingsPath() {
    if (!SettingsFile().isEmpty())
        return SettingsFile();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvex/QX3.conf");
}

// The settings, or none when their file is there but not a regular file: opened, a pipe would
// hold the program for good.
std::unique_ptr<QSettings> OpenSettings() {
    struct stat st{};
    // A failed stat, such as for a file not yet created, is not refused; QSettings then simply
    // starts with no values.
    if (::stat(QFile::encodeName(SettingsPath()).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return nullptr;
    if (!SettingsFile().isEmpty())
        return std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tolvex"), QStringLiteral("QX3"));
}

SettingsError ErrorOf(QSettings::Status status) {
    switch (status) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return {1, QStringLiteral("The settings file could not be written")};
    case QSettings::FormatError:
        return {2, QStringLiteral("The settings file is damaged")};
    }
    return {3, QStringLiteral("Unknown settings error")};
}

} // namespace

QString ReadStoredValue(const QString& key) {
    const auto settings = OpenSettings();
    // A damaged or unreadable file reads as empty text for every key, exactly like a missing key.
    if (!settings || settings->status() != QSettings::NoError)
        return {};
    return settings->value(key).toString();
}

SettingsError WriteStoredValue(const QString& key, const QString& value) {
    const auto settings = OpenSettings();
    // A path that is not a regular file reports the same error as an unwritable file.
    if (!settings)
        return ErrorOf(QSettings::AccessError);
    if (settings->status() == QSettings::FormatError) // writing would lose the rest of the file
        return ErrorOf(settings->status());
    settings->setValue(key, value);
    // sync writes at once, so the status read next reflects this write.
    settings->sync();
    return ErrorOf(settings->status());
}

SettingsError DeleteStoredValue(const QString& key) {
    const auto settings = OpenSettings();
    if (!settings)
        return ErrorOf(QSettings::AccessError);
    if (settings->status() == QSettings::FormatError)
        return ErrorOf(settings->status());
    settings->remove(key);
    settings->sync();
    return ErrorOf(settings->status());
}

QString StoredSettingsLocation() {
    const auto settings = OpenSettings();
    // When the path is refused, the computed path is shown instead, so messages still name where
    // the values are expected.
    return settings ? settings->fileName() : SettingsPath();
}

void SetStoredSettingsFile(const QString& path) {
    SettingsFile() = path;
}

} // namespace qx3
