/*
 * Builds an expert invoice list item on its node, and the static table that lets each of its
 * thirteen properties be read by name, from Index and OrderID through the rates and cost totals to
 * the net and VAT amounts. The table is built on the first call and then shared by every invoice.
 */
#include "clsQX3ExpertInvoice.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3ExpertInvoice::clsQX3ExpertInvoice(XmlElement nNode)
    : clsQX3ListItem(
          RecordTemplate::ItemOf<clsQX3ExpertInvoice>(),
          std::move(nNode)) {}

const PropertyTable<clsQX3ExpertInvoice>& clsQX3ExpertInvoice::Properties() {
    using T = clsQX3ExpertInvoice;
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"ExpertGroup", &T::ExpertGroup},
        {"ExpertType", &T::ExpertType},
        {"PriorAuthorityObtained", &T::PriorAuthorityObtained},
        {"PreparationHourlyRate", &T::PreparationHourlyRate},
        {"TotalPrepCost", &T::TotalPrepCost},
        {"CourtAttendanceHourlyRate", &T::CourtAttendanceHourlyRate},
        {"TotalCourtCost", &T::TotalCourtCost},
        {"TravelTimeCosts", &T::TravelTimeCosts},
        {"OtherCosts", &T::OtherCosts},
        {"NetAmount", &T::NetAmount},
        {"VATAmount", &T::VATAmount},
    };
    return table;
}

} // namespace qx3
