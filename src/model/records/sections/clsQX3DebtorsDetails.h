#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `debtorsdetails`. The debtor: identity, address and numbers, solicitors,
// employment, assets, income and legal aid. Any combination of its flags is stored as the user left
// it. Amounts and dates are text, kept exactly as entered.
class clsQX3DebtorsDetails : public clsQX3SectionRecord {
public:
    clsQX3DebtorsDetails() : clsQX3SectionRecord("debtorsdetails") {}

    QX3_TEXT_PROPERTY(Title, "title")
    QX3_TEXT_PROPERTY(Initials, "initials")
    QX3_TEXT_PROPERTY(SurnameOrOrganisation, "surnameororganisation")
    QX3_TEXT_PROPERTY(FirstName, "firstname")
    QX3_TEXT_PROPERTY(DateOfBirth, "dateofbirth")
    QX3_TEXT_PROPERTY(NationalInsuranceNumber, "nationalinsurancenumber")
    QX3_TEXT_PROPERTY(Address, "address")
    QX3_TEXT_PROPERTY(PhoneWork, "phonework")
    QX3_TEXT_PROPERTY(PhoneHome, "phonehome")
    QX3_TEXT_PROPERTY(Mobile, "mobile")
    QX3_TEXT_PROPERTY(Fax, "fax")
    QX3_TEXT_PROPERTY(Email, "email")
    QX3_TEXT_PROPERTY(SolicitorsFirmName, "solicitorsfirmname")
    QX3_FLAG_PROPERTY(Employed, "employed")
    QX3_FLAG_PROPERTY(SelfEmployed, "selfemployed")
    QX3_FLAG_PROPERTY(UnEmployed, "unemployed")
    QX3_TEXT_PROPERTY(Job, "job")
    QX3_TEXT_PROPERTY(EmployersName, "employersname")
    QX3_TEXT_PROPERTY(EmployersAddress, "employersaddress")
    QX3_TEXT_PROPERTY(Assets, "assets")
    QX3_TEXT_PROPERTY(DebtorsIncome, "debtorsincome")
    QX3_FLAG_PROPERTY(DebtorCLSFundedYes, "debtorclsfundedyes")
    QX3_FLAG_PROPERTY(DebtorCLSFundedNo, "debtorclsfundedno")
    QX3_TEXT_PROPERTY(CaseReference, "casereference")
    QX3_TEXT_PROPERTY(Information, "information")
};

} // namespace qx3
