// Joint instructions of experts and the other disbursements (page 7 of both forms): two
// tables, each with its own continuation sheets, and the other disbursements' totals.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TableSheets.h"
#include "clsQX3Form.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {

namespace {

// Holds what differs between the two forms' page 7. That covers the template, where each table
// starts on the first sheet, each table's continuation template and the placeholders of the net
// and VAT totals.
struct PageSevenLayout {
    const char* pageTemplate;
    std::int32_t jointMove;
    const char* jointCont;
    std::int32_t otherMove;
    const char* otherCont;
    const char* netTag;
    const char* vatTag;
};

// Writes the joint instructions first and the other disbursements second, in one TablePage, then
// the sheet number, then the totals.
void ExportPageSeven(ExportRun& run, const clsQX3Form& claim, const PageSevenLayout& layout) {
    PageSheet sheet(run, layout.pageTemplate, 7);
    TablePage page(sheet);
    // Both forms share 14, 30 and 5 here, and only jointMove differs: 6 on Claim1, 8 on Claim1A.
    page.WriteTable({14, 30, layout.jointMove, 5, layout.jointCont, "Joint instruction"},
                    InStoredOrder(*claim.JointInstructionsCollection()),
                    [](TableRow& row, const clsQX3JointInstruction& joint, std::int32_t) {
                        // Every cell is written as stored text, including the percent apportioned.
                        row.Text(joint.ExpertType());
                        row.Text(joint.PartyName());
                        row.Text(joint.Solicitor());
                        row.Text(joint.CertificateReference());
                        row.Text(joint.PercentApportioned());
                    });
    // The first-sheet move is 25 on Claim1 and 27 on Claim1A. The other numbers match.
    page.WriteTable({12, 32, layout.otherMove, 3, layout.otherCont, "Disbursement"},
                    InStoredOrder(*claim.NonCounselDisbursementsCollection()),
                    [](TableRow& row, const clsQX3Disbursement& dib, std::int32_t) {
                        row.Text(dib.Description());
                        // Amount and VAT each go in under their own label.
                        row.Money(dib.Amount(), "amount");
                        row.Money(dib.VAT(), "VAT");
                        // An odd amount or VAT is noted once, in its own cell.
                        row.Money(MoneyOrZero(dib.Amount()) + MoneyOrZero(dib.VAT()));
                    });
    // The sheet is numbered after both tables have made their continuation sheets and before the
    // totals.
    sheet.SheetNumber();
    // net and vat are read once and used again for the total, so the three boxes agree. For
    // example, net 100 and VAT 20 give a {dibstotal} of 120.
    const Money net = GetNonCounselDisbursementsAmount(claim);
    const Money vat = GetNonCounselDisbursementsVAT(claim);
    sheet.Money(layout.netTag, net.ToString(4), "Other disbursements, net total");
    sheet.Money(layout.vatTag, vat.ToString(4), "Other disbursements, VAT total");
    sheet.Money("{dibstotal}", (net + vat).ToString(4), "Other disbursements, total");
}

} // namespace

// Claim1 writes its totals into {nettotal} and {vattotal}.
void ExportWordClaim1Page7(ExportRun& run, const clsQX3Form& claim) {
    ExportPageSeven(run, claim,
                    {"Claim1 P7", 6, "Claim1 P7 Expert Dibs Joint Instruction Cont", 25,
                     "Claim1 P7 Other Dibs Cont", "{nettotal}", "{vattotal}"});
}

// Claim1A writes its totals into {dibsnet} and {dibsvat}.
void ExportWordClaim1aPage7(ExportRun& run, const clsQX3Form& claim) {
    ExportPageSeven(run, claim,
                    {"Claim1A P7", 8, "Claim1A P7 Expert Dibs Joint Instruction Cont", 27,
                     "Claim1a P7 Other Dibs Cont", "{dibsnet}", "{dibsvat}"});
}

} // namespace qx3
