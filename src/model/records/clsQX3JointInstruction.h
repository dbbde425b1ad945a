/*
 * Declares the joint-instruction list item: five text properties, each stored in a child element,
 * plus the Index and OrderID it takes from its base. The template resource and element names tell
 * the item which template to start from or complete from, and PropertyByName reads through the
 * shared table.
 */
#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// An expert instructed jointly with another party. Element `jointinstruction`, template
// `xmlQX3JointInstruction`.
class clsQX3JointInstruction : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3JointInstruction";
    static constexpr const char* kTemplateElement = "jointinstruction";
    // The default empty handle makes a new item that carries every template default in a document
    // of its own; a given element is wrapped and completed from the template instead.
    explicit clsQX3JointInstruction(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(ExpertType, "experttype")
    QX3_TEXT_PROPERTY(PartyName, "partyname")
    QX3_TEXT_PROPERTY(Solicitor, "solicitor")
    QX3_TEXT_PROPERTY(CertificateReference, "certificatereference")
    QX3_TEXT_PROPERTY(PercentApportioned, "percentapportioned")

    static const PropertyTable<clsQX3JointInstruction>& Properties();
    // A name outside the table gives nothing instead of an error.
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
