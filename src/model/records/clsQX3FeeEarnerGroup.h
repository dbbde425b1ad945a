#pragma once
#include <memory>

#include "ItemCollection.h"
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

class clsQX3FeeEarner;

// A fee earner group: its reference and name, the rates its members' work is priced at, and
// the group's own enhancement. Element `feeearnergroup`, template `xmlQX3FeeEarnerGroup`.
class clsQX3FeeEarnerGroup : public clsQX3ReferencedItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3FeeEarnerGroup";
    static constexpr const char* kTemplateElement = "feeearnergroup";
    explicit clsQX3FeeEarnerGroup(XmlElement nNode = {});

    // The claim's fee earners whose GroupUniqueID is this group's UniqueID, in the order of the
    // claim's fee earner collection; always current.
    std::shared_ptr<ItemCollection<clsQX3FeeEarner>> FeeEarnersCollection() const;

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

    // The members' counts, always current; 0 for a group without members.
    std::int32_t Calls() const;
    std::int32_t LettersIn() const;
    std::int32_t LettersOut() const;

    static const PropertyTable<clsQX3FeeEarnerGroup>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
