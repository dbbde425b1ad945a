#include "FileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "FileDialogs.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextDocument.h"
#include "mdVersionComparison.h"

namespace qx3 {
namespace {

FileCommands* g_programFileCommands = nullptr;

std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The working folder as the user named it: a shell's $PWD keeps the links the user went
// through, where the system's answer has them resolved; used while it is the same folder.
QString WorkingFolder() {
    const QString logical = qEnvironmentVariable("PWD");
    std::error_code error;
    if (QDir::isAbsolutePath(logical) &&
        std::filesystem::equivalent(NativePath(logical), ".", error))
        return logical;
    return QDir::currentPath();
}

// The path as an absolute one, so that it names the same file wherever the program's working
// folder is, and the claim records where it lies. "." and ".." are taken out only where that
// names the same folder (a ".." after a link leads elsewhere).
QString AbsoluteFilePath(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString joined =
        QDir::isAbsolutePath(path) ? path : WorkingFolder() + QLatin1Char('/') + path;
    const QString clean = QDir::cleanPath(joined);
    const auto folderOf = [](const QString& file) {
        return NativePath(file.left(file.lastIndexOf(QLatin1Char('/')) + 1));
    };
    std::error_code error;
    if (clean == joined || !std::filesystem::equivalent(folderOf(joined), folderOf(clean), error))
        return joined;
    return clean;
}

// The dialog adds the extension to a typed name; a name that arrives without one gets it here.
QString WithClaimExtension(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".qx3");
}

QString VersionErrorText(const std::string& fileVersion, const std::string& programVersion) {
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("The file you have opened was created on a newer version of the "
                          "program than you are currently running.") +
           gap + QStringLiteral("This file was created in version ") +
           QString::fromStdString(fileVersion) +
           QStringLiteral(", you are currently running version ") +
           QString::fromStdString(programVersion) + gap +
           QStringLiteral("This file may contain functionality that is not recognised by this "
                          "version and saving may lose information that is vital to the file.") +
           gap + QStringLiteral("Please visit ") + QString::fromLatin1(kLatestVersionAddress) +
           QStringLiteral(" and download the latest version of Tolvex QX3.");
}

} // namespace

FileCommands::FileCommands(ClaimSession& session, IShellEnvironment& environment,
                           QObject* parent)
    : QObject(parent), m_session(session), m_environment(environment) {}

FileDialogRequest FileCommands::ClaimFileRequest(const QString& title) const {
    return {title, QStringLiteral("Tolvex QX3 Files (*.qx3)"), QStringLiteral("qx3"),
            DialogStartFolder()};
}

