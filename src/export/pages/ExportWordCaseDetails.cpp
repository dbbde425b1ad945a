// The details-of-work pages (Claim1 page 3, Claim1A page 9): the details of the case, on
// Claim1 also of the enhancement, each onto continuation sheets when it outgrows its box, and
// the blank panel membership sheet that the claim may ask for after them.
#include <cstdint>
#include <string>

#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "Services.h"
#include "clsMSWord.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

// The panel membership form is printed on its template; the sheet only gets its number, the
// next after the page's other sheets.
void PanelMembershipOverrun(ExportRun& run, const std::string& templateName, std::int32_t pageNo,
                            const std::string& endLine) {
    Services().WriteLog("Begin Export Word Panel Membership Overrun");
    const std::int32_t k = ++run.ExportSheetCounter;
    const std::string sheetName = std::to_string(pageNo) + "(" + std::to_string(k) + ")";
    const std::string path = run.ExportCopyTemplate(templateName, sheetName);
    if (!path.empty()) {
        run.ExportSheetList.push_back(path);
        const std::string pageSheet = run.CurrentSheet();
        run.SetCurrentSheet(sheetName);
        clsMSWord word(WordSaves::Scratch);
        word.OpenDocument(path);
        word.DoReplace("{or}", "(" + std::to_string(k) + ")", false, false, true);
        word.SaveAndClose();
        word.Quit();
        run.SetCurrentSheet(pageSheet);
    }
    // The page's own end line: the log shows it once from the sheet and once from the page.
    Services().WriteLog(endLine);
}

void ExportWordClaim1PanelMembershipOverrun(ExportRun& run) {
    PanelMembershipOverrun(run, "Claim1 P3 Panel Membership Cont", 3,
                           "End Export Word Claim1 Page 3");
}

void ExportWordClaim1aPanelMembershipOverrun(ExportRun& run) {
    PanelMembershipOverrun(run, "Claim1A P9 Panel Membership Cont", 9,
                           "End Export Word Claim1 Page 9");
}

} // namespace

void ExportWordClaim1Page3(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P3", 3);
    const auto work = claim.DetailsOfWork();
    // The case first: its sheets come first and the enhancement's reference counts on from them.
    sheet.LongText("{detailsofcase}", work->DetailsOfCase(), 770, 2750,
                   "Claim1 P3 Case Details Cont", "Details of the case");
    sheet.LongText("{detailsofenhancement}", work->DetailsOfEnhancement(), 710, 2620,
                   "Claim1 P3 Enhancement Cont", "Enhancement");
    if (sheet.IsOpen() && claim.IncludePanelMembershipContSheet())
        ExportWordClaim1PanelMembershipOverrun(run);
    sheet.SheetNumber();
}

void ExportWordClaim1aPage9(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P9", 9);
    sheet.LongText("{detailsofcase}", claim.DetailsOfWork()->DetailsOfCase(), 770, 2750,
                   "Claim1A P9 Case Details Cont", "Details of the case");
    if (sheet.IsOpen() && claim.IncludePanelMembershipContSheet())
        ExportWordClaim1aPanelMembershipOverrun(run);
    sheet.SheetNumber();
}

} // namespace qx3
