/*
 * Each helper appends one item to the claim, sets its fields through the claim's setters and
 * returns its ItemPtr. Tests can then change it further or pass its unique id to the next helper:
 * a fee earner takes a group's id, and a time item takes a fee earner's id. Money is formatted as
 * text so expectations compare plain strings.
 */
#pragma once
// Small claims for the costing tests, built through the claim's own operations.
#include <string>

#include "Money.h"
#include "clsQX3Form.h"

namespace qx3::test {

// Money as two-decimal (or four-decimal) text, for readable expectations.
inline std::string Pounds(Money m) {
    // Two places round the value for display; a letters-in rate of 0.125 shows as "0.13".
    return m.ToString(2);
}
// Four places show amounts that later totals round, such as 11.0550.
inline std::string Places4(Money m) {
    return m.ToString(4);
}

// A group with these hourly, advocacy, counsel and travel-and-waiting rates.
inline ItemPtr<clsQX3FeeEarnerGroup> AddGroup(clsQX3Form& claim, const std::string& reference,
                                              const std::string& hourly = "0.00",
                                              const std::string& advocacy = "0.00",
                                              const std::string& counsel = "0.00",
                                              const std::string& travelAndWaiting = "0.00") {
    // Rates are stored as the given text, so a test can pass text that is not a number to see how
    // costing treats it.
    const auto group = claim.AddFeeEarnerGroup();
    group->SetReference(reference);
    group->SetHourlyRate(hourly);
    group->SetAdvocacyRate(advocacy);
    group->SetCounselRate(counsel);
    group->SetTravelAndWaitingRate(travelAndWaiting);
    return group;
}

inline ItemPtr<clsQX3FeeEarner> AddFeeEarner(clsQX3Form& claim, const std::string& reference,
                                             const std::string& groupUniqueID) {
    // groupUniqueID may be "", which gives a fee earner with no group.
    const auto feeEarner = claim.AddFeeEarner();
    feeEarner->SetReference(reference);
    feeEarner->SetGroupUniqueID(groupUniqueID);
    return feeEarner;
}

inline ItemPtr<clsQX3ScheduleOfTimeItem> AddTime(clsQX3Form& claim,
                                                 const std::string& feeEarnerUniqueID,
                                                 const std::string& time,
                                                 const std::string& code = "ACL") {
    // Time is text such as "01:00". With the default code, an item falls in the attendance column.
    const auto item = claim.AddScheduleOfTimeItem();
    item->SetFeeEarnerUniqueID(feeEarnerUniqueID);
    item->SetTTime(time);
    item->SetCode(code);
    return item;
}

inline ItemPtr<clsQX3Enhancement> AddEnhancement(clsQX3Form& claim, const std::string& rate) {
    // The rate is percentage text, such as "12.5" for 12.5%.
    const auto enhancement = claim.AddEnhancement();
    enhancement->SetRate(rate);
    return enhancement;
}

} // namespace qx3::test
