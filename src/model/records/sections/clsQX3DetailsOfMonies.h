#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofmonies`. The value of the monies or property awarded and the amount
// recovered (the Claim1 form). Amounts and dates are text, kept exactly as entered.
class clsQX3DetailsOfMonies : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfMonies() : clsQX3SectionRecord("detailsofmonies") {}

    QX3_TEXT_PROPERTY(Value, "value")
    QX3_TEXT_PROPERTY(AmountRecovered, "amountrecovered")
};

} // namespace qx3
