#pragma once
// The schedule of time totalled by its time columns (TimeColumns), in time and in money, over
// the billed items, and the claim's advocacy total. Each reads the claim afresh and writes
// nothing.
#include <cstdint>
#include <string>

#include "Money.h"

namespace qx3 {

class clsQX3Form;

// Hours-and-minutes text of the billed items in the column; "00:00" when none counts.
std::string GetColumnTotalTime(const clsQX3Form& claim, std::int32_t column);
// The Claim of the billed items in the column, in pence.
Money GetColumnTotalMoney(const clsQX3Form& claim, std::int32_t column);
// The five column amounts added, in pence.
Money GetColumnsGrandTotal(const clsQX3Form& claim);
// On "Claim1", or without scheme items, the Claim of every advocacy item; otherwise the scheme
// items' total. In pence.
Money GetAdvocacyTotal(const clsQX3Form& claim);

} // namespace qx3
