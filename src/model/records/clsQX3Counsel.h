/*
 * Declares the counsel record, a referenced item with a name, an account number and a VAT flag;
 * each property macro pairs a getter with a lower-case key, and by-name reads go through the
 * static table.
 */
#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// A counsel instructed in the case. Element `counsel`, template `xmlQX3Counsel`.
class clsQX3Counsel : public clsQX3ReferencedItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3Counsel";
    static constexpr const char* kTemplateElement = "counsel";
    explicit clsQX3Counsel(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(Name, "name")
    QX3_TEXT_PROPERTY(AccountNumber, "accountnumber")
    QX3_FLAG_PROPERTY(VAT, "vat")

    static const PropertyTable<clsQX3Counsel>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
