/*
 * Builds a counsel record on its XML node with the template for this type, and builds once the
 * shared table that maps property names to its inherited and own getters.
 */
#include "clsQX3Counsel.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3Counsel::clsQX3Counsel(XmlElement nNode)
    : clsQX3ReferencedItem(RecordTemplate::ItemOf<clsQX3Counsel>(),
                           std::move(nNode)) {}

const PropertyTable<clsQX3Counsel>& clsQX3Counsel::Properties() {
    using T = clsQX3Counsel;
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"UniqueID", &T::UniqueID},
        {"Name", &T::Name},
        {"AccountNumber", &T::AccountNumber},
        {"VAT", &T::VAT},
    };
    return table;
}

} // namespace qx3
