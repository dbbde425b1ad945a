#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_SOLICITORDETAILS_PROPERTIES(X)                      \
    X(TEXT, AccountNumber, "accountnumber")                     \
    X(TEXT, RollNumber, "rollnumber")                           \
    X(TEXT, NameOfFirm, "nameoffirm")                           \
    X(TEXT, CaseReference, "casereference")                     \
    X(TEXT, ContactNameForEnquiries, "contactnameforenquiries") \
    X(TEXT, TelephoneForEnquiries, "telephoneforenquiries")     \
    X(TEXT, EmailForEnquiries, "emailforenquiries")

namespace qx3 {

// The claim section `solicitordetails`. The firm and its contact for enquiries.
class clsQX3SolicitorDetails : public clsQX3SectionRecord {
public:
    clsQX3SolicitorDetails() : clsQX3SectionRecord("solicitordetails") {}

    QX3_SOLICITORDETAILS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3SolicitorDetails, QX3_SOLICITORDETAILS_PROPERTIES)
};

} // namespace qx3
