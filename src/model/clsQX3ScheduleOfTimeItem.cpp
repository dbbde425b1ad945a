/*
 * Builds a schedule of time item from its template resource and lists, for PropertyByName, each
 * readable name with its getter.
 */
#include "clsQX3ScheduleOfTimeItem.h"

#include "RecordTemplate.h"

namespace qx3 {

// The given node, empty by default, goes to the list item base along with the loaded template.
clsQX3ScheduleOfTimeItem::clsQX3ScheduleOfTimeItem(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3ScheduleOfTimeItem>("xmlQX3ScheduleOfTimeItem",
                                                                      "scheduleoftimeitem"),
                     std::move(nNode)) {}

const PropertyTable<clsQX3ScheduleOfTimeItem>& clsQX3ScheduleOfTimeItem::Properties() {
    using T = clsQX3ScheduleOfTimeItem;
    // SOTItemNumber is read from the in-memory member, not the XML, so by-name reads give 0 until
    // the collection rebuild sets it.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"SOTItemNumber", &T::SOTItemNumber},
        {"FeeEarnerUniqueID", &T::FeeEarnerUniqueID},
        {"dDate", &T::dDate},
        {"Code", &T::Code},
        {"Description", &T::Description},
        {"TTime", &T::TTime},
        {"Advocacy", &T::Advocacy},
        {"Counsel", &T::Counsel},
        {"Travel", &T::Travel},
        {"Waiting", &T::Waiting},
        {"UseHourlyRate", &T::UseHourlyRate},
        {"IncludeInEnhancements", &T::IncludeInEnhancements},
        {"EnhancementUniqueID", &T::EnhancementUniqueID},
    };
    return table;
}

} // namespace qx3
