#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_DETAILSOFMONIES_PROPERTIES(X)       \
    X(TEXT, Value, "value")                     \
    X(TEXT, AmountRecovered, "amountrecovered")

namespace qx3 {

// The claim section `detailsofmonies`. The value of the monies or property awarded and the amount
// recovered (the Claim1 form). Amounts and dates are text, kept exactly as entered.
class clsQX3DetailsOfMonies : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfMonies() : clsQX3SectionRecord("detailsofmonies") {}

    QX3_DETAILSOFMONIES_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3DetailsOfMonies, QX3_DETAILSOFMONIES_PROPERTIES)
};

} // namespace qx3
