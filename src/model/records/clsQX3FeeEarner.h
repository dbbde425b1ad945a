#pragma once
#include <memory>

#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

class clsQX3FeeEarnerGroup;

// A fee earner: initials, the unique id of the group, and the counts of calls and letters for
// the whole claim. Element `feeearner`, template `xmlQX3FeeEarner`.
class clsQX3FeeEarner : public clsQX3ReferencedItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3FeeEarner";
    static constexpr const char* kTemplateElement = "feeearner";
    explicit clsQX3FeeEarner(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(Reference, "reference")
    QX3_TEXT_PROPERTY(GroupUniqueID, "groupuniqueid")
    // The claim's group whose UniqueID equals GroupUniqueID; nothing when no group has it.
    std::shared_ptr<clsQX3FeeEarnerGroup> Group() const;
    // That group's Reference; "" when there is no group.
    std::string GroupReference() const;
    QX3_COUNT_PROPERTY(Calls, "calls")
    QX3_COUNT_PROPERTY(LettersIn, "lettersin")
    QX3_COUNT_PROPERTY(LettersOut, "lettersout")

    static const PropertyTable<clsQX3FeeEarner>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
