/*
 * Expert invoice item over an `expertinvoice` XML element. Each getter and setter pair maps to one
 * child element, read and written through the record base's text or flag helpers, so the XML node
 * holds all of the item's state. PropertyByName reads values by property name through the static
 * Properties table.
 */
#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// One expert's invoice. Element `expertinvoice`, template `xmlQX3ExpertInvoice`.
class clsQX3ExpertInvoice : public clsQX3ListItem {
public:
    explicit clsQX3ExpertInvoice(XmlElement nNode = {});

    std::string ExpertGroup() const { return GetText("expertgroup"); }
    void SetExpertGroup(std::string_view sVal) { SetText("expertgroup", sVal); }
    std::string ExpertType() const { return GetText("experttype"); }
    void SetExpertType(std::string_view sVal) { SetText("experttype", sVal); }
    // The only flag on the item; every other field here is text.
    bool PriorAuthorityObtained() const { return GetFlag("priorauthorityobtained"); }
    void SetPriorAuthorityObtained(bool bVal) { SetFlag("priorauthorityobtained", bVal); }
    // Rates and totals are separate text fields; nothing here derives a total from its rate, so
    // each must be set on its own.
    std::string PreparationHourlyRate() const { return GetText("preparationhourlyrate"); }
    void SetPreparationHourlyRate(std::string_view sVal) { SetText("preparationhourlyrate", sVal); }
    std::string TotalPrepCost() const { return GetText("totalprepcost"); }
    void SetTotalPrepCost(std::string_view sVal) { SetText("totalprepcost", sVal); }
    std::string CourtAttendanceHourlyRate() const { return GetText("courtattendancehourlyrate"); }
    void SetCourtAttendanceHourlyRate(std::string_view sVal) {
        SetText("courtattendancehourlyrate", sVal);
    }
    std::string TotalCourtCost() const { return GetText("totalcourtcost"); }
    void SetTotalCourtCost(std::string_view sVal) { SetText("totalcourtcost", sVal); }
    std::string TravelTimeCosts() const { return GetText("traveltimecosts"); }
    void SetTravelTimeCosts(std::string_view sVal) { SetText("traveltimecosts", sVal); }
    std::string OtherCosts() const { return GetText("othercosts"); }
    void SetOtherCosts(std::string_view sVal) { SetText("othercosts", sVal); }
    // Net and VAT amounts are stored as given, not computed from the cost fields above.
    std::string NetAmount() const { return GetText("netamount"); }
    void SetNetAmount(std::string_view sVal) { SetText("netamount", sVal); }
    std::string VATAmount() const { return GetText("vatamount"); }
    void SetVATAmount(std::string_view sVal) { SetText("vatamount", sVal); }

    static const PropertyTable<clsQX3ExpertInvoice>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
