#include "ExportRun.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "SideNames.h"
#include "Progress.h"
#include "clsMSWord.h"

namespace qx3 {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The line of the wrapper's report that follows label, up to the end of that line.
std::string ReportLine(const std::string& message, const std::string& label) {
    const size_t at = message.find(label);
    if (at == std::string::npos)
        return {};
    const size_t from = at + label.size();
    return message.substr(from, message.find('\n', from) - from);
}

// A description said after a colon: its first letter small, unless it starts a word in
// capitals ("ZIP").
std::string AfterColon(std::string text) {
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        !std::isupper(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// What a failure of the wrapper's operation keeps from being done to the sheet it works on.
std::string FailedOnSheet(const std::string& operation) {
    static const std::pair<std::string_view, const char*> words[] = {
        {"Class_Initialize", "The document engine could not be started"},
        {"OpenDocument", "The sheet could not be opened"},
        {"SaveAndClose", "The sheet could not be saved"},
        {"Quit", "The document engine could not be closed"},
        {"BoxOf", "The sheet's boxes could not be measured"},
        {"RoomForLines", "The room left on the sheet could not be measured"},
    };
    for (const auto& [name, what] : words)
        if (operation == name)
            return what;
    return "A value could not be written into the sheet";
}

constexpr std::string_view kWorkFolderPrefix = "~QX3Temp-";
// mkdtemp's six random characters.
constexpr size_t kRandomLength = 6;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// True for a work folder's name, exactly "~QX3Temp-<pid>-XXXXXX". The process id only keeps
// the names of runs apart; whether a run still lives is told by its lock.
bool IsWorkFolderName(std::string_view name) {
    if (name.size() < kWorkFolderPrefix.size() + 2 + kRandomLength ||
        name.substr(0, kWorkFolderPrefix.size()) != kWorkFolderPrefix)
        return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    const std::string_view pid = name.substr(
        kWorkFolderPrefix.size(), name.size() - kWorkFolderPrefix.size() - kRandomLength - 1);
    return name[name.size() - kRandomLength - 1] == '-' && AllDigits(pid) && pid.size() <= 9 &&
           pid.front() != '0' && std::all_of(random.begin(), random.end(), [](unsigned char c) {
               return std::isalnum(c) != 0;
           });
}

// A file that a run makes in its work folder: a sheet "<page>(<sheet>).docx", a joined document
// "<form>.docx", or the temporary file of a save "<name>.~<pid>-<random>.tmp".
bool IsWorkFile(std::string_view name) {
    if (const size_t tmp = name.rfind(".~"); tmp != std::string_view::npos) {
        if (!fileio::IsTemporaryFileName(name))
            return false;
        name = name.substr(0, tmp);
    }
    if (name == "Claim1.docx" || name == "Claim1A.docx")
        return true;
    const size_t open = name.find('(');
    return name.size() > 5 && name.substr(name.size() - 5) == ".docx" &&
           open != std::string_view::npos && name[name.size() - 6] == ')' &&
           AllDigits(name.substr(0, open)) &&
           AllDigits(name.substr(open + 1, name.size() - 6 - open - 1));
}

// Removes the work folders that runs killed before they could tidy up have left in the export
// folder: only real folders (never a link) of this user named exactly by the pattern, whose
// lock no run holds (a run holds it while it lasts, in whatever process namespace or on whatever
// machine it runs), and in them only the kinds of file a run makes. A folder that still holds
// anything else stays.
void RemoveStaleWorkFolders(const fs::path& exportFolder) {
    const int parent = ::open(exportFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    DIR* entries = ::fdopendir(::dup(parent));
    std::vector<std::string> stale;
    while (entries != nullptr) {
        const dirent* entry = ::readdir(entries);
        if (entry == nullptr)
            break;
        if (IsWorkFolderName(entry->d_name))
            stale.emplace_back(entry->d_name);
    }
    if (entries != nullptr)
        ::closedir(entries);
    for (const std::string& name : stale) {
        const int folder =
            ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue; // a link or not a folder
        struct stat st{};
        DIR* files = ::fstat(folder, &st) == 0 && st.st_uid == ::getuid() &&
                             ::flock(folder, LOCK_EX | LOCK_NB) == 0
                         ? ::fdopendir(::dup(folder))
                         : nullptr;
        while (files != nullptr) {
            const dirent* file = ::readdir(files);
            if (file == nullptr)
                break;
            struct stat fileSt{};
            if (IsWorkFile(file->d_name) &&
                ::fstatat(folder, file->d_name, &fileSt, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(fileSt.st_mode))
                ::unlinkat(folder, file->d_name, 0);
        }
        if (files != nullptr) {
            ::closedir(files);
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR); // only when now empty
        }
        ::close(folder);
    }
    ::close(parent);
}

// Copies a file to a new name, refusing one that exists. The copy is written whole or not at
// all: a copy that fails (a full disk) leaves no partial file behind. `unread` (when given) tells
// whether it failed reading the file.
int CopyNewFile(const fs::path& from, const fs::path& to, bool* unread = nullptr) {
    struct stat st{};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    std::string bytes;
    if (const int e = fileio::ReadRegularFile(from.string(), static_cast<size_t>(-1), bytes)) {
        if (unread != nullptr)
            *unread = true;
        return e;
    }
    // A scratch file of the run's own folder: the joined document is flushed when it is saved,
    // and the run tidies the folder.
    return fileio::WriteFileAtomically(to.string(), bytes,
                                       {.durable = false, .removeLeftovers = false});
}

// Puts the joined document in place as a claim is saved: a rename where the new file keeps all
// that an earlier document there had (its owner, group, mode and access list), else a rewrite in
// place from a safety copy (a colleague's document in a sticky folder); a link of that name is
// replaced, not written through. Returns "" or what went wrong, ending in a full stop.
std::string PutInPlace(const fs::path& joined, const fs::path& output) {
    std::string bytes;
    int error = fileio::ReadRegularFile(joined.string(), static_cast<size_t>(-1), bytes);
    fileio::WriteReport report;
    if (!error)
        error = fileio::WriteFileAtomically(output.string(), bytes, {.safetyCopy = true}, &report);
    if (!error)
        return {};
    std::string why = std::string(std::strerror(error)) + ".";
    if (!report.keptIn.empty())
        why += " The earlier document is kept in " + report.keptIn + ".";
    return why;
}

} // namespace

fs::path LocateTemplate(const fs::path& folder, const std::string& name, int* error) {
    int why = 0;
    // Readable by this user, as the effective identity is checked when the file is opened.
    const auto readable = [&why](const fs::path& path) {
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0)
            why = errno == ENOTDIR ? ENOENT : errno;
        else if (!S_ISREG(st.st_mode))
            why = ENOENT;
        else if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0)
            why = errno;
        else
            why = 0;
        return why == 0;
    };
    fs::path found = folder / (name + ".docx");
    if (!readable(found) && why == ENOENT) {
        // Template names are matched as a case-blind file system would match them. A folder that
        // cannot be listed says why, rather than that the template is missing.
        found.clear();
        const std::string wanted = Lower(name + ".docx");
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
            if (Lower(it->path().filename().string()) == wanted) {
                found = it->path();
                break;
            }
        if (ec)
            why = ec.value() == ENOTDIR ? ENOENT : ec.value();
        else if (found.empty())
            why = ENOENT;
        else
            readable(found);
    }
    if (error != nullptr)
        *error = why;
    return why == 0 ? found : fs::path();
}

std::string ErrorText(int error) {
    return std::to_string(error) + " - " + std::strerror(error);
}

std::string TemplateProblem(const std::string& name, const fs::path& folder, int error) {
    if (error == ENOENT)
        return "The page template \"" + name + "\" is missing from " + folder.string() + ".";
    return "The page template \"" + name + "\" cannot be read from " + folder.string() + ": " +
           ErrorText(error) + ".";
}

ExportRun::WrapperReports::WrapperReports(ExportRun& run) : m_run(run), m_previous(&Services()) {
    SetServices(this);
}

ExportRun::WrapperReports::~WrapperReports() {
    SetServices(m_previous);
}

MessageResult ExportRun::WrapperReports::CustomMessage(const std::string& message,
                                                       const std::string& title,
                                                       MessageButtons buttons, MessageIcon icon) {
    if (title != kDocumentExportErrorTitle)
        return m_previous->CustomMessage(message, title, buttons, icon);
    std::string description = ReportLine(message, "Error Description: ");
    if (description.empty())
        description = message;
    const std::string operation = ReportLine(message, "Subroutine: ");
    // The operation's own name, for whoever reads the log to find the fault.
    m_previous->WriteLog("Document export error in " + operation + ": " + description);
    const std::string& step = m_run.CurrentStep();
    m_run.AddProblem(m_run.CurrentSheet(), (step.empty() ? FailedOnSheet(operation) : step) + ": " +
                                               AfterColon(description));
    return mrOK;
}

void ExportRun::WrapperReports::SystemErrorMessage(const std::string& message,
                                                   const std::string& title) {
    m_previous->SystemErrorMessage(message, title);
}

ExportRun::ExportRun(fs::path exportFolder, fs::path templateFolder)
    : m_exportFolder(std::move(exportFolder)), m_templateFolder(std::move(templateFolder)),
      m_reports(*this) {
    Services().WriteLog("Begin Create Export Temp Folder");
    if (!m_exportFolder.empty())
        RemoveStaleWorkFolders(m_exportFolder);
    if (const int e = m_exportFolder.empty() ? ENOENT : MakeWorkFolder())
        AddProblem("", "The work folder could not be made in the export folder " +
                           m_exportFolder.string() + ": " + std::strerror(e) + ".");
    Services().WriteLog("End Create Export Temp Folder");
}

int ExportRun::MakeWorkFolder() {
    // Locked before anything goes in, so that no other run's tidy-up takes it.
    std::string made;
    int fd = -1;
    const int error = fileio::MakeLocked(
        [&](std::string& path) {
            path = (m_exportFolder /
                    (std::string(kWorkFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                       .string();
            if (::mkdtemp(path.data()) == nullptr)
                return -1;
            const int opened =
                ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (opened < 0) { // nothing left behind
                const int e = errno;
                ::rmdir(path.c_str());
                errno = e;
            }
            return opened;
        },
        made, fd);
    if (error)
        return error;
    m_workFolder = made;
    m_workFolderLock = fd;
    return 0;
}

ExportRun::~ExportRun() {
    RemoveWorkFolder();
}

void ExportRun::RemoveWorkFolder() {
    if (m_workFolder.empty())
        return;
    Services().WriteLog("Begin Clear Export Temp Folder");
    std::error_code ec;
    // Only the run's own files, each by its own name: a link is removed, never followed.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        fs::remove(*it, ec);
    m_made.clear();
    // Removes the folder only when it is empty: what someone else put there stays.
    fs::remove(m_workFolder, ec);
    m_workFolder.clear();
    if (m_workFolderLock >= 0)
        ::close(m_workFolderLock);
    m_workFolderLock = -1;
    Services().WriteLog("End Clear Export Temp Folder");
}

void ExportRun::AddProblem(const std::string& sheet, const std::string& what, bool spoilsOutput) {
    m_problems.push_back({sheet, what, spoilsOutput});
}

bool ExportRun::OutputSpoilt() const {
    return std::any_of(m_problems.begin(), m_problems.end(),
                       [](const ExportProblem& p) { return p.spoilsOutput; });
}

std::string ExportRun::ExportCopyTemplate(const std::string& TemplateName,
                                          const std::string& SheetName) {
    Services().WriteLog("Begin Export Copy Template");
    std::string result;
    int why = 0;
    if (!Ready()) {
        AddProblem(SheetName, "The sheet could not be made: there is no work folder.");
    } else if (const fs::path source = FindTemplate(TemplateName, &why); source.empty()) {
        AddProblem(SheetName, TemplateProblem(TemplateName, m_templateFolder, why));
    } else {
        const fs::path sheet = m_workFolder / (SheetName + ".docx");
        bool unread = false;
        // A name already taken in the run's own folder is refused, never overwritten.
        if (const int e = CopyNewFile(source, sheet, &unread); e == 0) {
            Made(sheet);
            result = sheet.string();
        } else if (unread) {
            AddProblem(SheetName, TemplateProblem(TemplateName, m_templateFolder, e));
        } else {
            AddProblem(SheetName, "The page template \"" + TemplateName +
                                      "\" could not be copied: " + std::strerror(e) + ".");
        }
    }
    Services().WriteLog("End Export Copy Template");
    return result;
}

bool ExportRun::ExportWordCombineDocuments(const std::string& outputName) {
    Services().WriteLog("Begin Export Word Combine Documents");
    // Problems of the joined document are the run's, each naming the document and the step.
    const std::string previousSheet = m_currentSheet;
    m_currentSheet.clear();
    const std::string notMade = outputName + " could not be made";
    const auto sheetName = [](const std::string& path) { return fs::path(path).stem().string(); };
    bool written = false;
    const fs::path joined = m_workFolder / outputName;
    if (!Ready() || ExportSheetList.empty()) {
        AddProblem("", notMade + ": there were no sheets to join.");
    } else if (const int e = CopyNewFile(ExportSheetList.front(), joined); e != 0) {
        AddProblem("", notMade + ": its first sheet, " + sheetName(ExportSheetList.front()) +
                           ", could not be copied into the work folder: " +
                           AfterColon(std::strerror(e)) + ".");
    } else {
        Made(joined);
        {
            // Packed as the output is (a sheet's scratch save is not): the output is its copy.
            clsMSWord word;
            SetCurrentStep(notMade + ": its first sheet, " + sheetName(ExportSheetList.front()) +
                           ", could not be opened");
            word.OpenDocument(joined.string());
            const long count = static_cast<long>(ExportSheetList.size());
            for (long i = 2; i <= count; ++i) {
                SetProgress(i, count, QStringLiteral("Combining Documents"));
                const std::string& sheet = ExportSheetList[static_cast<size_t>(i - 1)];
                SetCurrentStep(notMade + ": sheet " + sheetName(sheet) +
                               " could not be added to it");
                word.InsertFileAtEnd(sheet);
            }
            SetCurrentStep(notMade + ": the empty line after its last sheet could not be removed");
            word.TypeBackSpace();
            SetCurrentStep(notMade + ": it could not be saved in the work folder");
            word.SaveAndClose();
            SetCurrentStep(notMade + ": the document engine could not be closed");
            word.Quit();
            SetCurrentStep("");
        }
        if (!OutputSpoilt()) {
            const fs::path output = m_exportFolder / outputName;
            if (const std::string why = PutInPlace(joined, output); !why.empty()) {
                AddProblem("", outputName + " could not be written in " + m_exportFolder.string() +
                                   ": " + AfterColon(why));
            } else {
                m_written = output;
                written = true;
            }
        }
    }
    m_currentSheet = previousSheet;
    Services().WriteLog("End Export Word Combine Documents");
    return written;
}

} // namespace qx3
