#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// One hearing claimed under the Family Advocacy Scheme. Element `fasitem`, template
// `xmlQX3FASItem`.
class clsQX3FASItem : public clsQX3ListItem {
public:
    explicit clsQX3FASItem(XmlElement nNode = {});

    std::string dDate() const { return GetText("ddate"); }
    void SetdDate(std::string_view sVal) { SetText("ddate", sVal); }
    std::string LevelOfCourt() const { return GetText("levelofcourt"); }
    void SetLevelOfCourt(std::string_view sVal) { SetText("levelofcourt", sVal); }
    std::string FDR() const { return GetText("fdr"); }
    void SetFDR(std::string_view sVal) { SetText("fdr", sVal); }
    std::int32_t ActualTimeSpent() const { return GetCount("actualtimespent"); }
    void SetActualTimeSpent(std::int32_t lVal) { SetCount("actualtimespent", lVal); }
    std::int32_t HearingUnits() const { return GetCount("hearingunits"); }
    void SetHearingUnits(std::int32_t lVal) { SetCount("hearingunits", lVal); }
    std::string RateForUnits() const { return GetText("rateforunits"); }
    void SetRateForUnits(std::string_view sVal) { SetText("rateforunits", sVal); }
    std::string BoltOnClaimed() const { return GetText("boltonclaimed"); }
    void SetBoltOnClaimed(std::string_view sVal) { SetText("boltonclaimed", sVal); }
    std::string BoltOnDescription() const { return GetText("boltondescription"); }
    void SetBoltOnDescription(std::string_view sVal) { SetText("boltondescription", sVal); }
    std::string CourtBundlePayment() const { return GetText("courtbundlepayment"); }
    void SetCourtBundlePayment(std::string_view sVal) { SetText("courtbundlepayment", sVal); }
    std::string SettlementFee() const { return GetText("settlementfee"); }
    void SetSettlementFee(std::string_view sVal) { SetText("settlementfee", sVal); }
    std::string ExceptionalTravel() const { return GetText("exceptionaltravel"); }
    void SetExceptionalTravel(std::string_view sVal) { SetText("exceptionaltravel", sVal); }
    std::string ExceptionalTravelDistance() const { return GetText("exceptionaltraveldistance"); }
    void SetExceptionalTravelDistance(std::string_view sVal) {
        SetText("exceptionaltraveldistance", sVal);
    }
    std::string ExceptionalTravelReason() const { return GetText("exceptionaltravelreason"); }
    void SetExceptionalTravelReason(std::string_view sVal) {
        SetText("exceptionaltravelreason", sVal);
    }
    std::string VATForFAS() const { return GetText("vatforfas"); }
    void SetVATForFAS(std::string_view sVal) { SetText("vatforfas", sVal); }

    static const PropertyTable<clsQX3FASItem>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
