#pragma once
// Costing of the claim's communications: each communication type is priced for at most two fee
// earner groups (the rows of the claim form), at the group's rate per item, with the type's
// chosen enhancement and the group's own. Each function reads the claim afresh and writes
// nothing. A row that has no group gives no group, 0 and "".
#include <cstdint>
#include <memory>
#include <string>

#include "Money.h"

namespace qx3 {

class clsQX3Form;
class clsQX3FeeEarnerGroup;

// The communication types, as every costing function takes them.
enum CommsType : std::int32_t { ctCalls = 0, ctLettersIn = 1, ctLettersOut = 2 };

// The group of row n (from 1) of the type: the n-th group, in stored order, whose rate for the
// type reads (by its leading number) above 0 and whose members have at least one communication
// of the type.
std::shared_ptr<clsQX3FeeEarnerGroup> GetCommsFeeEarnerGroup(const clsQX3Form& claim,
                                                             std::int32_t n, std::int32_t type);
// The group's rate for the type, in pence; a rate that is not a number as a whole reads as 0.
Money GetCommsRate(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// The group's count for the type in decimal digits.
std::string GetCommsCount(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// Count × rate (every digit of the rate kept), in pence.
Money GetCommsBasic(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// The group's EnhancementRate of the basic amount when its EnhanceComms is set, in pence.
Money GetCommsGroupEnhancement(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// The type's chosen enhancement of the basic amount (four places) plus the group enhancement.
Money GetCommsEnhancement(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// Enhancement plus basic amount.
Money GetCommsTotal(const clsQX3Form& claim, std::int32_t n, std::int32_t type);
// Rows 1 and 2 of every type, added and rounded to pence once.
Money GetCommsGrandTotal(const clsQX3Form& claim);
// The schedule of time's grand total plus the communications grand total, in pence.
Money GetNetProfitCosts(const clsQX3Form& claim);

} // namespace qx3
