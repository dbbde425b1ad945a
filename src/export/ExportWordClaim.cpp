/*
 * Runs the export of a claim through one ExportRun per call. Run first refreshes the claim's
 * rendered bill and additional information. It then walks a form's page table in order, skips the
 * pages the claim does not include, calls each page's exporter, and joins the listed sheets only
 * when some were made and none spoilt the output. PagesOfForm, CheckTemplates and AnyPageIncluded
 * read the same tables, so checks made before a run match what the run does. Problems reach the
 * caller only inside the returned ExportResult, turned into text by ProblemLine and
 * ProblemsMessage.
 */
#include "ExportWordClaim.h"

#include <cerrno>

#include "Progress.h"
#include "Services.h"
#include "clsQX3Form.h"
#include "pages/Pages.h"

namespace qx3 {

namespace {

namespace fs = std::filesystem;

// PagesOfForm returns a reference, so an unknown form type needs a table that outlives the call;
// this empty one serves.
const std::vector<ExportPage> kNoPages;

// progressMax is the bar's maximum and each page's number is its value, so the bar advances by
// page number, not by the count of pages run.
ExportResult Run(clsQX3Form& claim, const fs::path& templateFolder, const char* logName,
                 const std::vector<ExportPage>& pages, long progressMax,
                 const std::string& outputName) {
    Services().WriteLog(std::string("Begin Export Word ") + logName);
    // The bill and its additional information are read by some pages: make them current.
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();

    ExportResult result;
    {
        // The run lives only in this block: its destructor removes the work folder before
        // ClearProgress and the closing log line. That is why the result is copied out inside the
        // block.
        ExportRun run(claim.ExportPath(), templateFolder);
        // When the work folder could not be made, no page runs, but the problems are still copied
        // out below, including the one that says why.
        if (run.Ready()) {
            for (const ExportPage& page : pages) {
                // Progress and the "Begin" log line come before the include check, so a skipped
                // page still moves the bar and still logs its "Begin" line, though not its "End".
                SetProgress(page.page, progressMax,
                            QStringLiteral("Exporting Page %1").arg(page.page));
                Services().WriteLog(std::string("Begin Export Word ") + page.logName);
                if (!(claim.*page.included)())
                    continue;
                // Only the exporter is guarded. Its exception becomes a spoiling problem charged
                // to whichever sheet the run last had as current, and the loop goes on with the
                // next page.
                try {
                    page.exporter(run, claim);
                } catch (const std::exception& e) {
                    // Nothing a page reads should throw; if it does, the run still ends
                    // cleanly and says so.
                    run.AddProblem(run.CurrentSheet(), e.what());
                }
                Services().WriteLog(std::string("End Export Word ") + page.logName);
            }
            // With no sheets listed, a run-wide problem is added and nothing is joined; otherwise
            // a spoilt output also skips the join, leaving Written empty.
            if (run.ExportSheetList.empty())
                run.AddProblem("", "No pages are selected for export.");
            else if (!run.OutputSpoilt()) // a spoilt sheet is not worth joining
                run.ExportWordCombineDocuments(outputName);
        }
        // Written is empty unless the join wrote the document, which is what ProblemsMessage uses
        // to choose its opening.
        result.written = run.Written();
        result.problems = run.Problems();
    } // the work folder goes here, whatever happened
    ClearProgress();
    Services().WriteLog(std::string("End Export Word ") + logName);
    return result;
}

} // namespace

// One row per page: number, include flag and its setter, templates, exporter, log name.
// clang-format off
const std::vector<ExportPage>& Claim1Pages() {
    // A function-local static is built once, on the first call, so every caller shares one table
    // and the returned reference stays valid.
    static const std::vector<ExportPage> pages = {
        {1, &clsQX3Form::IncludePage1, &clsQX3Form::SetIncludePage1,
         {"Claim1 P1"}, &ExportWordClaim1Page1, "Claim1 Page 1"},
        {2, &clsQX3Form::IncludePage2, &clsQX3Form::SetIncludePage2,
         {"Claim1 P2", "Claim1 P2 Late Submission Cont"}, &ExportWordClaim1Page2, "Claim1 Page 2"},
        {3, &clsQX3Form::IncludePage3, &clsQX3Form::SetIncludePage3,
         {"Claim1 P3", "Claim1 P3 Case Details Cont", "Claim1 P3 Enhancement Cont",
          "Claim1 P3 Panel Membership Cont"}, &ExportWordClaim1Page3, "Claim1 Page 3"},
        {4, &clsQX3Form::IncludePage4, &clsQX3Form::SetIncludePage4,
         {"Claim1 P4", "Claim1 P4 Counsels Fees Cont"}, &ExportWordClaim1Page4, "Claim1 Page 4"},
        {5, &clsQX3Form::IncludePage5, &clsQX3Form::SetIncludePage5,
         {"Claim1 P5"}, &ExportWordClaim1Page5, "Claim1 Page 5"},
        {6, &clsQX3Form::IncludePage6, &clsQX3Form::SetIncludePage6,
         {"Claim1 P6", "Claim1 P6 Additional Info Cont", "Claim1 P6 Expert Dibs Cont",
          "Claim1 P6 Expert Dibs Standards Cont"}, &ExportWordClaim1Page6, "Claim1 Page 6"},
        {7, &clsQX3Form::IncludePage7, &clsQX3Form::SetIncludePage7,
         {"Claim1 P7", "Claim1 P7 Expert Dibs Joint Instruction Cont", "Claim1 P7 Other Dibs Cont"},
         &ExportWordClaim1Page7, "Claim1 Page 7"},
        {8, &clsQX3Form::IncludePage8, &clsQX3Form::SetIncludePage8,
         {"Claim1 P8"}, &ExportWordClaim1Page8, "Claim1 Page 8"},
        {9, &clsQX3Form::IncludePage9, &clsQX3Form::SetIncludePage9,
         {"Claim1 P9"}, &ExportWordClaim1Page9, "Claim1 Page 9"},
        {10, &clsQX3Form::IncludePage10, &clsQX3Form::SetIncludePage10,
         {"Claim1 P10"}, &ExportWordClaim1Page10, "Claim1 Page 10"},
    };
    return pages;
}

const std::vector<ExportPage>& Claim1aPages() {
    static const std::vector<ExportPage> pages = {
        {1, &clsQX3Form::IncludePage1, &clsQX3Form::SetIncludePage1,
         {"Claim1A P1"}, &ExportWordClaim1aPage1, "Claim1a Page 1"},
        {2, &clsQX3Form::IncludePage2, &clsQX3Form::SetIncludePage2,
         {"Claim1A P2"}, &ExportWordClaim1aPage2, "Claim1a Page 2"},
        {3, &clsQX3Form::IncludePage3, &clsQX3Form::SetIncludePage3,
         {"Claim1A P3", "Claim1A P3 NoP Cont"}, &ExportWordClaim1aPage3, "Claim1a Page 3"},
        {4, &clsQX3Form::IncludePage4, &clsQX3Form::SetIncludePage4,
         {"Claim1A P4", "Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont"},
         &ExportWordClaim1aPage4, "Claim1a Page 4"},
        {5, &clsQX3Form::IncludePage5, &clsQX3Form::SetIncludePage5,
         {"Claim1A P5", "Claim1A P5 Counsels Fees Cont"}, &ExportWordClaim1aPage5,
         "Claim1a Page 5"},
        {6, &clsQX3Form::IncludePage6, &clsQX3Form::SetIncludePage6,
         {"Claim1A P6", "Claim1A P6 Expert Dibs Cont", "Claim1A P6 Expert Dibs Standards Cont"},
         &ExportWordClaim1aPage6, "Claim1a Page 6"},
        {7, &clsQX3Form::IncludePage7, &clsQX3Form::SetIncludePage7,
         {"Claim1A P7", "Claim1A P7 Expert Dibs Joint Instruction Cont",
          "Claim1a P7 Other Dibs Cont"},
         &ExportWordClaim1aPage7, "Claim1a Page 7"},
        {8, &clsQX3Form::IncludePage8, &clsQX3Form::SetIncludePage8,
         {"Claim1A P8", "Claim1A P8 Advocacy Costs Cont", "Claim1A P8 Bolt on Payments Cont",
          "Claim1A P8 Exceptional travel bolt-on Cont"}, &ExportWordClaim1aPage8, "Claim1a Page 8"},
        // Page 9 logs as the first form's page 9 does.
        {9, &clsQX3Form::IncludePage9, &clsQX3Form::SetIncludePage9,
         {"Claim1A P9", "Claim1A P9 Case Details Cont", "Claim1A P9 Panel Membership Cont"},
         &ExportWordClaim1aPage9, "Claim1 Page 9"},
        {10, &clsQX3Form::IncludePage10, &clsQX3Form::SetIncludePage10,
         {"Claim1A P10"}, &ExportWordClaim1aPage10, "Claim1 Page 10"}, // logged so, as ever
        {11, &clsQX3Form::IncludePage11, &clsQX3Form::SetIncludePage11,
         {"Claim1A P11", "Claim1A P11 Additional Info Cont"}, &ExportWordClaim1aPage11,
         "Claim1a Page 11"},
        {12, &clsQX3Form::IncludePage12, &clsQX3Form::SetIncludePage12,
         {"Claim1A P12"}, &ExportWordClaim1aPage12, "Claim1a Page 12"},
        {13, &clsQX3Form::IncludePage13, &clsQX3Form::SetIncludePage13,
         {"Claim1A P13"}, &ExportWordClaim1aPage13, "Claim1a Page 13"},
    };
    return pages;
}
// clang-format on

const std::vector<ExportPage>& PagesOfForm(const std::string& formType) {
    // The comparison is exact, so "claim1" or "Claim1a" gets no pages.
    if (formType == "Claim1")
        return Claim1Pages();
    if (formType == "Claim1A")
        return Claim1aPages();
    return kNoPages;
}

// Same exact matches as PagesOfForm; anything else yields "", never a name built from the form
// type.
std::string OutputDocumentName(const std::string& formType) {
    // Never the claim's own text in a file name: only the two known names.
    if (formType == "Claim1")
        return "Claim1.docx";
    if (formType == "Claim1A")
        return "Claim1A.docx";
    return {};
}

// Every template of every page is checked, not only those of included pages. Missing ones are all
// listed, but only the first unreadable one and its errno are kept. An unknown form type has no
// pages, so the check comes back empty.
TemplatesCheck CheckTemplates(const std::string& formType, const fs::path& templateFolder) {
    TemplatesCheck check;
    for (const ExportPage& page : PagesOfForm(formType))
        for (const std::string& name : page.templates) {
            int error = 0;
            if (!LocateTemplate(templateFolder, name, &error).empty())
                continue;
            if (error == ENOENT) {
                check.missing.push_back(name);
            } else if (check.unreadable.empty()) {
                check.unreadable = name;
                check.error = error;
            }
        }
    return check;
}

bool AnyPageIncluded(const clsQX3Form& claim) {
    // An unknown form type has no pages, so this gives false.
    for (const ExportPage& page : PagesOfForm(claim.FormType()))
        if ((claim.*page.included)())
            return true;
    return false;
}

ExportResult ExportWordClaim1(clsQX3Form& claim, const fs::path& templateFolder) {
    // The bar's maximum is one above the last page, as the first form has always shown it.
    return Run(claim, templateFolder, "Claim1", Claim1Pages(), 11, "Claim1.docx");
}

// Here the bar's maximum, 13, equals the form's last page number.
ExportResult ExportWordClaim1a(clsQX3Form& claim, const fs::path& templateFolder) {
    return Run(claim, templateFolder, "Claim1a", Claim1aPages(), 13, "Claim1A.docx");
}

// An unknown form type makes no ExportRun at all: no work folder, no log lines, an empty Written,
// so Complete() is false.
ExportResult ExportClaim(clsQX3Form& claim, const fs::path& templateFolder) {
    const std::string formType = claim.FormType();
    if (formType == "Claim1")
        return ExportWordClaim1(claim, templateFolder);
    if (formType == "Claim1A")
        return ExportWordClaim1a(claim, templateFolder);
    ExportResult result;
    result.problems.push_back(
        {"", "The claim's form type is neither Claim1 nor Claim1A, so it cannot be exported."});
    return result;
}

// A sheet "2(1)" with what "X" gives "Sheet 2(1): X"; a run-wide problem, with sheet "", gives
// just "X".
std::string ProblemLine(const ExportProblem& problem) {
    return (problem.sheet.empty() ? std::string() : "Sheet " + problem.sheet + ": ") +
           problem.what;
}

// With five problems and listed 3, three lines follow the opening and the other two go
// unmentioned; the default SIZE_MAX lists all. Each line ends with a newline.
std::string ProblemsMessage(const ExportResult& result, const std::string& outputName,
                            std::size_t listed) {
    std::string message =
        result.written.empty()
            ? "The document was not exported. The following problems were found:\n\n"
            : outputName + " was exported, but the following problems were found:\n\n";
    for (std::size_t i = 0; i < result.problems.size() && i < listed; ++i)
        message += ProblemLine(result.problems[i]) + "\n";
    return message;
}

} // namespace qx3
