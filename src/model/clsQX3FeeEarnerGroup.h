#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// A fee earner group: its reference and name, the rates its members' work is priced at, and
// the group's own enhancement. Element `feeearnergroup`, template `xmlQX3FeeEarnerGroup`.
class clsQX3FeeEarnerGroup : public clsQX3ReferencedItem {
public:
    explicit clsQX3FeeEarnerGroup(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(Reference, "reference")
    QX3_TEXT_PROPERTY(Name, "name")
    QX3_FLAG_PROPERTY(Enhance, "enhance")
    QX3_TEXT_PROPERTY(EnhancementRate, "enhancementrate")
    QX3_FLAG_PROPERTY(EnhanceComms, "enhancecomms")
    QX3_TEXT_PROPERTY(HourlyRate, "hourlyrate")
    QX3_TEXT_PROPERTY(CallsRate, "callsrate")
    QX3_TEXT_PROPERTY(LettersInRate, "lettersinrate")
    QX3_TEXT_PROPERTY(LettersOutRate, "lettersoutrate")
    QX3_TEXT_PROPERTY(AdvocacyRate, "advocacyrate")
    QX3_TEXT_PROPERTY(CounselRate, "counselrate")
    QX3_TEXT_PROPERTY(TravelAndWaitingRate, "travelandwaitingrate")

    static const PropertyTable<clsQX3FeeEarnerGroup>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
