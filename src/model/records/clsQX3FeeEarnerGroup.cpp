#include "clsQX3FeeEarnerGroup.h"

#include "Decimal.h"
#include "RecordTemplate.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

std::int32_t SumOfMembers(const clsQX3FeeEarnerGroup& group,
                          std::int32_t (clsQX3FeeEarner::*count)() const) {
    const clsQX3Form* claim = group.OwnerClaim();
    if (!claim)
        return 0;
    std::int64_t sum = 0;
    // The claim's index of members: every group's sum together reads each fee earner once.
    for (const auto& member : *claim->FeeEarnersOfGroup(group.UniqueID()))
        sum += ((*member).*count)();
    // Real counts stay far below the range; a hand-edited file is clamped, not wrapped.
    return SaturateToInt32(sum);
}

} // namespace

clsQX3FeeEarnerGroup::clsQX3FeeEarnerGroup(XmlElement nNode)
    : clsQX3ReferencedItem(RecordTemplate::ItemOf<clsQX3FeeEarnerGroup>(), std::move(nNode)) {}

std::shared_ptr<ItemCollection<clsQX3FeeEarner>>
clsQX3FeeEarnerGroup::FeeEarnersCollection() const {
    const clsQX3Form* claim = OwnerClaim();
    if (!claim)
        return std::make_shared<ItemCollection<clsQX3FeeEarner>>();
    // A copy the caller may keep: the claim's index is rebuilt as the claim changes.
    return std::make_shared<ItemCollection<clsQX3FeeEarner>>(
        *claim->FeeEarnersOfGroup(UniqueID()));
}

std::int32_t clsQX3FeeEarnerGroup::Calls() const {
    return SumOfMembers(*this, &clsQX3FeeEarner::Calls);
}
std::int32_t clsQX3FeeEarnerGroup::LettersIn() const {
    return SumOfMembers(*this, &clsQX3FeeEarner::LettersIn);
}
std::int32_t clsQX3FeeEarnerGroup::LettersOut() const {
    return SumOfMembers(*this, &clsQX3FeeEarner::LettersOut);
}

const PropertyTable<clsQX3FeeEarnerGroup>& clsQX3FeeEarnerGroup::Properties() {
    using T = clsQX3FeeEarnerGroup;
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"UniqueID", &T::UniqueID},
        {"Reference", &T::Reference},
        {"Name", &T::Name},
        {"Enhance", &T::Enhance},
        {"EnhancementRate", &T::EnhancementRate},
        {"EnhanceComms", &T::EnhanceComms},
        {"HourlyRate", &T::HourlyRate},
        {"CallsRate", &T::CallsRate},
        {"LettersInRate", &T::LettersInRate},
        {"LettersOutRate", &T::LettersOutRate},
        {"AdvocacyRate", &T::AdvocacyRate},
        {"CounselRate", &T::CounselRate},
        {"TravelAndWaitingRate", &T::TravelAndWaitingRate},
        {"Calls", &T::Calls},
        {"LettersIn", &T::LettersIn},
        {"LettersOut", &T::LettersOut},
    };
    return table;
}

} // namespace qx3
