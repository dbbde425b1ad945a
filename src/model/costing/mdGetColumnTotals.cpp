#include "mdGetColumnTotals.h"

#include <array>

#include "Decimal.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetFASTotals.h"

namespace qx3 {
namespace {

template <class Visit> void ForEachBilledItem(const clsQX3Form& claim, Visit visit) {
    const bool everything = claim.BillsEveryItem();
    for (const auto& item : *claim.ScheduleOfTimeItemsCollection())
        if (everything || item->Advocacy())
            visit(*item);
}

} // namespace

std::string GetColumnTotalTime(const clsQX3Form& claim, std::int32_t column) {
    std::int64_t minutes = 0;
    ForEachBilledItem(claim, [&](const clsQX3ScheduleOfTimeItem& item) {
        if (item.TimeColumn() == column)
            minutes += TimeToMinutes(item.TTime());
    });
    // Real schedules stay far below the range; a hand-edited file is clamped, not wrapped.
    return MinutesToTime(SaturateToInt32(minutes));
}

Money GetColumnTotalMoney(const clsQX3Form& claim, std::int32_t column) {
    Money sum;
    ForEachBilledItem(claim, [&](const clsQX3ScheduleOfTimeItem& item) {
        if (item.TimeColumn() == column)
            sum += item.Claim();
    });
    return sum.RoundToPence();
}

Money GetColumnsGrandTotal(const clsQX3Form& claim) {
    // The five column totals, gathered in one pass over the items.
    std::array<Money, tcColumnCount> columns{};
    ForEachBilledItem(claim, [&](const clsQX3ScheduleOfTimeItem& item) {
        columns[static_cast<std::size_t>(item.TimeColumn())] += item.Claim();
    });
    Money sum;
    for (const Money column : columns)
        sum += column.RoundToPence();
    return sum.RoundToPence();
}

Money GetAdvocacyTotal(const clsQX3Form& claim) {
    if (claim.FormType() != "Claim1" && claim.FASItemsCollection()->Count() > 0)
        return GetFASTotal(claim).RoundToPence();
    Money sum;
    for (const auto& item : *claim.ScheduleOfTimeItemsCollection())
        if (item->Advocacy())
            sum += item->Claim();
    return sum.RoundToPence();
}

} // namespace qx3
