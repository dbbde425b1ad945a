#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `clientdetails`. The client: case reference, name, date of birth, and the other
// certificates a claim may cover. Amounts and dates are text, kept exactly as entered.
class clsQX3ClientDetails : public clsQX3SectionRecord {
public:
    clsQX3ClientDetails() : clsQX3SectionRecord("clientdetails") {}

    QX3_TEXT_PROPERTY(CaseReferenceNumber, "casereferencenumber")
    QX3_TEXT_PROPERTY(Title, "title")
    QX3_TEXT_PROPERTY(FirstName, "firstname")
    QX3_TEXT_PROPERTY(Surname, "surname")
    QX3_TEXT_PROPERTY(DateOfBirth, "dateofbirth")
    QX3_TEXT_PROPERTY(MoreThan1Certificate, "morethan1certificate")
};

} // namespace qx3
