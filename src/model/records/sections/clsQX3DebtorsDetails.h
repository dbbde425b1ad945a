#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_DEBTORSDETAILS_PROPERTIES(X)                        \
    X(TEXT, Title, "title")                                     \
    X(TEXT, Initials, "initials")                               \
    X(TEXT, SurnameOrOrganisation, "surnameororganisation")     \
    X(TEXT, FirstName, "firstname")                             \
    X(TEXT, DateOfBirth, "dateofbirth")                         \
    X(TEXT, NationalInsuranceNumber, "nationalinsurancenumber") \
    X(TEXT, Address, "address")                                 \
    X(TEXT, PhoneWork, "phonework")                             \
    X(TEXT, PhoneHome, "phonehome")                             \
    X(TEXT, Mobile, "mobile")                                   \
    X(TEXT, Fax, "fax")                                         \
    X(TEXT, Email, "email")                                     \
    X(TEXT, SolicitorsFirmName, "solicitorsfirmname")           \
    X(FLAG, Employed, "employed")                               \
    X(FLAG, SelfEmployed, "selfemployed")                       \
    X(FLAG, UnEmployed, "unemployed")                           \
    X(TEXT, Job, "job")                                         \
    X(TEXT, EmployersName, "employersname")                     \
    X(TEXT, EmployersAddress, "employersaddress")               \
    X(TEXT, Assets, "assets")                                   \
    X(TEXT, DebtorsIncome, "debtorsincome")                     \
    X(FLAG, DebtorCLSFundedYes, "debtorclsfundedyes")           \
    X(FLAG, DebtorCLSFundedNo, "debtorclsfundedno")             \
    X(TEXT, CaseReference, "casereference")                     \
    X(TEXT, Information, "information")

namespace qx3 {

// The claim section `debtorsdetails`. The debtor: identity, address and numbers, solicitors,
// employment, assets, income and legal aid. Any combination of its flags is stored as the user left
// it. Amounts and dates are text, kept exactly as entered.
class clsQX3DebtorsDetails : public clsQX3SectionRecord {
public:
    clsQX3DebtorsDetails() : clsQX3SectionRecord("debtorsdetails") {}

    QX3_DEBTORSDETAILS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3DebtorsDetails, QX3_DEBTORSDETAILS_PROPERTIES)
};

} // namespace qx3
