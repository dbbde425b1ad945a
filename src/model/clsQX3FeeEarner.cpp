/*
 * Builds a fee earner item from its template resource and maps property names to its getters for
 * PropertyByName.
 */
#include "clsQX3FeeEarner.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3FeeEarner::clsQX3FeeEarner(XmlElement nNode)
    : clsQX3ReferencedItem(RecordTemplate::ItemOf<clsQX3FeeEarner>("xmlQX3FeeEarner", "feeearner"),
                           std::move(nNode)) {}

const PropertyTable<clsQX3FeeEarner>& clsQX3FeeEarner::Properties() {
    using T = clsQX3FeeEarner;
    // Built once on first call; Index, OrderID and UniqueID are not declared by this class, so
    // they come from its bases.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"UniqueID", &T::UniqueID},
        {"Reference", &T::Reference},
        {"GroupUniqueID", &T::GroupUniqueID},
        {"Calls", &T::Calls},
        {"LettersIn", &T::LettersIn},
        {"LettersOut", &T::LettersOut},
    };
    return table;
}

} // namespace qx3
