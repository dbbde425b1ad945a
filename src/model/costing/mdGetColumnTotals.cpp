/*
 * Totals the schedule of time per time column in one pass over the claim's items, obtained through
 * the claim's Derived, and turns those sums into the column, grand and advocacy totals.
 */
#include "mdGetColumnTotals.h"

#include <array>

#include "Decimal.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetFASTotals.h"

namespace qx3 {
namespace {

// Every column figure of the schedule, from one pass over its items.
struct ScheduleSums {
    // Indexed by each item's TimeColumn; minutes are 64-bit so long schedules add without overflow
    // before the clamp.
    std::array<std::int64_t, tcColumnCount> minutes{};
    std::array<Money, tcColumnCount> money{};
    Money advocacy; // every advocacy item, billed or not (an advocacy item is always billed)
};

std::shared_ptr<const ScheduleSums> SumsOf(const clsQX3Form& claim) {
    static const char key = 0;
    // The address of the function-local key names these sums to Derived; the key's own value is
    // never read.
    return claim.Derived<ScheduleSums>(&key, [&claim] {
        ScheduleSums sums;
        const bool everything = claim.BillsEveryItem();
        for (const auto& item : *claim.ScheduleOfTimeItemsCollection()) {
            const bool advocacy = item->Advocacy();
            // Unless the claim bills every item, only advocacy items count.
            if (!everything && !advocacy)
                continue;
            const auto column = static_cast<std::size_t>(item->TimeColumn());
            sums.minutes[column] += TimeToMinutes(item->TTime());
            const Money claimed = item->Claim();
            sums.money[column] += claimed;
            if (advocacy)
                sums.advocacy += claimed;
        }
        return sums;
    });
}

bool IsColumn(std::int32_t column) { return column >= 0 && column < tcColumnCount; }

} // namespace

std::string GetColumnTotalTime(const clsQX3Form& claim, std::int32_t column) {
    if (!IsColumn(column))
        return MinutesToTime(0);
    // Real schedules stay far below the range; a hand-edited file is clamped, not wrapped.
    return MinutesToTime(SaturateToInt32(SumsOf(claim)->minutes[static_cast<std::size_t>(column)]));
}

Money GetColumnTotalMoney(const clsQX3Form& claim, std::int32_t column) {
    if (!IsColumn(column))
        return Money();
    return SumsOf(claim)->money[static_cast<std::size_t>(column)].RoundToPence();
}

Money GetColumnsGrandTotal(const clsQX3Form& claim) {
    Money sum;
    // Each column is rounded before adding, so the grand total matches the shown columns: 1.004
    // and 1.004 give 1.00 + 1.00 = 2.00, not 2.008 rounded to 2.01.
    for (const Money column : SumsOf(claim)->money)
        sum += column.RoundToPence();
    return sum.RoundToPence();
}

Money GetAdvocacyTotal(const clsQX3Form& claim) {
    // Scheme items replace the advocacy sum on forms other than "Claim1".
    if (claim.FormType() != "Claim1" && claim.FASItemsCollection()->Count() > 0)
        return GetFASTotal(claim).RoundToPence();
    return SumsOf(claim)->advocacy.RoundToPence();
}

} // namespace qx3
