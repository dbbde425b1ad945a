/*
 * Builds a fee earner on its node and reaches its group through the owning claim. Group searches
 * the claim's groups by GroupUniqueID, GroupReference reads that group's Reference, and the
 * by-name table exposes both beside the stored counts.
 */
#include "clsQX3FeeEarner.h"

#include "RecordTemplate.h"
#include "clsQX3Form.h"

namespace qx3 {

clsQX3FeeEarner::clsQX3FeeEarner(XmlElement nNode)
    : clsQX3ReferencedItem(RecordTemplate::ItemOf<clsQX3FeeEarner>(),
                           std::move(nNode)) {}

std::shared_ptr<clsQX3FeeEarnerGroup> clsQX3FeeEarner::Group() const {
    const clsQX3Form* claim = OwnerClaim();
    // Without an owning claim there are no groups to search, so the result is null.
    return claim ? claim->FeeEarnerGroupByUniqueID(GroupUniqueID()) : nullptr;
}

std::string clsQX3FeeEarner::GroupReference() const {
    const auto group = Group();
    return group ? group->Reference() : std::string();
}

const PropertyTable<clsQX3FeeEarner>& clsQX3FeeEarner::Properties() {
    using T = clsQX3FeeEarner;
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"UniqueID", &T::UniqueID},
        {"Reference", &T::Reference},
        {"GroupUniqueID", &T::GroupUniqueID},
        {"GroupReference", &T::GroupReference},
        {"Calls", &T::Calls},
        {"LettersIn", &T::LettersIn},
        {"LettersOut", &T::LettersOut},
    };
    return table;
}

} // namespace qx3
