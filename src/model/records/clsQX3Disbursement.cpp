/*
 * Builds a disbursement list item on its node, and the static name-to-getter table used for
 * by-name reads; the counsel flag and CounselUniqueID sit in it beside the date, description,
 * amount and VAT texts.
 */
#include "clsQX3Disbursement.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3Disbursement::clsQX3Disbursement(XmlElement nNode)
    : clsQX3ListItem(
          RecordTemplate::ItemOf<clsQX3Disbursement>(),
          std::move(nNode)) {}

const PropertyTable<clsQX3Disbursement>& clsQX3Disbursement::Properties() {
    using T = clsQX3Disbursement;
    static const PropertyTable<T> table{
        {"Index", &T::Index},           {"OrderID", &T::OrderID},
        {"Counsel", &T::Counsel},       {"CounselUniqueID", &T::CounselUniqueID},
        {"DateOfWork", &T::DateOfWork}, {"Description", &T::Description},
        {"Amount", &T::Amount},         {"VAT", &T::VAT},
    };
    return table;
}

} // namespace qx3
