/*
 * Builds a Family Advocacy Scheme hearing item on its node and derives two values from its stored
 * texts: a sortable date serial and the net Total. Total prices the hearing units at the parsed
 * rate, then adds the bolt-on percentage of that base and three flat amounts. The by-name table
 * shows the total with two places.
 */
#include "clsQX3FASItem.h"

#include "DateParsing.h"
#include "RecordTemplate.h"
#include "TimeFormatting.h"

namespace qx3 {

clsQX3FASItem::clsQX3FASItem(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3FASItem>(),
                     std::move(nNode)) {}

std::string clsQX3FASItem::DDateSerial() const {
    return DateSerialText(dDate());
}

Money clsQX3FASItem::Total() const {
    // The rate with every digit it was written with, times the units, then to four places.
    Money base;
    if (const auto rate = ParseMoneyNumber(RateForUnits()))
        base = Money::FromUnits(rate->RoundHalfEven(std::int64_t{HearingUnits()} * Money::kScale));
    // The percentage applies to the base alone.
    const Money boltOn = PercentageCalculate(base, BoltOnClaimed());
    return base + boltOn + MoneyOrZero(CourtBundlePayment()) + MoneyOrZero(SettlementFee()) +
           MoneyOrZero(ExceptionalTravel());
}

const PropertyTable<clsQX3FASItem>& clsQX3FASItem::Properties() {
    using T = clsQX3FASItem;
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"dDate", &T::dDate},
        {"DDateSerial", &T::DDateSerial},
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
        {"Total", [](const T& i) { return i.Total().ToString(2); }},
    };
    return table;
}

} // namespace qx3
