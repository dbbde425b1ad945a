#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// An outlay claimed on the bill; a counsel's fee names the counsel item it was paid to. Element
// `disbursement`, template `xmlQX3Disbursement`.
class clsQX3Disbursement : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3Disbursement";
    static constexpr const char* kTemplateElement = "disbursement";
    explicit clsQX3Disbursement(XmlElement nNode = {});

    QX3_FLAG_PROPERTY(Counsel, "counsel")
    QX3_TEXT_PROPERTY(CounselUniqueID, "counseluniqueid")
    QX3_TEXT_PROPERTY(DateOfWork, "dateofwork")
    QX3_TEXT_PROPERTY(Description, "description")
    QX3_TEXT_PROPERTY(Amount, "amount")
    QX3_TEXT_PROPERTY(VAT, "vat")

    static const PropertyTable<clsQX3Disbursement>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
