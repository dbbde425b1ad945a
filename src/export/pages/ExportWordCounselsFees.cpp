// Counsel's fees (Claim1 page 4, Claim1A page 5): one row per counsel's fee, naming the counsel,
// with the fee's total under the table and whether counsel have outstanding claims.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TableSheets.h"
#include "clsQX3Form.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {

namespace {

// Holds the whole counsel's fees page for both forms. The callers differ only in the page
// template, the page number and the continuation template.
void ExportCounselsFees(ExportRun& run, const clsQX3Form& claim, const std::string& pageTemplate,
                        std::int32_t pageNo, const std::string& contTemplate) {
    PageSheet sheet(run, pageTemplate, pageNo);
    // Both forms pass the same four layout numbers. Only the continuation template differs.
    const TableDescription fees{32, 38, 9, 3, contTemplate, "Counsel's fee"};
    TablePage(sheet).WriteTable(
        fees, InStoredOrder(*claim.CounselDisbursementsCollection()),
        [&claim](TableRow& row, const clsQX3Disbursement& fee, std::int32_t i) {
            // The first cell is the row number i that WriteTable hands to the row writer.
            row.Text(std::to_string(i));
            std::string counselCell;
            // When no counsel of the claim has the fee's id, the counsel cell is written empty and
            // a note naming the id goes with the row. The row itself is still written.
            if (const auto counsel = claim.CounselByUniqueID(fee.CounselUniqueID()))
                counselCell = counsel->AccountNumber() + " - " + counsel->Name();
            else
                row.Note("no counsel of the claim has the id \"" + fee.CounselUniqueID() +
                         "\", so the counsel's name was left empty.");
            row.Text(counselCell);
            row.Text(fee.DateOfWork());
            // The row's gross is the amount plus the VAT, each read through row.Amount under its
            // own label.
            row.Money(row.Amount(fee.Amount(), "amount") + row.Amount(fee.VAT(), "VAT"));
        });
    // This is called after WriteTable, so any continuation sheets the table made already exist.
    sheet.SheetNumber();
    // The total comes from the claim's counsel totals, not from the row cells written above.
    sheet.Money(
        "{ctotal}",
        (GetCounselDisbursementsAmount(claim) + GetCounselDisbursementsVAT(claim)).ToString(4),
        "Counsel's fees total");
    sheet.Tick("{1}", claim.CounselOutstandingClaims()->OutstandingClaimsYes());
    sheet.Tick("{2}", claim.CounselOutstandingClaims()->OutstandingClaimsNo());
}

} // namespace

void ExportWordClaim1Page4(ExportRun& run, const clsQX3Form& claim) {
    ExportCounselsFees(run, claim, "Claim1 P4", 4, "Claim1 P4 Counsels Fees Cont");
}

void ExportWordClaim1aPage5(ExportRun& run, const clsQX3Form& claim) {
    ExportCounselsFees(run, claim, "Claim1A P5", 5, "Claim1A P5 Counsels Fees Cont");
}

} // namespace qx3
