#include "DatabasePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "AtomicFile.h"
#include "FolderBrowsing.h"
#include "Log.h"
#include "MessageBox.h"
#include "ProgramFolders.h"
#include "RegistryKeys.h"
#include "Resources.h"
#include "SystemMessageBox.h"
#include "TextDocument.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

std::function<void()>& ProgramEnd() {
    static std::function<void()> handler;
    return handler;
}

void EndProgram() {
    if (ProgramEnd())
        ProgramEnd()();
    else
        std::exit(EXIT_FAILURE);
}

std::string FolderName(const QString& folder) {
    return QFile::encodeName(QDir::cleanPath(folder)).toStdString();
}

bool SameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A preferences file already in the folder holds the user's replacements and rate sets: it is
// kept beside the new one, under the first free name "<file>.replaced", "<file>.replaced2", ...,
// rather than lost. False, after saying why, when it could not be moved.
bool KeepExistingFileAside(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return true;
    const std::string base = path + ".replaced";
    std::string aside = base;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (!ec)
        return true;
    SystemMessageBox({QStringLiteral("There was a problem writing to the following path:\n\n") +
                          QFile::decodeName(aside.c_str()) +
                          QStringLiteral("\n\nThe error reported is:\n\n") +
                          QString::number(ec.value()) + QStringLiteral(" - ") +
                          QString::fromStdString(ec.message()),
                      QStringLiteral("File Not Saved"), SystemIcon::Critical, SystemButtons::OK});
    return false;
}

// The standard folder, made when missing. One in the user's own data folder starts with a copy
// of the preferences the program was installed with (or the template when that cannot be read).
void PrepareStandardFolder(const QString& folder) {
    if (!EnsureUserOnlyFolder(folder))
        return; // the caller's test says so
    const QString installed = ProgramFolder() + QStringLiteral("/Databases");
    const std::string path = PreferencesFilePath(QFile::encodeName(folder).toStdString());
    std::error_code ec;
    if (SameFolder(folder, installed) ||
        std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return;
    std::string text;
    if (fileio::ReadRegularFile(PreferencesFilePath(QFile::encodeName(installed).toStdString()),
                                MaxTextDocumentBytes(), text) != 0 ||
        text.empty())
        text = GetResourceData("xmlQX3PreferencesDatabase", kXmlResourceType);
    WriteTextDocument(text, path, false, fileio::Links::Replace);
}

} // namespace

QString DefaultDatabasePath() {
    return DatabasesFolder();
}

QString GetDatabasePath(DatabaseFolderUse use) {
    QString folder = ReadRegKey(QString::fromLatin1(kDatabasePathKey));
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder.isEmpty())
        folder = DefaultDatabasePath();
    if (SameFolder(folder, DefaultDatabasePath()))
        PrepareStandardFolder(folder);
    if (!QFileInfo(folder).isDir()) {
        QString text = QStringLiteral("The folder ") + folder +
                       QStringLiteral(" does not exist. Please contact your system administrator");
        if (use == DatabaseFolderUse::Save)
            // A share or drive that has gone must not cost the user the claim they are working
            // on: the preferences stay in memory and the program goes on.
            text += QStringLiteral("\n\nYour preferences have not been saved; they stay as they "
                                   "are until the program ends.");
        SystemMessageBox(
            {text, QStringLiteral("Folder Error"), SystemIcon::Critical, SystemButtons::OK});
        if (use == DatabaseFolderUse::Load)
            EndProgram();
        return {};
    }
    SetDatabasePath(folder);
    return folder;
}

bool SetDatabasePath(const QString& path) {
    return WriteRegKey(QString::fromLatin1(kDatabasePathKey), path);
}

void SelectDatabasePath(QWidget* owner) {
    const QString folder =
        BrowseForFolder(QStringLiteral("Please select a valid database folder"), owner);
    if (folder.isEmpty())
        return;
    // A folder without a preferences file would start the program on a new database's settings,
    // which a user who meant to pick their own database would not notice until much later.
    std::error_code ec;
    if (!std::filesystem::exists(
            std::filesystem::status(PreferencesFilePath(FolderName(folder)), ec)) &&
        CustomMessage(QStringLiteral("The folder ") + folder +
                          QStringLiteral(" does not hold a preferences database.\n\nIf you use it, "
                                         "the program will start with the settings of a new "
                                         "database. Are you sure you wish to use this folder?"),
                      QStringLiteral("Database Folder"), mbYesNo, miQuestion) != mrYes)
        return;
    SetDatabasePath(folder);
}

void ResetDatabasePath(QWidget* owner) {
    const SystemAnswer answer = SystemMessageBox(
        {QStringLiteral("This function will reset the database path to the standard setting. Are "
                        "you sure you wish to continue?"),
         QStringLiteral("Reset"), SystemIcon::Question, SystemButtons::YesNo},
        owner);
    if (answer == SystemAnswer::Yes)
        DeleteRegKey(QString::fromLatin1(kDatabasePathKey));
}

bool DatabaseCreation(QWidget* owner) {
    const QString folder =
        BrowseForFolder(QStringLiteral("Please select or create a database folder"), owner);
    if (folder.isEmpty())
        return false;
    const std::string path = PreferencesFilePath(FolderName(folder));
    // A folder whose preferences file was not written would fail at the next start: neither
    // store it nor claim success (the writer has already said what went wrong).
    if (!KeepExistingFileAside(path))
        return false;
    if (!WriteTextDocument(GetResourceData("xmlQX3PreferencesDatabase", kXmlResourceType), path,
                           true, fileio::Links::Replace))
        return false;
    if (!SetDatabasePath(folder))
        return false;
    SystemMessageBox({QStringLiteral("The databases have been created successfully"),
                      QStringLiteral("Databases"), SystemIcon::Information, SystemButtons::OK},
                     owner);
    return true;
}

void SetProgramEndHandler(std::function<void()> handler) {
    ProgramEnd() = std::move(handler);
}

} // namespace qx3
