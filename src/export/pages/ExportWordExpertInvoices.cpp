// The expert invoices pages (Claim1 page 6, Claim1A page 6): the experts' invoices, their net,
// VAT and gross totals, whether the experts meet the standard and the reasons when they do
// not, which overflow onto continuation sheets. On Claim1 the additional information fills
// the top of the first sheet first and makes the page's first sheets.
#include "AdditionalInformation.h"
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {

namespace {

void Totals(PageSheet& sheet, const clsQX3Form& claim) {
    sheet.Money("{exnet}", GetExpertInvoicesNet(claim).ToString(4), "Experts' fees net");
    sheet.Money("{exvat}", GetExpertInvoicesVAT(claim).ToString(4), "Experts' fees VAT");
    sheet.Money("{extot}", (GetExpertInvoicesNet(claim) + GetExpertInvoicesVAT(claim)).ToString(4),
                "Experts' fees total");
}

void Standard(PageSheet& sheet, const clsQX3Form& claim, std::int32_t keptOnPage,
              const std::string& contTemplate) {
    sheet.Tick("{1}", claim.ExpertsMeetMOJStandardYes());
    sheet.Tick("{2}", claim.ExpertsMeetMOJStandardNo());
    sheet.LongText("{expertsmeetmojstandardreasons}", claim.ExpertsMeetMOJStandardReasons(),
                   keptOnPage, 2750, contTemplate);
}

} // namespace

void ExportWordClaim1Page6(ExportRun& run, const clsQX3Form& claim) {
    run.ExportSheetCounter = 0;
    std::string firstSheet;
    std::int32_t linesUsed = 0;
    ExportWordClaim1Page6AdditionalInformation(run, claim, 1, firstSheet, linesUsed);
    PageSheet sheet(run, 6, firstSheet);
    Standard(sheet, claim, 100, "Claim1 P6 Expert Dibs Standards Cont");
    // Only now are all the page's sheets made: the additional information's, the table's and
    // the reasons'.
    sheet.SheetNumber();
    Totals(sheet, claim);
}

void ExportWordClaim1aPage6(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P6", 6);
    Totals(sheet, claim);
    Standard(sheet, claim, 250, "Claim1A P6 Expert Dibs Standards Cont");
    sheet.SheetNumber();
}

} // namespace qx3
