/*
 * Builds replacement items on the replacement template and gives PropertyByName a table from each
 * property's name to its reader.
 */
#include "clsQX3Replacement.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3Replacement::clsQX3Replacement(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3Replacement>(),
                     std::move(nNode)) {}

const PropertyTable<clsQX3Replacement>& clsQX3Replacement::Properties() {
    using T = clsQX3Replacement;
    // Made once, on first call, and shared by every replacement.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"InputText", &T::InputText},
        {"OutputText", &T::OutputText},
    };
    return table;
}

} // namespace qx3
