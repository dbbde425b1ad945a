/*
 * Joint instruction item over a `jointinstruction` XML element; each accessor pair reads or writes
 * one named child through the record base's text helpers, and PropertyByName looks names up in the
 * static Properties table.
 */
#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// An expert instructed jointly with another party. Element `jointinstruction`, template
// `xmlQX3JointInstruction`.
class clsQX3JointInstruction : public clsQX3ListItem {
public:
    explicit clsQX3JointInstruction(XmlElement nNode = {});

    // Every field on this item is text; it has no flags or counts.
    std::string ExpertType() const { return GetText("experttype"); }
    void SetExpertType(std::string_view sVal) { SetText("experttype", sVal); }
    std::string PartyName() const { return GetText("partyname"); }
    void SetPartyName(std::string_view sVal) { SetText("partyname", sVal); }
    std::string Solicitor() const { return GetText("solicitor"); }
    void SetSolicitor(std::string_view sVal) { SetText("solicitor", sVal); }
    std::string CertificateReference() const { return GetText("certificatereference"); }
    void SetCertificateReference(std::string_view sVal) { SetText("certificatereference", sVal); }
    // Stored as text, so reading it as a number, and any check of its range, falls to the caller.
    std::string PercentApportioned() const { return GetText("percentapportioned"); }
    void SetPercentApportioned(std::string_view sVal) { SetText("percentapportioned", sVal); }

    static const PropertyTable<clsQX3JointInstruction>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
