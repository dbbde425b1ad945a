/*
 * Builds rate set items on the rate set template and gives PropertyByName a table from each
 * property's name to its reader.
 */
#include "clsQX3RateSet.h"

#include "RecordTemplate.h"

namespace qx3 {

// The template is handed to clsQX3ListItem together with the element, whether or not one is given.
clsQX3RateSet::clsQX3RateSet(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3RateSet>(),
                     std::move(nNode)) {}

const PropertyTable<clsQX3RateSet>& clsQX3RateSet::Properties() {
    using T = clsQX3RateSet;
    // A function-local static: made once, on first call, and shared by every rate set.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"Name", &T::Name},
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
