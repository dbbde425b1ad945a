// Claim1A page 4: the private law costs, the reasons for not undertaking work at all levels
// (onto continuation sheets when long) and the cost summary. The VAT of the fixed fee is worked
// out from the claim's rate, that of the advocacy from the rate of the firm's own work (none
// while the claim charges no VAT); the other VAT is the items' own.
#include "ExportRun.h"
#include "Money.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {

namespace {

// A worked-out amount, unrounded: the page prints it with two decimals, blank when zero.
void Amount(PageSheet& sheet, const std::string& tag, qx3::Money value) {
    sheet.Money(tag, value.ToString(4), tag);
}

// The fixed fee as money; a blank one is none. One that is not an amount counts as 0 in every
// line it enters, and the run says so.
qx3::Money FixedFee(ExportRun& run, const PageSheet& sheet, const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos)
        return {};
    if (const auto fee = ParseMoney(text))
        return *fee;
    if (sheet.IsOpen())
        run.AddProblem(sheet.SheetName(),
                       "Fixed fee: \"" + text + "\" is not an amount; it was counted as 0.", false);
    return {};
}

} // namespace

void ExportWordClaim1aPage4(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P4", 4);
    const auto costs = claim.ActualCostsIncurred();
    sheet.Money("{plpc}", costs->PrivateLawProfitCosts(), "Private law profit costs");
    sheet.Money("{plpcv}", costs->PrivateLawProfitCostsVAT(),
                "VAT on the private law profit costs");
    sheet.Tick("{1}", costs->PrivateLawLondon());
    sheet.Tick("{2}", costs->PrivateLawNonLondon());
    sheet.Tick("{3}", costs->PrivateLawPreviousClaimYes());
    sheet.Tick("{4}", costs->PrivateLawPreviousClaimNo());
    sheet.Tick("{5}", costs->PrivateLawCourtHigh());
    sheet.Tick("{6}", costs->PrivateLawCourtCounty());
    sheet.Tick("{7}", costs->PrivateLawcourtFamilyProceeding());
    sheet.Tick("{8}", costs->PrivateLawSettlementFeeYes());
    sheet.Tick("{9}", costs->PrivateLawSettlementFeeNo());
    sheet.Tick("{a}", costs->PrivateLawLevel3());
    sheet.Tick("{b}", costs->PrivateLawLevel4());
    sheet.Tick("{c}", costs->PrivateLawEnforcement());
    sheet.LongText("{workatalllevelsreasons}", costs->PrivateLawWorkAtAllLevelsReasons(), 100, 2750,
                   "Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont");
    sheet.Tick("{d}", costs->ExceptionalCaseYes());
    sheet.Tick("{e}", costs->ExceptionalCaseNo());

    // The fixed fee and the advocacy are the firm's own work: no VAT while the claim charges none.
    const std::string ownWorkRate = claim.OwnWorkVATRate();
    const qx3::Money fee = FixedFee(run, sheet, costs->FixedFee());
    const qx3::Money feeVAT = PercentageCalculate(fee, ownWorkRate);
    Amount(sheet, "{fixedfee}", fee);
    Amount(sheet, "{fixedfeevat}", feeVAT);
    Amount(sheet, "{nex}", GetExpertInvoicesNet(claim));
    Amount(sheet, "{vex}", GetExpertInvoicesVAT(claim));
    Amount(sheet, "{dibs}", GetNonCounselDisbursementsAmount(claim));
    Amount(sheet, "{dibsvat}", GetNonCounselDisbursementsVAT(claim));
    // Advocacy and counsel have lines of their own, outside the total.
    Amount(sheet, "{total}",
           fee + GetNonCounselDisbursementsAmount(claim) + GetExpertInvoicesNet(claim));
    Amount(sheet, "{totalvat}",
           feeVAT + GetNonCounselDisbursementsVAT(claim) + GetExpertInvoicesVAT(claim));
    Amount(sheet, "{adv}", GetAdvocacyTotal(claim));
    Amount(sheet, "{advvat}", PercentageCalculate(GetAdvocacyTotal(claim), ownWorkRate));
    Amount(sheet, "{csl}", GetCounselDisbursementsAmount(claim));
    Amount(sheet, "{cslvat}", GetCounselDisbursementsVAT(claim));
    sheet.SheetNumber();
}

} // namespace qx3
