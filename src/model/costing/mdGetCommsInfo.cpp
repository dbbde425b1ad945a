/*
 * Prices the claim's communications rows: each type's rows are the first qualifying fee earner
 * groups in stored order, each row is priced from the group's rate and count with the group's and
 * the communications section's enhancements, and the totals feed net profit costs. Every getter
 * rebuilds its row from the claim, so nothing is carried between calls.
 */
#include "mdGetCommsInfo.h"

#include <vector>

#include "Decimal.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"

namespace qx3 {
namespace {

// Where each type keeps its rate, count, section flag and enhancement id.
struct CommsAccess {
    // Member pointers let one routine serve calls, letters in and letters out.
    std::string (clsQX3FeeEarnerGroup::*rate)() const;
    std::int32_t (clsQX3FeeEarnerGroup::*count)() const;
    bool (clsQX3Communications::*enhance)() const;
    std::string (clsQX3Communications::*enhancementId)() const;
};

const CommsAccess* AccessOf(std::int32_t type) {
    using G = clsQX3FeeEarnerGroup;
    using C = clsQX3Communications;
    static const CommsAccess types[] = {
        {&G::CallsRate, &G::Calls, &C::EnhanceCalls, &C::CallsEnhancementUniqueID},
        {&G::LettersInRate, &G::LettersIn, &C::EnhanceLettersIn, &C::LettersInEnhancementUniqueID},
        {&G::LettersOutRate, &G::LettersOut, &C::EnhanceLettersOut,
         &C::LettersOutEnhancementUniqueID},
    };
    // The table order must match the CommsType values, since the type is the index; any other type
    // gives null.
    return type >= ctCalls && type <= ctLettersOut ? &types[type] : nullptr;
}

// The groups of rows 1 to `rows` of a type. The groups are walked once in stored order, so order
// ids with gaps or repeats still visit every group once.
std::vector<ItemPtr<clsQX3FeeEarnerGroup>> RowGroups(const clsQX3Form& claim,
                                                     const CommsAccess& access, std::int32_t rows) {
    std::vector<ItemPtr<clsQX3FeeEarnerGroup>> found;
    if (rows < 1)
        return found;
    for (const auto& group : InStoredOrder(*claim.FeeEarnerGroupsCollection())) {
        const Decimal rate = LeadingNumber(((*group).*access.rate)());
        // A group qualifies only with a rate whose leading number is above zero and a positive
        // count: with rows 2 and groups A (rate 0), B (12.50, count 3), C (8, count 0), D (4,
        // count 1), B and D are returned.
        if (rate.negative || rate.IsZero() || ((*group).*access.count)() <= 0)
            continue;
        found.push_back(group);
        if (static_cast<std::int32_t>(found.size()) == rows)
            break;
    }
    return found;
}

// One row of the communications block, priced.
struct CommsRow {
    ItemPtr<clsQX3FeeEarnerGroup> group;
    Money rate;
    std::int32_t count = 0;
    Money basic;
    Money groupEnhancement;
    Money enhancement;
    Money total;
};

CommsRow PriceRow(const clsQX3Form& claim, const CommsAccess& access,
                  ItemPtr<clsQX3FeeEarnerGroup> group) {
    CommsRow row;
    row.count = ((*group).*access.count)();
    // The rate with every digit it was written with; in pence only where it is shown.
    if (const auto rate = ParseMoneyNumber(((*group).*access.rate)())) {
        // The rate times 100·count is rounded once, so 3 at 0.125 gives 37.5 pence, hence 38,
        // where a rate first rounded to 13 pence would give 39; an unparsable rate leaves both at
        // zero.
        row.rate = Money::FromUnits(rate->RoundHalfAway(100)) * 100;
        row.basic = Money::FromUnits(rate->RoundHalfAway(std::int64_t{100} * row.count)) * 100;
    }
    if (group->EnhanceComms())
        row.groupEnhancement =
            PercentageCalculate(row.basic, group->EnhancementRate()).RoundToPence();
    Money chosen;
    const auto& section = *claim.Communications();
    // The chosen enhancement applies only when the section flag is set and its id finds an
    // enhancement; otherwise it stays zero.
    if ((section.*access.enhance)())
        if (const auto enhancement = claim.EnhancementByUniqueID((section.*access.enhancementId)()))
            chosen = PercentageCalculate(row.basic, enhancement->Rate());
    row.enhancement = chosen + row.groupEnhancement;
    row.total = row.enhancement + row.basic;
    // Moved last, since group is still read above.
    row.group = std::move(group);
    return row;
}

CommsRow RowOf(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    const CommsAccess* access = AccessOf(type);
    if (!access)
        return {};
    auto groups = RowGroups(claim, *access, n);
    // Row n is the last of the first n groups; fewer than n, including any n below 1, gives an
    // empty row with a null group and zero amounts.
    if (groups.empty() || static_cast<std::int32_t>(groups.size()) < n)
        return {};
    return PriceRow(claim, *access, std::move(groups.back()));
}

} // namespace

ItemPtr<clsQX3FeeEarnerGroup> GetCommsFeeEarnerGroup(const clsQX3Form& claim, std::int32_t n,
                                                     std::int32_t type) {
    return RowOf(claim, n, type).group;
}

Money GetCommsRate(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    return RowOf(claim, n, type).rate;
}

std::string GetCommsCount(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    const CommsRow row = RowOf(claim, n, type);
    // Empty text, not "0", marks a row without a group.
    return row.group ? std::to_string(row.count) : std::string();
}

Money GetCommsBasic(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    return RowOf(claim, n, type).basic;
}

Money GetCommsGroupEnhancement(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    return RowOf(claim, n, type).groupEnhancement;
}

Money GetCommsEnhancement(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    return RowOf(claim, n, type).enhancement;
}

Money GetCommsTotal(const clsQX3Form& claim, std::int32_t n, std::int32_t type) {
    return RowOf(claim, n, type).total;
}

Money GetCommsGrandTotal(const clsQX3Form& claim) {
    Money sum;
    for (std::int32_t type = ctCalls; type <= ctLettersOut; ++type) {
        const CommsAccess& access = *AccessOf(type);
        // Rows 1 and 2 come from one RowGroups walk per type instead of two RowOf calls.
        for (auto& group : RowGroups(claim, access, 2))
            sum += PriceRow(claim, access, std::move(group)).total;
    }
    // Rounded once: two row totals of 10.005 add to 20.01, where rounding each first would give
    // 10.01 + 10.01 = 20.02.
    return sum.RoundToPence();
}

Money GetNetProfitCosts(const clsQX3Form& claim) {
    return (GetColumnsGrandTotal(claim) + GetCommsGrandTotal(claim)).RoundToPence();
}

} // namespace qx3
