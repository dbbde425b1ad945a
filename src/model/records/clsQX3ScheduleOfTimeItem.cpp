/*
 * Prices one schedule-of-time entry and exposes its fields by name. The rate and the enhancement
 * per cent are found through the owner claim: the fee earner by its id, then that fee earner's
 * group, then the chosen enhancement, and any missing link gives an empty value or zero. Claim()
 * multiplies time by rate, adds the enhancement rounded half to even, and rounds the sum to pence.
 * The property table maps each name to an accessor and turns the computed amounts into text.
 */
#include "clsQX3ScheduleOfTimeItem.h"

#include "DateParsing.h"
#include "RecordTemplate.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

// A percentage as plain decimal text, no trailing zeros: 12.5, 65.
std::string PlainDecimal(Money value) {
    // Four places, then trailing zeros are cut back to the point: 12.5 gives "12.5000" and then
    // "12.5", and 0 gives "0.0000" and then "0.", because the point stops the loop.
    std::string text = value.ToString(4);
    while (text.back() == '0')
        text.pop_back();
    // The point is dropped only when no digits follow it, so "65." becomes "65".
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Amounts are shown with exactly two places, as the preview prints them.
std::string Pence(Money value) {
    return value.ToString(2);
}

} // namespace

clsQX3ScheduleOfTimeItem::clsQX3ScheduleOfTimeItem(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3ScheduleOfTimeItem>(),
                     std::move(nNode)) {}

std::int32_t clsQX3ScheduleOfTimeItem::SOTItemNumber() const {
    // The collection is asked for only because building it numbers the items; its result is thrown
    // away. Without an owner claim, the last number set, or 0, comes back.
    if (const clsQX3Form* claim = OwnerClaim())
        claim->ScheduleOfTimeItemsForExportCollection();
    return m_sotItemNumber;
}

std::shared_ptr<clsQX3FeeEarner> clsQX3ScheduleOfTimeItem::FeeEarner() const {
    const clsQX3Form* claim = OwnerClaim();
    // Without an owner claim there is no fee earner, so every lookup built on this one yields
    // empty or zero.
    return claim ? claim->FeeEarnerByUniqueID(FeeEarnerUniqueID()) : nullptr;
}

std::string clsQX3ScheduleOfTimeItem::FeeEarnerReference() const {
    const auto feeEarner = FeeEarner();
    return feeEarner ? feeEarner->Reference() : std::string();
}

std::shared_ptr<clsQX3FeeEarnerGroup> clsQX3ScheduleOfTimeItem::FeeEarnerGroup() const {
    const auto feeEarner = FeeEarner();
    return feeEarner ? feeEarner->Group() : nullptr;
}

std::string clsQX3ScheduleOfTimeItem::DDateSerial() const {
    return DateSerialText(dDate());
}

std::int32_t clsQX3ScheduleOfTimeItem::TimeColumn() const {
    // The order decides: an item flagged both travel and waiting goes in the travel column, and
    // either flag beats the code.
    if (Travel())
        return tcTravel;
    if (Waiting())
        return tcWaiting;
    const std::string code = Code();
    // An empty code reads as '\0' and lands in attendance. The test is case-sensitive, so "d..."
    // is attendance and "D..." is documents.
    const char first = code.empty() ? '\0' : code.front();
    if (first == 'D' || first == 'R' || first == 'O')
        return tcDocuments;
    if (first == 'H')
        return tcHearing;
    return tcAttendance;
}

Money clsQX3ScheduleOfTimeItem::RateIn(const clsQX3FeeEarnerGroup* group) const {
    if (!group)
        return {};
    // In order of priority: the hourly rate forced, travel or waiting, counsel, advocacy, and
    // else the hourly rate.
    if (UseHourlyRate())
        return MoneyOrZero(group->HourlyRate());
    if (Travel() || Waiting())
        return MoneyOrZero(group->TravelAndWaitingRate());
    if (Counsel())
        return MoneyOrZero(group->CounselRate());
    if (Advocacy())
        return MoneyOrZero(group->AdvocacyRate());
    return MoneyOrZero(group->HourlyRate());
}

Money clsQX3ScheduleOfTimeItem::PercentageIn(const clsQX3FeeEarnerGroup* group) const {
    // The two parts add independently: a group enhancing at 50 and a chosen enhancement of 15 give
    // 65. A flagged item whose enhancement id is not found adds nothing.
    Money percentage;
    if (group && group->Enhance())
        percentage += MoneyOrZero(group->EnhancementRate());
    if (IncludeInEnhancements())
        if (const clsQX3Form* claim = OwnerClaim())
            if (const auto enhancement = claim->EnhancementByUniqueID(EnhancementUniqueID()))
                percentage += MoneyOrZero(enhancement->Rate());
    return percentage;
}

Money clsQX3ScheduleOfTimeItem::Rate() const {
    // Rate and TotalEnhancementPercentage each look up the group for themselves.
    return RateIn(FeeEarnerGroup().get());
}

Money clsQX3ScheduleOfTimeItem::BasicClaim() const {
    return TimeToMoney(TTime(), Rate());
}

Money clsQX3ScheduleOfTimeItem::TotalEnhancementPercentage() const {
    return PercentageIn(FeeEarnerGroup().get());
}

Money clsQX3ScheduleOfTimeItem::Claim() const {
    // The group is fetched once and passed to both the rate and the percentage, so both come from
    // the same group.
    const auto group = FeeEarnerGroup();
    const Money basic = TimeToMoney(TTime(), RateIn(group.get()));
    // The enhancement of the basic claim in pence: basic / 100 × per cent, to four places with
    // halves to even, as PercentageCalculate gives it for the per cent written out.
    const Money enhancement =
        basic.MulDivHalfEven(PercentageIn(group.get()).Units(), 100 * Money::kScale);
    // Pence rounding is applied once, to the sum, so sub-penny parts of the enhancement carry into
    // the total rather than being dropped early.
    return (basic + enhancement).RoundToPence();
}

const PropertyTable<clsQX3ScheduleOfTimeItem>& clsQX3ScheduleOfTimeItem::Properties() {
    using T = clsQX3ScheduleOfTimeItem;
    // The table is built on the first call and shared after that. Computed entries call their
    // member afresh on each read.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"SOTItemNumber", &T::SOTItemNumber},
        {"FeeEarnerUniqueID", &T::FeeEarnerUniqueID},
        {"FeeEarnerReference", &T::FeeEarnerReference},
        {"dDate", &T::dDate},
        {"DDateSerial", &T::DDateSerial},
        {"Code", &T::Code},
        {"Description", &T::Description},
        {"TTime", &T::TTime},
        {"Advocacy", &T::Advocacy},
        {"Counsel", &T::Counsel},
        {"Travel", &T::Travel},
        {"Waiting", &T::Waiting},
        {"UseHourlyRate", &T::UseHourlyRate},
        {"IncludeInEnhancements", &T::IncludeInEnhancements},
        {"EnhancementUniqueID", &T::EnhancementUniqueID},
        {"FeeEarnerInitials", &T::FeeEarnerInitials},
        {"TimeColumn", &T::TimeColumn},
        // Amounts as the preview shows them; the per cent as plain decimal text.
        {"Rate", [](const T& i) { return Pence(i.Rate()); }},
        {"BasicClaim", [](const T& i) { return Pence(i.BasicClaim()); }},
        {"TotalEnhancementPercentage",
         [](const T& i) { return PlainDecimal(i.TotalEnhancementPercentage()); }},
        {"Claim", [](const T& i) { return Pence(i.Claim()); }},
    };
    return table;
}

} // namespace qx3
