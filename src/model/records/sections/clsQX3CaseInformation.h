#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `caseinformation`. The dates and court of the case (the Claim1 form). The
// outcome section has elements of the same names for the Claim1A form; the two are separate.
// Amounts and dates are text, kept exactly as entered.
class clsQX3CaseInformation : public clsQX3SectionRecord {
public:
    clsQX3CaseInformation() : clsQX3SectionRecord("caseinformation") {}

    QX3_TEXT_PROPERTY(IssueOfProceedingsDate, "issueofproceedingsdate")
    QX3_TEXT_PROPERTY(DateOfFinalWorkDate, "dateoffinalworkdate")
    QX3_TEXT_PROPERTY(NameOfCourt, "nameofcourt")
    QX3_TEXT_PROPERTY(EmergencyCertificateDate, "emergencycertificatedate")
    QX3_TEXT_PROPERTY(SubstantiveCertificateDate, "substantivecertificatedate")
};

} // namespace qx3
