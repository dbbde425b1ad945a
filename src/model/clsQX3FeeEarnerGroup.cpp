/*
 * Builds a fee earner group item from its template resource and lists, for PropertyByName, each
 * name with the getter that reads it.
 */
#include "clsQX3FeeEarnerGroup.h"

#include "RecordTemplate.h"

namespace qx3 {

// The group is a referenced item, so fee earners can name it by its unique id.
clsQX3FeeEarnerGroup::clsQX3FeeEarnerGroup(XmlElement nNode)
    : clsQX3ReferencedItem(
          RecordTemplate::ItemOf<clsQX3FeeEarnerGroup>("xmlQX3FeeEarnerGroup", "feeearnergroup"),
          std::move(nNode)) {}

const PropertyTable<clsQX3FeeEarnerGroup>& clsQX3FeeEarnerGroup::Properties() {
    using T = clsQX3FeeEarnerGroup;
    // Built once on first call and shared by every group; a getter missing here cannot be read by
    // name.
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
    };
    return table;
}

} // namespace qx3
