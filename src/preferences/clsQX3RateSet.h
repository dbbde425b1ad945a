#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// A named set of the seven fee earner group rates, kept in the preferences so a group can take
// them in one step. The rates are money texts as the amount boxes give them; nothing here reads
// them as numbers. Element `rateset`, template `xmlQX3RateSet`.
class clsQX3RateSet : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3RateSet";
    static constexpr const char* kTemplateElement = "rateset";

    explicit clsQX3RateSet(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(Name, "name")
    QX3_TEXT_PROPERTY(HourlyRate, "hourlyrate")
    QX3_TEXT_PROPERTY(CallsRate, "callsrate")
    QX3_TEXT_PROPERTY(LettersInRate, "lettersinrate")
    QX3_TEXT_PROPERTY(LettersOutRate, "lettersoutrate")
    QX3_TEXT_PROPERTY(AdvocacyRate, "advocacyrate")
    QX3_TEXT_PROPERTY(CounselRate, "counselrate")
    QX3_TEXT_PROPERTY(TravelAndWaitingRate, "travelandwaitingrate")

    static const PropertyTable<clsQX3RateSet>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
