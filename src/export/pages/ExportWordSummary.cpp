// The summary pages (Claim1 page 8, Claim1A page 11): the routine communications priced per fee
// earner group in two rows per type, then the net profit costs, experts' fees, other
// disbursements, their VAT and the totals. Claim1 adds the counsel summary and a grand total;
// Claim1A brings the scheme fees and counsel's fees into its totals and shares its sheet with
// the additional information. Every figure is the costing's own, computed afresh for its tag.
#include "AdditionalInformation.h"
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TimeFormatting.h"
#include "clsQX3FeeEarnerGroup.h"
#include "clsQX3Form.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

namespace qx3 {

namespace {

void Amount(PageSheet& sheet, const std::string& tag, Money value) {
    sheet.Money(tag, value.ToString(4), tag);
}

struct CommsRowTags {
    std::int32_t type;
    const char* prefix; // of the tags: "lo" gives "{loir1}", "{lo1}", "{loenh1}", "{lototal1}"
    const char* what;   // in a problem
};

// In the order the page writes them.
const CommsRowTags kCommsTypes[] = {
    {ctLettersOut, "lo", "letters out"},
    {ctLettersIn, "li", "letters in"},
    {ctCalls, "tc", "telephone calls"},
};

// The form has two rows per type. A further group that would fill a row is named as a problem,
// so that communications the form cannot carry are never dropped unnoticed.
void NameGroupsWithoutARow(ExportRun& run, const PageSheet& sheet, const clsQX3Form& claim) {
    for (const CommsRowTags& t : kCommsTypes)
        for (std::int32_t n = 3;; ++n) {
            const auto group = GetCommsFeeEarnerGroup(claim, n, t.type);
            if (!group)
                break;
            const std::string name = group->Name().empty() ? group->Reference() : group->Name();
            run.AddProblem(sheet.SheetName(),
                           "The " + std::string(t.what) + " of the fee earner group \"" + name +
                               "\" (" + GetCommsCount(claim, n, t.type) +
                               ") have no row on the form, which takes two groups: they are "
                               "not in the communications total.",
                           false);
        }
}

void CommsRows(PageSheet& sheet, const clsQX3Form& claim) {
    for (const CommsRowTags& t : kCommsTypes)
        for (std::int32_t n = 1; n <= 2; ++n) {
            const std::string p = std::string("{") + t.prefix;
            const std::string row = std::to_string(n) + "}";
            Amount(sheet, p + "ir" + row, GetCommsRate(claim, n, t.type));
            sheet.Text(p + row, GetCommsCount(claim, n, t.type));
            Amount(sheet, p + "enh" + row, GetCommsEnhancement(claim, n, t.type));
            Amount(sheet, p + "total" + row, GetCommsTotal(claim, n, t.type));
        }
}

Money ProfitCostsVAT(const clsQX3Form& claim) {
    return PercentageCalculate(GetNetProfitCosts(claim), claim.OwnWorkVATRate());
}

Money NetSubtotal(const clsQX3Form& claim) {
    return GetNetProfitCosts(claim) + GetExpertInvoicesNet(claim) +
           GetNonCounselDisbursementsAmount(claim);
}

Money VATSubtotal(const clsQX3Form& claim) {
    return ProfitCostsVAT(claim) + GetExpertInvoicesVAT(claim) +
           GetNonCounselDisbursementsVAT(claim);
}

// The figures both pages share, up to the experts' fees and other disbursements.
void NetFigures(PageSheet& sheet, const clsQX3Form& claim) {
    Amount(sheet, "{cmtotal}", GetCommsGrandTotal(claim));
    Amount(sheet, "{npc}", GetNetProfitCosts(claim));
    Amount(sheet, "{nex}", GetExpertInvoicesNet(claim));
    Amount(sheet, "{ndibs}", GetNonCounselDisbursementsAmount(claim));
}

void VATFigures(PageSheet& sheet, const clsQX3Form& claim) {
    Amount(sheet, "{vpc}", ProfitCostsVAT(claim));
    Amount(sheet, "{vex}", GetExpertInvoicesVAT(claim));
    Amount(sheet, "{vdibs}", GetNonCounselDisbursementsVAT(claim));
}

} // namespace

void ExportWordClaim1Page8(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P8", 8);
    CommsRows(sheet, claim);
    NameGroupsWithoutARow(run, sheet, claim);
    NetFigures(sheet, claim);
    Amount(sheet, "{ntotal}", NetSubtotal(claim));
    VATFigures(sheet, claim);
    Amount(sheet, "{vtotal}", VATSubtotal(claim));
    Amount(sheet, "{grandtotal}", NetSubtotal(claim) + VATSubtotal(claim));
    const auto counsel = claim.CounselCollection();
    sheet.Text("{counsel}", std::to_string(counsel ? counsel->Count() : 0));
    Amount(sheet, "{ncf}", GetCounselFeesNet(claim));
    Amount(sheet, "{vcf}", GetCounselFeesVAT(claim));
    Amount(sheet, "{cftotal}", GetCounselFeesTotal(claim));
    for (std::int32_t n = 1; n <= 6; ++n) {
        sheet.Text("{csl" + std::to_string(n) + "}", GetCounselAccountNumber(claim, n));
        Amount(sheet, "{cslamt" + std::to_string(n) + "}", GetCounselTotal(claim, n));
    }
    sheet.SheetNumber();
}

void ExportWordClaim1aPage11(ExportRun& run, clsQX3Form& claim) {
    run.ExportSheetCounter = 0;
    std::string firstSheet;
    ExportWordClaim1aPage11AdditionalInformation(run, claim, 1, firstSheet);
    // The block has written every sheet number of the page.
    PageSheet sheet(run, 11, firstSheet);
    CommsRows(sheet, claim);
    NameGroupsWithoutARow(run, sheet, claim);
    NetFigures(sheet, claim);
    Amount(sheet, "{nsubtotal}", NetSubtotal(claim));
    Amount(sheet, "{nfas}", GetFASTotal(claim));
    Amount(sheet, "{ncsl}", GetCounselFeesNet(claim));
    Amount(sheet, "{ntotal}", NetSubtotal(claim) + GetFASTotal(claim) + GetCounselFeesNet(claim));
    VATFigures(sheet, claim);
    Amount(sheet, "{vsubtotal}", VATSubtotal(claim));
    // Gives a scheme item with no VAT the VAT "0" in the claim, as the scheme page does.
    Amount(sheet, "{vfas}", GetFASVATTotal(claim));
    Amount(sheet, "{vcsl}", GetCounselFeesVAT(claim));
    Amount(sheet, "{vtotal}",
           VATSubtotal(claim) + GetFASVATTotal(claim) + GetCounselFeesVAT(claim));
}

} // namespace qx3
