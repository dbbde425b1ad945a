#pragma once
#include "Money.h"
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// One hearing claimed under the Family Advocacy Scheme, and its net total. Element `fasitem`,
// template `xmlQX3FASItem`. An amount that is empty or not a number counts as 0.
class clsQX3FASItem : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3FASItem";
    static constexpr const char* kTemplateElement = "fasitem";
    explicit clsQX3FASItem(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(dDate, "ddate")
    // The date as yyyymmdd, a sort key; a text that is not a date comes back unchanged.
    std::string DDateSerial() const;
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
    // Units at the rate, the bolt-on per cent of that, the bundle payment, the settlement fee and
    // the exceptional travel; four places, not rounded to pence.
    Money Total() const;

    static const PropertyTable<clsQX3FASItem>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
