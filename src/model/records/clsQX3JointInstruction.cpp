/*
 * Builds a joint-instruction item over a claim element, or a fresh one from its item template, and
 * gives PropertyByName the table that matches property names to its seven readers, Index and
 * OrderID included.
 */
#include "clsQX3JointInstruction.h"

#include "RecordTemplate.h"

namespace qx3 {

clsQX3JointInstruction::clsQX3JointInstruction(XmlElement nNode)
    : clsQX3ListItem(RecordTemplate::ItemOf<clsQX3JointInstruction>(),
                     std::move(nNode)) {}

const PropertyTable<clsQX3JointInstruction>& clsQX3JointInstruction::Properties() {
    using T = clsQX3JointInstruction;
    // A function-local static, so the table is built once, on the first call, and shared by every
    // item.
    static const PropertyTable<T> table{
        {"Index", &T::Index},
        {"OrderID", &T::OrderID},
        {"ExpertType", &T::ExpertType},
        {"PartyName", &T::PartyName},
        {"Solicitor", &T::Solicitor},
        {"CertificateReference", &T::CertificateReference},
        {"PercentApportioned", &T::PercentApportioned},
    };
    return table;
}

} // namespace qx3
