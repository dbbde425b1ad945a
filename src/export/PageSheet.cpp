#include "PageSheet.h"

#include "ExportRun.h"
#include "ExportWordGenerateOverRuns.h"
#include "Money.h"
#include "TableSheets.h"
#include "clsMSWord.h"

namespace qx3 {

PageSheet::PageSheet(ExportRun& run, const std::string& templateName, std::int32_t pageNo)
    : m_run(run), m_pageNo(pageNo), m_sheetName(std::to_string(pageNo) + "(1)") {
    m_run.ExportSheetCounter = 1;
    m_path = m_run.ExportCopyTemplate(templateName, m_sheetName);
    if (m_path.empty())
        return;
    m_run.ExportSheetList.push_back(m_path);
    m_run.SetCurrentSheet(m_sheetName);
    m_word = std::make_unique<clsMSWord>(WordSaves::Scratch);
    m_word->OpenDocument(m_path);
}

PageSheet::PageSheet(ExportRun& run, std::int32_t pageNo, const std::string& madePath)
    : m_run(run), m_pageNo(pageNo), m_sheetName(std::to_string(pageNo) + "(1)"), m_path(madePath) {
    if (madePath.empty())
        return;
    m_run.SetCurrentSheet(m_sheetName);
    m_word = std::make_unique<clsMSWord>(WordSaves::Scratch);
    m_word->OpenDocument(madePath);
}

PageSheet::~PageSheet() {
    Finish();
}

void PageSheet::Text(const std::string& tag, const std::string& value) {
    if (IsOpen())
        NoteBox(TypedTextProblems(value, m_word->DoReplace(tag, value, false, false, true)));
}

void PageSheet::NoteBox(const std::vector<std::string>& problems, const std::string& heading) {
    if (problems.empty())
        return;
    // Named by the label printed beside its box, where it has one.
    std::string label = m_word->BoxLabel();
    if (label.empty())
        label = heading;
    for (const std::string& problem : problems)
        m_run.AddProblem(m_sheetName, (label.empty() ? "" : label + ": ") + problem, false);
}

void PageSheet::Tick(const std::string& tag, bool value) {
    if (IsOpen())
        m_word->DoReplace(tag, value ? "True" : "False", true, false, true);
}

void PageSheet::Money(const std::string& tag, const std::string& value, const std::string& label) {
    if (!IsOpen())
        return;
    std::string amount = value;
    // A blank amount is zero; anything else that is not an amount would leave the tag on the
    // page, so it counts as 0 and the run says so.
    if (amount.find_first_not_of(' ') != std::string::npos && !ParseMoney(amount)) {
        std::string what = label;
        what.append(": \"").append(value).append("\" is not an amount; it was counted as 0.");
        m_run.AddProblem(m_sheetName, what, false);
        amount.assign(1, '0'); // assign, not = "0": a false -Wrestrict of GCC 12
    }
    if (m_word->DoReplace(tag, amount, false, true, true))
        m_run.AddProblem(m_sheetName, label + ": " + CutAmountProblem(amount), false);
}

void PageSheet::LongText(const std::string& tag, const std::string& value, std::int32_t maxLen,
                         std::int32_t chunkLen, const std::string& contTemplate,
                         const std::string& heading) {
    if (!IsOpen())
        return;
    ExportWordGenerateOverRuns(m_run, value, maxLen, *m_word, contTemplate, tag, chunkLen,
                               m_pageNo);
    // The box on this sheet holds the text or says on which sheet it goes on.
    NoteBox(TypedTextProblems(value, false), heading);
}

void PageSheet::SheetNumber() {
    if (IsOpen())
        m_word->DoReplace("{or}", m_run.ExportSheetCounter == 1 ? "" : "(1)", false, false, true);
}

void PageSheet::Finish() {
    if (!IsOpen())
        return;
    m_run.SetCurrentSheet(m_sheetName);
    m_word->SaveAndClose();
    m_word->Quit();
    m_word.reset();
}

} // namespace qx3
