#pragma once
// Before an export: which entries of the claim would bill nothing. Schedule of time items whose
// time is no time at all, and disbursements with neither an amount nor VAT, are counted and
// reported in one message; nothing is changed.
#include <QString>

#include <cstdint>

namespace qx3 {

class clsQX3Form;

struct BlankItemCounts {
    std::int32_t scheduleOfTimeItems = 0;
    std::int32_t disbursements = 0;
};

BlankItemCounts CountBlankItems(const clsQX3Form& claim);

// The message's text for the counts.
QString BlankItemsText(const BlankItemCounts& counts);

// Counts the current claim's blank items and tells the user.
void CheckForBlankItems();

} // namespace qx3
