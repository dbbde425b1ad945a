#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// A fee earner group: its reference and name, the rates its members' work is priced at, and
// the group's own enhancement. Element `feeearnergroup`, template `xmlQX3FeeEarnerGroup`.
class clsQX3FeeEarnerGroup : public clsQX3ReferencedItem {
public:
    explicit clsQX3FeeEarnerGroup(XmlElement nNode = {});

    std::string Reference() const { return GetText("reference"); }
    void SetReference(std::string_view sVal) { SetText("reference", sVal); }
    std::string Name() const { return GetText("name"); }
    void SetName(std::string_view sVal) { SetText("name", sVal); }
    bool Enhance() const { return GetFlag("enhance"); }
    void SetEnhance(bool bVal) { SetFlag("enhance", bVal); }
    std::string EnhancementRate() const { return GetText("enhancementrate"); }
    void SetEnhancementRate(std::string_view sVal) { SetText("enhancementrate", sVal); }
    bool EnhanceComms() const { return GetFlag("enhancecomms"); }
    void SetEnhanceComms(bool bVal) { SetFlag("enhancecomms", bVal); }
    std::string HourlyRate() const { return GetText("hourlyrate"); }
    void SetHourlyRate(std::string_view sVal) { SetText("hourlyrate", sVal); }
    std::string CallsRate() const { return GetText("callsrate"); }
    void SetCallsRate(std::string_view sVal) { SetText("callsrate", sVal); }
    std::string LettersInRate() const { return GetText("lettersinrate"); }
    void SetLettersInRate(std::string_view sVal) { SetText("lettersinrate", sVal); }
    std::string LettersOutRate() const { return GetText("lettersoutrate"); }
    void SetLettersOutRate(std::string_view sVal) { SetText("lettersoutrate", sVal); }
    std::string AdvocacyRate() const { return GetText("advocacyrate"); }
    void SetAdvocacyRate(std::string_view sVal) { SetText("advocacyrate", sVal); }
    std::string CounselRate() const { return GetText("counselrate"); }
    void SetCounselRate(std::string_view sVal) { SetText("counselrate", sVal); }
    std::string TravelAndWaitingRate() const { return GetText("travelandwaitingrate"); }
    void SetTravelAndWaitingRate(std::string_view sVal) { SetText("travelandwaitingrate", sVal); }

    static const PropertyTable<clsQX3FeeEarnerGroup>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
