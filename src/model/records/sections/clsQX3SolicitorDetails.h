#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `solicitordetails`. The firm and its contact for enquiries.
class clsQX3SolicitorDetails : public clsQX3SectionRecord {
public:
    clsQX3SolicitorDetails() : clsQX3SectionRecord("solicitordetails") {}

    QX3_TEXT_PROPERTY(AccountNumber, "accountnumber")
    QX3_TEXT_PROPERTY(RollNumber, "rollnumber")
    QX3_TEXT_PROPERTY(NameOfFirm, "nameoffirm")
    QX3_TEXT_PROPERTY(CaseReference, "casereference")
    QX3_TEXT_PROPERTY(ContactNameForEnquiries, "contactnameforenquiries")
    QX3_TEXT_PROPERTY(TelephoneForEnquiries, "telephoneforenquiries")
    QX3_TEXT_PROPERTY(EmailForEnquiries, "emailforenquiries")
};

} // namespace qx3
