/*
 * Builds a scheme hearing item from its own template resource and lists the property names that
 * PropertyByName can answer.
 */
#include "clsQX3FASItem.h"

#include "RecordTemplate.h"

namespace qx3 {

// ItemOf takes the template resource name and the element name; the given node, empty by default,
// is passed on to the list item base.
clsQX3FASItem::clsQX3FASItem(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3FASItem>("xmlQX3FASItem", "fasitem"),
                     std::move(nNode)) {}

const PropertyTable<clsQX3FASItem>& clsQX3FASItem::Properties() {
    using T = clsQX3FASItem;
    // Built once on first call; Index and OrderID are not declared by this class, so they come
    // from its base.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"dDate", &T::dDate},
        {"LevelOfCourt", &T::LevelOfCourt},
        {"FDR", &T::FDR},
        {"ActualTimeSpent", &T::ActualTimeSpent},
        {"HearingUnits", &T::HearingUnits},
        {"RateForUnits", &T::RateForUnits},
        {"BoltOnClaimed", &T::BoltOnClaimed},
        {"BoltOnDescription", &T::BoltOnDescription},
        {"CourtBundlePayment", &T::CourtBundlePayment},
        {"SettlementFee", &T::SettlementFee},
        {"ExceptionalTravel", &T::ExceptionalTravel},
        {"ExceptionalTravelDistance", &T::ExceptionalTravelDistance},
        {"ExceptionalTravelReason", &T::ExceptionalTravelReason},
        {"VATForFAS", &T::VATForFAS},
    };
    return table;
}

} // namespace qx3
