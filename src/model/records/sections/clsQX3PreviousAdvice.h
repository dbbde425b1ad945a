#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `previousadvice`. Advice before the certificate, the total costs reported,
// whether the claim covers all other providers and whether this is the final bill. The template
// stores `totalcostsincurred` before `datelegalhelpformsigned`; properties find their elements by
// name, so the order is immaterial. Amounts and dates are text, kept exactly as entered.
class clsQX3PreviousAdvice : public clsQX3SectionRecord {
public:
    clsQX3PreviousAdvice() : clsQX3SectionRecord("previousadvice") {}

    QX3_FLAG_PROPERTY(LegalHelpYes, "legalhelpyes")
    QX3_FLAG_PROPERTY(LegalHelpNo, "legalhelpno")
    QX3_TEXT_PROPERTY(DateLegalHelpFormSigned, "datelegalhelpformsigned")
    QX3_TEXT_PROPERTY(TotalCostsIncurred, "totalcostsincurred")
    QX3_FLAG_PROPERTY(InclusiveOfAllSolicitorsYes, "inclusiveofallsolicitorsyes")
    QX3_FLAG_PROPERTY(InclusiveOfAllSolicitorsNo, "inclusiveofallsolicitorsno")
    QX3_TEXT_PROPERTY(InclusiveOfAllSolicitorsReasons, "inclusiveofallsolicitorsreasons")
    QX3_FLAG_PROPERTY(FurtherClaimsYes, "furtherclaimsyes")
    QX3_FLAG_PROPERTY(FurtherClaimsNo, "furtherclaimsno")
};

} // namespace qx3
