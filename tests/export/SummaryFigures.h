/*
 * Works out what the summary page of a claim's form should show, tag by tag, by calling the
 * costing helpers directly rather than reading any exported document. SummaryFigures first derives
 * profit costs and their VAT at the claim's rate. It then sums the net and VAT of profit costs,
 * experts and non-counsel disbursements, and fills six communication tags for each of two rows of
 * calls, letters in and letters out. Last come the totals that differ by form, with counsel rows
 * for Claim1 and scheme figures for Claim1A. Shown turns each figure into the page's text, so
 * results compare directly with the tags read back from an export.
 */
#pragma once
// What the summary page of a claim's form should show, tag by tag, worked out from the costing
// alone.
#include <string>

#include "ExportFixture.h"
#include "TimeFormatting.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

namespace qx3::test {

// A figure as the page shows it: two decimals with thousands separators, blank when zero.
inline std::string Shown(Money m) {
    // Only the exact text "0.00" is blanked. The single space is what a blank box reads back as,
    // the same " " the page tests expect.
    const std::string text = m.ToString(2, true);
    return text == "0.00" ? " " : text;
}

// Claim1 page 8 or Claim1A page 11, but for the sheet number. Reading the scheme's VAT gives an
// item without VAT "0".
inline TagValues SummaryFigures(clsQX3Form& claim) {
    // Any form type other than "Claim1" gets the Claim1A tags.
    const bool claim1 = claim.FormType() == "Claim1";
    // Every helper except GetFASVATTotal reads through this const view. That one is passed the
    // claim itself, because reading it can change a scheme item.
    const clsQX3Form& c = claim;
    const Money npc = GetNetProfitCosts(c);
    // For example, profit costs of 200.00 at a rate of "17.5" give 35.00, the figure the summary
    // tests expect for {vpc}.
    const Money vpc = PercentageCalculate(npc, c.VATRate());
    // Counsel fees and the scheme are left out here; each form adds its own share of them below.
    const Money net = npc + GetExpertInvoicesNet(c) + GetNonCounselDisbursementsAmount(c);
    const Money vat = vpc + GetExpertInvoicesVAT(c) + GetNonCounselDisbursementsVAT(c);
    TagValues expected = {
        {"{cmtotal}", Shown(GetCommsGrandTotal(c))},
        {"{npc}", Shown(npc)},
        {"{nex}", Shown(GetExpertInvoicesNet(c))},
        {"{ndibs}", Shown(GetNonCounselDisbursementsAmount(c))},
        {"{vpc}", Shown(vpc)},
        {"{vex}", Shown(GetExpertInvoicesVAT(c))},
        {"{vdibs}", Shown(GetNonCounselDisbursementsVAT(c))},
    };
    const std::pair<CommsType, const char*> types[] = {
        {ctLettersOut, "lo"}, {ctLettersIn, "li"}, {ctCalls, "tc"}};
    for (const auto& [type, prefix] : types)
        for (int n = 1; n <= 2; ++n) {
            // Tags are built as prefix, kind and row. For example, letters out, row 1, rate gives
            // "{loir1}", and the bare count gives "{lo1}".
            const std::string p = std::string("{") + prefix, row = std::to_string(n) + "}";
            expected[p + "ir" + row] = Shown(GetCommsRate(c, n, type));
            const std::string count = GetCommsCount(c, n, type);
            expected[p + row] = count.empty() ? " " : count;
            expected[p + "enh" + row] = Shown(GetCommsEnhancement(c, n, type));
            expected[p + "total" + row] = Shown(GetCommsTotal(c, n, type));
        }
    if (claim1) {
        expected["{ntotal}"] = Shown(net);
        expected["{vtotal}"] = Shown(vat);
        expected["{grandtotal}"] = Shown(net + vat);
        // The count covers every counsel, even those past the six rows, so seven counsel show "7".
        const std::int32_t counsel = c.CounselCollection()->Count();
        expected["{counsel}"] = counsel == 0 ? " " : std::to_string(counsel);
        expected["{ncf}"] = Shown(GetCounselFeesNet(c));
        expected["{vcf}"] = Shown(GetCounselFeesVAT(c));
        expected["{cftotal}"] = Shown(GetCounselFeesTotal(c));
        for (int n = 1; n <= 6; ++n) {
            const std::string account = GetCounselAccountNumber(c, n);
            expected["{csl" + std::to_string(n) + "}"] = account.empty() ? " " : account;
            expected["{cslamt" + std::to_string(n) + "}"] = Shown(GetCounselTotal(c, n));
        }
    } else {
        expected["{nsubtotal}"] = Shown(net);
        expected["{nfas}"] = Shown(GetFASTotal(c));
        expected["{ncsl}"] = Shown(GetCounselFeesNet(c));
        // For example, a subtotal of 150.00, scheme 300.00 and counsel 100.00 give 550.00.
        expected["{ntotal}"] = Shown(net + GetFASTotal(c) + GetCounselFeesNet(c));
        expected["{vsubtotal}"] = Shown(vat);
        expected["{vfas}"] = Shown(GetFASVATTotal(claim));
        expected["{vcsl}"] = Shown(GetCounselFeesVAT(c));
        expected["{vtotal}"] = Shown(vat + GetFASVATTotal(claim) + GetCounselFeesVAT(c));
    }
    return expected;
}

} // namespace qx3::test
