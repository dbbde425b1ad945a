/*
 * Enhancement item over an `enhancement` element, which other items name by its unique id;
 * accessors read and write child text through the record base.
 */
#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// A named percentage uplift. Element `enhancement`, template `xmlQX3Enhancement`.
class clsQX3Enhancement : public clsQX3ReferencedItem {
public:
    explicit clsQX3Enhancement(XmlElement nNode = {});

    std::string Name() const { return GetText("name"); }
    void SetName(std::string_view sVal) { SetText("name", sVal); }
    // A percentage kept as text; communications costing passes it as is to PercentageCalculate.
    std::string Rate() const { return GetText("rate"); }
    void SetRate(std::string_view sVal) { SetText("rate", sVal); }

    static const PropertyTable<clsQX3Enhancement>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
