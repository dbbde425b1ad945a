/*
 * Declares the enhancement record: a referenced item, so its table carries a UniqueID, with a name
 * and a rate both held as text; PropertyByName answers by-name reads from the table built in
 * Properties.
 */
#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// A named percentage uplift. Element `enhancement`, template `xmlQX3Enhancement`.
class clsQX3Enhancement : public clsQX3ReferencedItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3Enhancement";
    static constexpr const char* kTemplateElement = "enhancement";
    explicit clsQX3Enhancement(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(Name, "name")
    QX3_TEXT_PROPERTY(Rate, "rate")

    static const PropertyTable<clsQX3Enhancement>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
