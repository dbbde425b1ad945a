#include "clsQX3FeeEarnerGroup.h"

#include "Decimal.h"
#include "RecordTemplate.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

std::int32_t SumOfMembers(const clsQX3FeeEarnerGroup& group,
                          std::int32_t (clsQX3FeeEarner::*count)() const) {
    std::int64_t sum = 0;
    const auto members = group.FeeEarnersCollection();
    for (const auto& member : *members)
        sum += ((*member).*count)();
    // Real counts stay far below the range; a hand-edited file is clamped, not wrapped.
    return SaturateToInt32(sum);
}

} // namespace

clsQX3FeeEarnerGroup::clsQX3FeeEarnerGroup(XmlElement nNode)
    : clsQX3ReferencedItem(
          RecordTemplate::ItemOf<clsQX3FeeEarnerGroup>("xmlQX3FeeEarnerGroup", "feeearnergroup"),
          std::move(nNode)) {}

std::shared_ptr<ItemCollection<clsQX3FeeEarner>>
clsQX3FeeEarnerGroup::FeeEarnersCollection() const {
    auto members = std::make_shared<ItemCollection<clsQX3FeeEarner>>();
    if (const clsQX3Form* claim = Claim()) {
        const std::string id = UniqueID();
        for (const auto& feeEarner : *claim->FeeEarnersCollection())
            if (feeEarner->GroupUniqueID() == id)
                members->Append(feeEarner);
    }
    return members;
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
