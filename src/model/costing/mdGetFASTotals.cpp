/*
 * Totals the claim's FAS items, adding each Total as returned and each VATForFAS through
 * MoneyOrZero.
 */
#include "mdGetFASTotals.h"

#include "clsQX3Form.h"

namespace qx3 {

Money GetFASTotal(const clsQX3Form& claim) {
    Money sum;
    for (const auto& item : *claim.FASItemsCollection())
        sum += item->Total();
    return sum;
}

Money GetFASVATTotal(clsQX3Form& claim) {
    Money sum;
    for (const auto& item : *claim.FASItemsCollection()) {
        // The fill changes the claim but not the sum, since "0" reads as 0.
        if (item->VATForFAS().empty())
            item->SetVATForFAS("0");
        sum += MoneyOrZero(item->VATForFAS());
    }
    return sum;
}

} // namespace qx3
