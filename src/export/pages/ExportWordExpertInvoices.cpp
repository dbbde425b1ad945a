// The expert invoices pages (Claim1 page 6, Claim1A page 6): the experts' invoices, their net,
// VAT and gross totals, whether the experts meet the standard and the reasons when they do
// not, which overflow onto continuation sheets. On Claim1 the additional information fills
// the top of the first sheet first and makes the page's first sheets.
#include "AdditionalInformation.h"
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TableSheets.h"
#include "clsQX3Form.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {

namespace {

// Cells 4 to 11 show the stored texts themselves; only the gross is worked out.
void ExpertRow(TableRow& row, const clsQX3ExpertInvoice& invoice, std::int32_t) {
    row.Text(invoice.ExpertGroup());
    row.Text(invoice.ExpertType());
    row.Text(invoice.PriorAuthorityObtained() ? "Y" : "N");
    row.Text(invoice.PreparationHourlyRate());
    row.Text(invoice.TotalPrepCost());
    row.Text(invoice.CourtAttendanceHourlyRate());
    row.Text(invoice.TotalCourtCost());
    row.Text(invoice.TravelTimeCosts());
    row.Text(invoice.OtherCosts());
    row.Text(invoice.NetAmount());
    row.Text(invoice.VATAmount());
    row.Money(row.Amount(invoice.NetAmount(), "net amount") +
              row.Amount(invoice.VATAmount(), "VAT"));
}

void ExpertTable(PageSheet& sheet, const clsQX3Form& claim, std::int32_t firstSheetMove,
                 std::int32_t continuationMove, const std::string& contTemplate) {
    TablePage(sheet).WriteTable(
        {11, 32, firstSheetMove, continuationMove, contTemplate, "Expert invoice"},
        InStoredOrder(*claim.ExpertInvoicesCollection()), &ExpertRow);
}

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
    // The table starts below the lines that the additional information took on the sheet.
    ExpertTable(sheet, claim, 20 + linesUsed, 4, "Claim1 P6 Expert Dibs Cont");
    Standard(sheet, claim, 100, "Claim1 P6 Expert Dibs Standards Cont");
    // Only now are all the page's sheets made: the additional information's, the table's and
    // the reasons'.
    sheet.SheetNumber();
    Totals(sheet, claim);
}

void ExportWordClaim1aPage6(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P6", 6);
    ExpertTable(sheet, claim, 22, 5, "Claim1A P6 Expert Dibs Cont");
    Totals(sheet, claim);
    Standard(sheet, claim, 250, "Claim1A P6 Expert Dibs Standards Cont");
    sheet.SheetNumber();
}

} // namespace qx3