QString FileCommands::DialogStartFolder() const {
    // Not the working folder: that is often the program's own, and claims would end up among
    // its files.
    // The last folder of this run comes before the one kept from earlier runs, which another
    // run of the program may have changed since.
    const QString file = m_session.HasClaim() ? m_session.FilePath() : QString();
    for (const QString& folder :
         {file.isEmpty() ? QString() : QFileInfo(file).path(), m_lastFolder,
          QString::fromStdString(m_environment.LastClaimFolder())})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

// Called only once a claim was opened or saved there: a path that failed, however long or
// wrong, is never kept for this run or the next.
void FileCommands::RememberFolder(const QString& file) {
    const QString folder = QFileInfo(file).path();
    if (file.isEmpty() || !QFileInfo(folder).isDir())
        return;
    m_lastFolder = folder;
    m_environment.SetLastClaimFolder(m_lastFolder.toStdString());
}

void FileCommands::Activate() {
    m_session.Refresh();
    emit RefreshRequested();
}

bool FileCommands::ConfirmSaveChanges() {
    emit CommitTyping();
    if (!FormHasChanged())
        return true;
    switch (CustomMessage(QStringLiteral("Save changes to this form before closing?"),
                          QStringLiteral("Save?"), mbYesNoCancel, miQuestion)) {
    case mrYes:
        return SaveForm(false) == SaveResult::Saved;
    case mrNo:
        return true;
    default:
        return false;
    }
}

SaveResult FileCommands::SaveForm(bool saveAs) {
    emit CommitTyping();
    // Held for the whole save, whatever a refresh on the way might do.
    const std::shared_ptr<clsQX3Form> claim = m_session.CurrentClaimShared();
    // The file is the one the user chose or opened, never the path read back from the claim.
    QString target = m_session.FilePath();
    if (saveAs || target.isEmpty()) {
        target = SaveFormAs();
        if (target.isEmpty())
            return SaveResult::Cancelled;
    }
    const std::string file = target.toStdString();
    const std::string previousPath = claim->path();
    const std::string previousVersion = claim->Version();
    const std::string version = m_environment.VersionInfo();
    const ClaimSession::SavingScope saving(m_session);
    claim->Setpath(file);
    if (version != previousVersion)
        claim->SetVersion(version);
    bool written = false;
    bool snapshot = false;
    try {
        // The user's own file: chosen in the dialog or opened, so a link there is the user's.
        written = claim->SaveXML(file, fileio::Links::Follow);
        if (written) {
            if (m_session.CurrentClaimShared() == claim)
                m_session.SetFilePath(target);
            RememberFolder(target);
            m_session.TakeSnapshot();
            snapshot = true;
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out on the way: the claim keeps its changes, and without a snapshot
        // nothing claims that they were saved.
        Services().SystemErrorMessage(WriteFailureMessage(file, ENOMEM), "File Not Saved");
    }
    if (!written) {
        // The writer has told the user why. The claim goes back to its old path and version,
        // keeps its unsaved changes, and no snapshot is taken: nothing claims it was saved.
        claim->Setpath(previousPath);
        if (version != previousVersion)
            claim->SetVersion(previousVersion);
    }
    if (!snapshot) {
        m_session.Refresh();
        return SaveResult::Failed;
    }
    Activate();
    return SaveResult::Saved;
}

QString FileCommands::SaveFormAs() {
    const QString path = AbsoluteFilePath(WithClaimExtension(
        FileDialogs().SaveFileName(ClaimFileRequest(QStringLiteral("Save As")), m_owner)));
    if (path.isEmpty() || !ConfirmOverwrite(path))
        return {};
    return path;
}

bool FileCommands::ConfirmOverwrite(const QString& path) {
    if (!QFileInfo(path).isFile())
        return true;
    return CustomMessage(QStringLiteral("The chosen file path already exists. Would you like to "
                                        "overwrite it?"),
                         QStringLiteral("Overwrite?"), mbYesNo, miQuestion) == mrYes;
}

bool FileCommands::NewForm(bool skipConfirm) {
    if (!skipConfirm && !ConfirmSaveChanges())
        return false;
    // Built whole before it replaces the current claim.
    auto claim = std::make_shared<clsQX3Form>();
    claim->SetVersion(m_environment.VersionInfo());
    claim->SetVAT(true);
    claim->SetVATRate(m_environment.DefaultVATRate());
    m_session.Replace(std::move(claim));
    m_session.TakeSnapshot();
    emit ClaimReplaced();
    Activate();
    return true;
}

OpenResult FileCommands::OpenForm() {
    if (!ConfirmSaveChanges())
        return OpenResult::Cancelled;
    const QString path =
        FileDialogs().OpenFileName(ClaimFileRequest(QStringLiteral("Open")), m_owner);
    OpenResult result = OpenResult::Cancelled;
    if (!path.isEmpty())
        result = LoadFormFromFile(path);
    Activate();
    return result;
}

OpenResult FileCommands::LoadFormFromFile(const QString& given) {
    // A relative path would name another file once the working folder differs, and the claim
    // would record it: stored, it differs from the path of every later open.
    const QString path = AbsoluteFilePath(given);
    // Only compared: holding it would keep the claim that is replaced in memory.
    const clsQX3Form* const open = m_session.CurrentClaimShared().get();
    try {
        return LoadForm(path);
    } catch (const std::bad_alloc&) {
        // Told, never a crash. The claim that was open stays; one that could not be held whole
        // after it had taken its place gives way to a new claim.
        Services().SystemErrorMessage(ReadFailureMessage(path.toStdString(), ENOMEM) +
                                          "\n\nThere was not enough memory to open it.",
                                      "File Not Read");
        if (open == nullptr || m_session.CurrentClaimShared().get() != open)
            NewForm(true);
        return OpenResult::OutOfMemory;
    }
}

OpenResult FileCommands::LoadForm(const QString& path) {
    // The claim being loaded is held here, not only as the current claim, so nothing that runs
    // while it loads can free it under the loader.
    auto loading = std::make_shared<clsQX3Form>();
    const std::string file = path.toStdString();
    bool outOfMemory = false;
    if (!loading->LoadXML(file, &outOfMemory)) {
        // The loader has told the user. A lack of memory says nothing of the file, and the claim
        // that was open stays; otherwise (or with none open) a new claim takes the place of the
        // one that failed.
        if (!outOfMemory || !m_session.CurrentClaimShared())
            NewForm(true);
        return outOfMemory ? OpenResult::OutOfMemory : OpenResult::NotAClaim;
    }
    m_session.Replace(loading, path);
    RememberFolder(path);
    const std::string programVersion = m_environment.VersionInfo();
    if (VersionComparison(loading->Version(), programVersion) == vcFileIsNewer)
        CustomMessage(VersionErrorText(loading->Version(), programVersion),
                      QStringLiteral("Version Error"), mbOK, miError);
    // Snapshot before the path is stored: a file opened from somewhere other than where it was
    // saved shows as changed at once.
    m_session.TakeSnapshot();
    loading->Setpath(file);
    emit ClaimReplaced();
    m_session.Refresh();
    return OpenResult::Opened;
}

bool FileCommands::ConfirmExit() {
    if (!ConfirmSaveChanges())
        return false;
    m_environment.WriteLogWithSeparator("Program Ended");
    return true;
}

FileCommands* ProgramFileCommands() { return g_programFileCommands; }

void SetProgramFileCommands(FileCommands* commands) { g_programFileCommands = commands; }

} // namespace qx3
