#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_CLIENTDETAILS_PROPERTIES(X)                   \
    X(TEXT, CaseReferenceNumber, "casereferencenumber")   \
    X(TEXT, Title, "title")                               \
    X(TEXT, FirstName, "firstname")                       \
    X(TEXT, Surname, "surname")                           \
    X(TEXT, DateOfBirth, "dateofbirth")                   \
    X(TEXT, MoreThan1Certificate, "morethan1certificate")

namespace qx3 {

// The claim section `clientdetails`. The client: case reference, name, date of birth, and the other
// certificates a claim may cover. Amounts and dates are text, kept exactly as entered.
class clsQX3ClientDetails : public clsQX3SectionRecord {
public:
    clsQX3ClientDetails() : clsQX3SectionRecord("clientdetails") {}

    QX3_CLIENTDETAILS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3ClientDetails, QX3_CLIENTDETAILS_PROPERTIES)
};

} // namespace qx3
