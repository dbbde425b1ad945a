/*
 * Counsel item over a `counsel` XML element: each accessor reads or writes one child element
 * through the record base's text and flag helpers, and PropertyByName looks the name up in the
 * shared static Properties table.
 */
#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// A counsel instructed in the case. Element `counsel`, template `xmlQX3Counsel`.
class clsQX3Counsel : public clsQX3ReferencedItem {
public:
    explicit clsQX3Counsel(XmlElement nNode = {});

    std::string Name() const { return GetText("name"); }
    void SetName(std::string_view sVal) { SetText("name", sVal); }
    std::string AccountNumber() const { return GetText("accountnumber"); }
    void SetAccountNumber(std::string_view sVal) { SetText("accountnumber", sVal); }
    // Kept as a yes/no flag through GetFlag, not as text.
    bool VAT() const { return GetFlag("vat"); }
    void SetVAT(bool bVal) { SetFlag("vat", bVal); }

    static const PropertyTable<clsQX3Counsel>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
