#pragma once
// Counsel's fees (the disbursements whose Counsel is set) and the lines of the counsel summary.
// Each reads the claim afresh, writes nothing and is not rounded; an amount that is empty or not
// a number counts as 0.
#include <cstdint>
#include <string>

#include "Money.h"

namespace qx3 {

class clsQX3Form;

Money GetCounselFeesNet(const clsQX3Form& claim);
Money GetCounselFeesVAT(const clsQX3Form& claim);
Money GetCounselFeesTotal(const clsQX3Form& claim);

// Line n (from 1) of the counsel summary is the n-th counsel item in stored order. A claim with
// at most one counsel item, or fewer than n, has no such line: "" and 0.
std::string GetCounselAccountNumber(const clsQX3Form& claim, std::int32_t n);
// Amount and VAT of every counsel's fee paid to the counsel item of line n.
Money GetCounselTotal(const clsQX3Form& claim, std::int32_t n);

} // namespace qx3
