#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order (the total
// costs stand before the date the form was signed).
#define QX3_PREVIOUSADVICE_PROPERTIES(X)                                        \
    X(FLAG, LegalHelpYes, "legalhelpyes")                                       \
    X(FLAG, LegalHelpNo, "legalhelpno")                                         \
    X(TEXT, TotalCostsIncurred, "totalcostsincurred")                           \
    X(TEXT, DateLegalHelpFormSigned, "datelegalhelpformsigned")                 \
    X(FLAG, InclusiveOfAllSolicitorsYes, "inclusiveofallsolicitorsyes")         \
    X(FLAG, InclusiveOfAllSolicitorsNo, "inclusiveofallsolicitorsno")           \
    X(TEXT, InclusiveOfAllSolicitorsReasons, "inclusiveofallsolicitorsreasons") \
    X(FLAG, FurtherClaimsYes, "furtherclaimsyes")                               \
    X(FLAG, FurtherClaimsNo, "furtherclaimsno")

namespace qx3 {

// The claim section `previousadvice`. Advice before the certificate, the total costs reported,
// whether the claim covers all other providers and whether this is the final bill. The template
// stores `totalcostsincurred` before `datelegalhelpformsigned`; properties find their elements by
// name, so the order is immaterial. Amounts and dates are text, kept exactly as entered.
class clsQX3PreviousAdvice : public clsQX3SectionRecord {
public:
    clsQX3PreviousAdvice() : clsQX3SectionRecord("previousadvice") {}

    QX3_PREVIOUSADVICE_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3PreviousAdvice, QX3_PREVIOUSADVICE_PROPERTIES)
};

} // namespace qx3
