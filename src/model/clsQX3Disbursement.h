/*
 * Disbursement item over a `disbursement` XML element; every accessor reads or writes one named
 * child through the record base, so the element holds all of the item's state, and PropertyByName
 * answers by name from the static Properties table.
 */
#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// An outlay claimed on the bill; a counsel's fee names the counsel item it was paid to. Element
// `disbursement`, template `xmlQX3Disbursement`.
class clsQX3Disbursement : public clsQX3ListItem {
public:
    explicit clsQX3Disbursement(XmlElement nNode = {});

    bool Counsel() const { return GetFlag("counsel"); }
    void SetCounsel(bool bVal) { SetFlag("counsel", bVal); }
    // Links to a counsel item by its unique id text; it has meaning when Counsel is set.
    std::string CounselUniqueID() const { return GetText("counseluniqueid"); }
    void SetCounselUniqueID(std::string_view sVal) { SetText("counseluniqueid", sVal); }
    std::string DateOfWork() const { return GetText("dateofwork"); }
    void SetDateOfWork(std::string_view sVal) { SetText("dateofwork", sVal); }
    std::string Description() const { return GetText("description"); }
    void SetDescription(std::string_view sVal) { SetText("description", sVal); }
    // Amount and VAT are kept as raw text, so any parsing is left to the caller.
    std::string Amount() const { return GetText("amount"); }
    void SetAmount(std::string_view sVal) { SetText("amount", sVal); }
    std::string VAT() const { return GetText("vat"); }
    void SetVAT(std::string_view sVal) { SetText("vat", sVal); }

    static const PropertyTable<clsQX3Disbursement>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
