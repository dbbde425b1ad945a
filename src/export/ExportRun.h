#pragma once
// One run of the export: its own new work folder inside the export folder, the sheets made in
// it in order, the sheet counter of the page being filled, and every problem met on the way.
// Problems are collected, never shown here: the window that started the run shows them once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Services.h"

namespace qx3 {

struct ExportProblem {
    std::string sheet; // "2(1)", or "" for the run as a whole (the joined document's own)
    std::string what;  // in plain words, naming what could not be done
    // False for an odd value that the page replaced (an amount counted as 0): the document is
    // still written. True when the document cannot be trusted, so none is written.
    bool spoilsOutput = true;
};

// The page template of that name in the folder, its name matched as a case-blind file system
// would match it, when this user may read it; else empty, with `error` (when given) saying why:
// ENOENT when the folder holds no such template, another errno value when the folder or the
// template cannot be read (EACCES: a folder the user may not enter).
std::filesystem::path LocateTemplate(const std::filesystem::path& folder, const std::string& name,
                                     int* error = nullptr);

// A system error as the user is told it: "13 - Permission denied".
std::string ErrorText(int error);

// What keeps the page template from being used, as a problem says it: missing from the folder
// (ENOENT), or there, or perhaps there, but unreadable, with the error's text.
std::string TemplateProblem(const std::string& name, const std::filesystem::path& folder,
                            int error);

class ExportRun {
public:
    // Makes a new, uniquely named work folder inside exportFolder ("~QX3Temp-", the process id,
    // "-" and a random suffix, so an existing "~QX3Temp" or another run's folder is never
    // reused), after removing the folders of that pattern that killed runs left behind. While
    // the run lives, the wrapper's failure reports are collected as problems of the current
    // sheet.
    ExportRun(std::filesystem::path exportFolder, std::filesystem::path templateFolder);
    // Removes the files the run made and then its work folder, and nothing else.
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // False when the work folder could not be made (a problem says why).
    bool Ready() const { return !m_workFolder.empty(); }
    const std::filesystem::path& WorkFolder() const { return m_workFolder; }
    const std::filesystem::path& ExportFolder() const { return m_exportFolder; }

    // The sheets made so far, in order, as full paths.
    std::vector<std::string> ExportSheetList;
    // The number of the sheet last made for the page being filled.
    std::int32_t ExportSheetCounter = 0;

    // The installed template of that name; empty when there is none or it cannot be read, with
    // `error` as LocateTemplate gives it.
    std::filesystem::path FindTemplate(const std::string& name, int* error = nullptr) const {
        return LocateTemplate(m_templateFolder, name, error);
    }

    // Copies the template TemplateName to the work folder as the sheet SheetName and returns
    // the sheet's path; "" when it could not (a problem of that sheet says why).
    std::string ExportCopyTemplate(const std::string& TemplateName, const std::string& SheetName);

    // Joins the listed sheets into the document outputName in the export folder. The joined
    // document is made in the work folder and moved into place only when nothing has spoilt
    // the run, so a failed run leaves an earlier document of that name as it was. True when
    // the document was written.
    bool ExportWordCombineDocuments(const std::string& outputName);
    const std::filesystem::path& Written() const { return m_written; }

    void AddProblem(const std::string& sheet, const std::string& what, bool spoilsOutput = true);
    const std::vector<ExportProblem>& Problems() const { return m_problems; }
    bool OutputSpoilt() const;

    // The sheet that the wrapper's failure reports are charged to.
    void SetCurrentSheet(const std::string& sheet) { m_currentSheet = sheet; }
    const std::string& CurrentSheet() const { return m_currentSheet; }
    // What a failure of the wrapper would now keep from being done, in plain words ("The page
    // template "X" could not be read"), said before its own description; empty: what the
    // failing operation does to the sheet ("The sheet could not be opened").
    void SetCurrentStep(const std::string& step) { m_currentStep = step; }
    const std::string& CurrentStep() const { return m_currentStep; }

private:
    class WrapperReports : public IModelServices {
    public:
        explicit WrapperReports(ExportRun& run);
        ~WrapperReports() override;
        WrapperReports(const WrapperReports&) = delete;
        WrapperReports& operator=(const WrapperReports&) = delete;
        MessageResult CustomMessage(const std::string& message, const std::string& title,
                                    MessageButtons buttons, MessageIcon icon) override;
        void WriteLog(const std::string& text) override { m_previous->WriteLog(text); }
        void SetProgress(long value, long max, const std::string& text) override {
            m_previous->SetProgress(value, max, text);
        }
        void ClearProgress() override { m_previous->ClearProgress(); }
        void SystemErrorMessage(const std::string& message, const std::string& title) override;

    private:
        ExportRun& m_run;
        IModelServices* m_previous;
    };

    // Remembers a file the run made, so that only such files are ever removed.
    void Made(const std::filesystem::path& path) { m_made.push_back(path); }
    // Makes the run's work folder, locked. Returns 0 or an errno value.
    int MakeWorkFolder();
    void RemoveWorkFolder();

    std::filesystem::path m_exportFolder;
    std::filesystem::path m_templateFolder;
    std::filesystem::path m_workFolder;
    // The work folder, open and locked while the run has it: another run's tidy-up leaves a
    // folder alone while its lock is held, wherever that run's process lives.
    int m_workFolderLock = -1;
    std::filesystem::path m_written;
    std::vector<std::filesystem::path> m_made;
    std::vector<ExportProblem> m_problems;
    std::string m_currentSheet;
    std::string m_currentStep;
    WrapperReports m_reports;
};

} // namespace qx3
