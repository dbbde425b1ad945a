#pragma once
// Sums of the claim's disbursements, split into counsel's fees and the others, and of its
// expert invoices. Each reads the claim's collections as they stand, writes nothing, and is not
// rounded; an amount that is empty or not a number counts as 0.
#include <string>

#include "Money.h"

namespace qx3 {

class clsQX3Form;

Money GetCounselDisbursementsAmount(const clsQX3Form& claim);
Money GetCounselDisbursementsVAT(const clsQX3Form& claim);
Money GetNonCounselDisbursementsAmount(const clsQX3Form& claim);
Money GetNonCounselDisbursementsVAT(const clsQX3Form& claim);
Money GetExpertInvoicesNet(const clsQX3Form& claim);
Money GetExpertInvoicesVAT(const clsQX3Form& claim);

// The sum of one money text over the items of a collection that `keep` accepts.
template <class Collection, class Item, class Keep>
Money SumOfMoney(const Collection& collection, std::string (Item::*amount)() const, Keep keep) {
    Money sum;
    for (const auto& item : collection)
        if (keep(*item))
            sum += MoneyOrZero(((*item).*amount)());
    return sum;
}
template <class Collection, class Item>
Money SumOfMoney(const Collection& collection, std::string (Item::*amount)() const) {
    return SumOfMoney(collection, amount, [](const Item&) { return true; });
}

} // namespace qx3
