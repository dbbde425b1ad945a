#include "ExportRun.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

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

} // namespace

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
    std::string what = ReportLine(message, "Error Description: ");
    if (what.empty())
        what = message;
    const std::string operation = ReportLine(message, "Subroutine: ");
    if (!operation.empty())
        what += " (" + operation + ")";
    m_run.AddProblem(m_run.CurrentSheet(), what);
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
    std::string pattern = (m_exportFolder / "~QX3Temp-XXXXXX").string();
    if (m_exportFolder.empty() || ::mkdtemp(pattern.data()) == nullptr)
        AddProblem("", "The work folder could not be made in the export folder " +
                           m_exportFolder.string() + ": " + std::strerror(errno) + ".");
    else
        m_workFolder = pattern;
    Services().WriteLog("End Create Export Temp Folder");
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
    Services().WriteLog("End Clear Export Temp Folder");
}

void ExportRun::AddProblem(const std::string& sheet, const std::string& what, bool spoilsOutput) {
    m_problems.push_back({sheet, what, spoilsOutput});
}

bool ExportRun::OutputSpoilt() const {
    return std::any_of(m_problems.begin(), m_problems.end(),
                       [](const ExportProblem& p) { return p.spoilsOutput; });
}

fs::path ExportRun::FindTemplate(const std::string& name) const {
    const fs::path exact = m_templateFolder / (name + ".docx");
    std::error_code ec;
    if (fs::is_regular_file(exact, ec))
        return exact;
    // Template names are matched as a case-blind file system would match them.
    const std::string wanted = Lower(name + ".docx");
    for (fs::directory_iterator it(m_templateFolder, ec), end; !ec && it != end; it.increment(ec))
        if (Lower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
            return it->path();
    return {};
}

std::string ExportRun::ExportCopyTemplate(const std::string& TemplateName,
                                          const std::string& SheetName) {
    Services().WriteLog("Begin Export Copy Template");
    std::string result;
    if (!Ready()) {
        AddProblem(SheetName, "The sheet could not be made: there is no work folder.");
    } else if (const fs::path source = FindTemplate(TemplateName); source.empty()) {
        AddProblem(SheetName, "The page template \"" + TemplateName + "\" is missing from " +
                                  m_templateFolder.string() + ".");
    } else {
        const fs::path sheet = m_workFolder / (SheetName + ".docx");
        std::error_code ec;
        // A name already taken in the run's own folder is refused, never overwritten.
        if (fs::copy_file(source, sheet, fs::copy_options::none, ec)) {
            Made(sheet);
            result = sheet.string();
        } else {
            AddProblem(SheetName, "The page template \"" + TemplateName +
                                      "\" could not be copied: " + ec.message() + ".");
        }
    }
    Services().WriteLog("End Export Copy Template");
    return result;
}

bool ExportRun::ExportWordCombineDocuments(const std::string& outputName) {
    Services().WriteLog("Begin Export Word Combine Documents");
    const std::string previousSheet = m_currentSheet;
    m_currentSheet = "joining";
    bool written = false;
    std::error_code ec;
    const fs::path joined = m_workFolder / outputName;
    if (!Ready() || ExportSheetList.empty()) {
        AddProblem("", "There were no sheets to join.");
    } else if (!fs::copy_file(ExportSheetList.front(), joined, fs::copy_options::none, ec)) {
        AddProblem("joining", "The first sheet could not be copied: " + ec.message() + ".");
    } else {
        Made(joined);
        {
            // Unlike the sheets, the joined document is the run's output: its save is flushed.
            clsMSWord word;
            word.OpenDocument(joined.string());
            const long count = static_cast<long>(ExportSheetList.size());
            for (long i = 2; i <= count; ++i) {
                SetProgress(i, count, QStringLiteral("Combining Documents"));
                word.InsertFileAtEnd(ExportSheetList[static_cast<size_t>(i - 1)]);
            }
            word.TypeBackSpace();
            word.SaveAndClose();
            word.Quit();
        }
        if (!OutputSpoilt()) {
            const fs::path output = m_exportFolder / outputName;
            // A rename in the same folder tree: the earlier document is replaced whole or not
            // at all, and a link of that name is replaced, not written through.
            fs::rename(joined, output, ec);
            if (ec) {
                AddProblem("joining", outputName + " could not be written in " +
                                          m_exportFolder.string() + ": " + ec.message() + ".");
            } else {
                m_made.erase(std::remove(m_made.begin(), m_made.end(), joined), m_made.end());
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
