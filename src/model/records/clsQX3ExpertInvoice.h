/*
 * Declares the expert invoice, a list item rather than a referenced one, so its table has no
 * UniqueID. Its groups, types, rates, costs and amounts are all held as text, and only
 * PriorAuthorityObtained is a flag. Nothing is computed here: NetAmount and VATAmount are stored
 * values like the rest, and by-name reads go through the static table.
 */
#pragma once
#include "PropertyTable.h"
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// One expert's invoice. Element `expertinvoice`, template `xmlQX3ExpertInvoice`.
class clsQX3ExpertInvoice : public clsQX3ListItem {
public:
    static constexpr const char* kTemplateResource = "xmlQX3ExpertInvoice";
    static constexpr const char* kTemplateElement = "expertinvoice";
    explicit clsQX3ExpertInvoice(XmlElement nNode = {});

    QX3_TEXT_PROPERTY(ExpertGroup, "expertgroup")
    QX3_TEXT_PROPERTY(ExpertType, "experttype")
    QX3_FLAG_PROPERTY(PriorAuthorityObtained, "priorauthorityobtained")
    QX3_TEXT_PROPERTY(PreparationHourlyRate, "preparationhourlyrate")
    QX3_TEXT_PROPERTY(TotalPrepCost, "totalprepcost")
    QX3_TEXT_PROPERTY(CourtAttendanceHourlyRate, "courtattendancehourlyrate")
    QX3_TEXT_PROPERTY(TotalCourtCost, "totalcourtcost")
    QX3_TEXT_PROPERTY(TravelTimeCosts, "traveltimecosts")
    QX3_TEXT_PROPERTY(OtherCosts, "othercosts")
    QX3_TEXT_PROPERTY(NetAmount, "netamount")
    QX3_TEXT_PROPERTY(VATAmount, "vatamount")

    static const PropertyTable<clsQX3ExpertInvoice>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
