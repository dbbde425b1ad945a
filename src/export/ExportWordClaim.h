#pragma once
// The export of a claim: one document, "Claim1.docx" or "Claim1A.docx", in the claim's export
// folder, made from a copy of a page template for every included page of the form, with the
// continuation sheets that long texts need, joined in page order.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ExportRun.h"

namespace qx3 {

class clsQX3Form;

// A page's exporter. Most only read the claim; one whose page writes back into the claim takes
// it to change.
class PageExporter {
public:
    using Reads = void (*)(ExportRun&, const clsQX3Form&);
    using Writes = void (*)(ExportRun&, clsQX3Form&);
    PageExporter(Reads reads) : m_reads(reads) {}     // NOLINT: rows name the function only
    PageExporter(Writes writes) : m_writes(writes) {} // NOLINT
    void operator()(ExportRun& run, clsQX3Form& claim) const {
        if (m_writes != nullptr)
            m_writes(run, claim);
        else
            m_reads(run, claim);
    }

private:
    Reads m_reads = nullptr;
    Writes m_writes = nullptr;
};

// One page of a form: when the claim includes it, the exporter fills it from its templates.
struct ExportPage {
    std::int32_t page;
    bool (clsQX3Form::*included)() const;
    void (clsQX3Form::*setIncluded)(bool);
    std::vector<std::string> templates; // the page's own template first, then its continuations
    PageExporter exporter;
    const char* logName; // "Claim1 Page 1": the exporter's "Begin ..." and "End ..." lines
};

// The pages of each form that the export makes, in page order.
const std::vector<ExportPage>& Claim1Pages();
const std::vector<ExportPage>& Claim1aPages();
// The pages of the claim's form type; none for a form type that is neither.
const std::vector<ExportPage>& PagesOfForm(const std::string& formType);
// "Claim1.docx" or "Claim1A.docx"; "" for a form type that is neither.
std::string OutputDocumentName(const std::string& formType);

// How the templates of the form's pages stand in the template folder: those it does not hold,
// and the first that is there, or may be, but cannot be read, with why (an errno value). The
// export of a form is available when every template is there and can be read.
struct TemplatesCheck {
    std::vector<std::string> missing;
    std::string unreadable;
    int error = 0;
    bool Usable() const { return missing.empty() && unreadable.empty(); }
};
TemplatesCheck CheckTemplates(const std::string& formType,
                              const std::filesystem::path& templateFolder);
// True when the claim includes at least one page that its form's export makes.
bool AnyPageIncluded(const clsQX3Form& claim);

// What a run did: the document it wrote ("" when none) and every problem it met. Only a run
// without problems is complete.
struct ExportResult {
    std::filesystem::path written;
    std::vector<ExportProblem> problems;
    bool Complete() const { return !written.empty() && problems.empty(); }
};

ExportResult ExportWordClaim1(clsQX3Form& claim, const std::filesystem::path& templateFolder);
ExportResult ExportWordClaim1a(clsQX3Form& claim, const std::filesystem::path& templateFolder);
// The run of the claim's form type.
ExportResult ExportClaim(clsQX3Form& claim, const std::filesystem::path& templateFolder);

// One problem as the message and the log write it: the sheet it was met on, where there is
// one, then what it was.
std::string ProblemLine(const ExportProblem& problem);
// The problems as one message: what happened to the document, then one line for each of the
// first `listed` problems.
std::string ProblemsMessage(const ExportResult& result, const std::string& outputName,
                            std::size_t listed = SIZE_MAX);

} // namespace qx3
