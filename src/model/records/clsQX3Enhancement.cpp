/*
 * Builds an enhancement record on its node and, on the first call, the table mapping Index,
 * OrderID, UniqueID, Name and Rate to their getters.
 */
#include "clsQX3Enhancement.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3Enhancement::clsQX3Enhancement(XmlElement nNode)
    : clsQX3ReferencedItem(
          RecordTemplate::ItemOf<clsQX3Enhancement>(),
          std::move(nNode)) {}

const PropertyTable<clsQX3Enhancement>& clsQX3Enhancement::Properties() {
    using T = clsQX3Enhancement;
    static const PropertyTable<T> table{
        {"Index", &T::Index}, {"OrderID", &T::OrderID}, {"UniqueID", &T::UniqueID},
        {"Name", &T::Name},   {"Rate", &T::Rate},
    };
    return table;
}

} // namespace qx3
