#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// One text replacement of the preferences: a short input text and what it becomes.
// Element `replacement`, template `xmlQX3Replacement`.
class clsQX3Replacement : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3Replacement";
    static constexpr const char* kTemplateElement = "replacement";

    explicit clsQX3Replacement(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(InputText, "inputtext")
    QX3_TEXT_PROPERTY(OutputText, "outputtext")

    static const PropertyTable<clsQX3Replacement>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
