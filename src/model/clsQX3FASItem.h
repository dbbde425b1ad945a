/*
 * Scheme hearing item over a `fasitem` XML element; each property line names an accessor and the
 * child element it is stored in, and PropertyByName serves reads through the Properties table
 * defined alongside.
 */
#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// One hearing claimed under the Family Advocacy Scheme. Element `fasitem`, template
// `xmlQX3FASItem`.
class clsQX3FASItem : public clsQX3ListItem {
public:
    explicit clsQX3FASItem(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(dDate, "ddate")
    QX3_TEXT_PROPERTY(LevelOfCourt, "levelofcourt")
    QX3_TEXT_PROPERTY(FDR, "fdr")
    QX3_COUNT_PROPERTY(ActualTimeSpent, "actualtimespent")
    QX3_COUNT_PROPERTY(HearingUnits, "hearingunits")
    QX3_TEXT_PROPERTY(RateForUnits, "rateforunits")
    QX3_TEXT_PROPERTY(BoltOnClaimed, "boltonclaimed")
    QX3_TEXT_PROPERTY(BoltOnDescription, "boltondescription")
    QX3_TEXT_PROPERTY(CourtBundlePayment, "courtbundlepayment")
    QX3_TEXT_PROPERTY(SettlementFee, "settlementfee")
    QX3_TEXT_PROPERTY(ExceptionalTravel, "exceptionaltravel")
    QX3_TEXT_PROPERTY(ExceptionalTravelDistance, "exceptionaltraveldistance")
    QX3_TEXT_PROPERTY(ExceptionalTravelReason, "exceptionaltravelreason")
    QX3_TEXT_PROPERTY(VATForFAS, "vatforfas")

    static const PropertyTable<clsQX3FASItem>& Properties();
    // Only names listed in Properties are readable by name, so adding a property needs a table
    // entry too.
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
