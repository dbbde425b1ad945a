#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_CASEINFORMATION_PROPERTIES(X)                             \
    X(TEXT, IssueOfProceedingsDate, "issueofproceedingsdate")         \
    X(TEXT, DateOfFinalWorkDate, "dateoffinalworkdate")               \
    X(TEXT, NameOfCourt, "nameofcourt")                               \
    X(TEXT, EmergencyCertificateDate, "emergencycertificatedate")     \
    X(TEXT, SubstantiveCertificateDate, "substantivecertificatedate")

namespace qx3 {

// The claim section `caseinformation`. The dates and court of the case (the Claim1 form). The
// outcome section has elements of the same names for the Claim1A form; the two are separate.
// Amounts and dates are text, kept exactly as entered.
class clsQX3CaseInformation : public clsQX3SectionRecord {
public:
    clsQX3CaseInformation() : clsQX3SectionRecord("caseinformation") {}

    QX3_CASEINFORMATION_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3CaseInformation, QX3_CASEINFORMATION_PROPERTIES)
};

} // namespace qx3
