/*
 * Sums one money text over a whole claim collection: counsel disbursements, non-counsel
 * disbursements or expert invoices. Each function is one unfiltered pass of SumOfMoney, so the net
 * and VAT figures come from separate passes.
 */
#include "mdGetDisbursementsTotals.h"

#include "clsQX3Form.h"

namespace qx3 {

Money GetCounselDisbursementsAmount(const clsQX3Form& claim) {
    return SumOfMoney(*claim.CounselDisbursementsCollection(), &clsQX3Disbursement::Amount);
}
Money GetCounselDisbursementsVAT(const clsQX3Form& claim) {
    return SumOfMoney(*claim.CounselDisbursementsCollection(), &clsQX3Disbursement::VAT);
}
Money GetNonCounselDisbursementsAmount(const clsQX3Form& claim) {
    return SumOfMoney(*claim.NonCounselDisbursementsCollection(), &clsQX3Disbursement::Amount);
}
Money GetNonCounselDisbursementsVAT(const clsQX3Form& claim) {
    return SumOfMoney(*claim.NonCounselDisbursementsCollection(), &clsQX3Disbursement::VAT);
}
// Expert invoices are read through NetAmount and VATAmount, not the disbursement accessors.
Money GetExpertInvoicesNet(const clsQX3Form& claim) {
    return SumOfMoney(*claim.ExpertInvoicesCollection(), &clsQX3ExpertInvoice::NetAmount);
}
Money GetExpertInvoicesVAT(const clsQX3Form& claim) {
    return SumOfMoney(*claim.ExpertInvoicesCollection(), &clsQX3ExpertInvoice::VATAmount);
}

} // namespace qx3
