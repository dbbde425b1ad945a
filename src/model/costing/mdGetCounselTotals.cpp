/*
 * Totals counsel's fees, the disbursements whose Counsel flag is set, and gives the figures of
 * each counsel summary line. The fee totals hand SumOfMoney an accessor and a Counsel filter. The
 * line functions first pick the n-th counsel item in stored order through CounselOfLine, then
 * match disbursements to it by unique id.
 */
#include "mdGetCounselTotals.h"

#include "clsQX3Form.h"
#include "mdGetDisbursementsTotals.h"

namespace qx3 {
namespace {

Money SumOfCounselFees(const clsQX3Form& claim, std::string (clsQX3Disbursement::*amount)() const) {
    return SumOfMoney(*claim.DisbursementsCollection(), amount,
                      [](const clsQX3Disbursement& d) { return d.Counsel(); });
}

// The counsel item of summary line n, or nothing. Walked in stored order, so order ids with gaps
// or repeats still give every counsel item one line.
ItemPtr<clsQX3Counsel> CounselOfLine(const clsQX3Form& claim, std::int32_t n) {
    const auto counsel = claim.CounselCollection();
    if (counsel->Count() <= 1 || n < 1 || n > counsel->Count())
        return nullptr;
    return InStoredOrder(*counsel)[static_cast<std::size_t>(n - 1)];
}

} // namespace

Money GetCounselFeesNet(const clsQX3Form& claim) {
    return SumOfCounselFees(claim, &clsQX3Disbursement::Amount);
}
Money GetCounselFeesVAT(const clsQX3Form& claim) {
    return SumOfCounselFees(claim, &clsQX3Disbursement::VAT);
}
Money GetCounselFeesTotal(const clsQX3Form& claim) {
    // The total makes two passes over the disbursements, so a fee whose Amount is not a number
    // still adds its VAT.
    return GetCounselFeesNet(claim) + GetCounselFeesVAT(claim);
}

std::string GetCounselAccountNumber(const clsQX3Form& claim, std::int32_t n) {
    const auto counsel = CounselOfLine(claim, n);
    return counsel ? counsel->AccountNumber() : std::string();
}

Money GetCounselTotal(const clsQX3Form& claim, std::int32_t n) {
    const auto counsel = CounselOfLine(claim, n);
    if (!counsel)
        return {};
    // A fee matches only when its CounselUniqueID is exactly this text. A fee with Amount "100"
    // and VAT "20" adds 120, and one with an empty VAT adds only its Amount.
    const std::string id = counsel->UniqueID();
    Money sum;
    for (const auto& disbursement : *claim.DisbursementsCollection())
        if (disbursement->Counsel() && disbursement->CounselUniqueID() == id)
            sum += MoneyOrZero(disbursement->Amount()) + MoneyOrZero(disbursement->VAT());
    return sum;
}

} // namespace qx3
