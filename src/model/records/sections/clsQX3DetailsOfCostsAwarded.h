#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_DETAILSOFCOSTSAWARDED_PROPERTIES(X)                                           \
    X(TEXT, PreCertificateCosts, "precertificatecosts")                                   \
    X(TEXT, DuringCertificateCostsLSC, "duringcertificatecostslsc")                       \
    X(TEXT, DuringCertificateCostsMarketRates, "duringcertificatecostsmarketrates")       \
    X(TEXT, TotalCostsAwarded, "totalcostsawarded")                                       \
    X(FLAG, LegalHelpInPreCertificateCostsYes, "legalhelpinprecertificatecostsyes")       \
    X(FLAG, LegalHelpInPreCertificateCostsNo, "legalhelpinprecertificatecostsno")         \
    X(TEXT, LegalHelpInPreCertificateCostsAmount, "legalhelpinprecertificatecostsamount") \
    X(TEXT, InterestOnAllCosts, "interestonallcosts")                                     \
    X(TEXT, DateInterestCommenced, "dateinterestcommenced")                               \
    X(TEXT, InterestBreakdown, "interestbreakdown")                                       \
    X(TEXT, AmountRecoveredToDate, "amountrecoveredtodate")                               \
    X(TEXT, DateOrderServed, "dateorderserved")                                           \
    X(TEXT, AddressOfService, "addressofservice")                                         \
    X(FLAG, LeaveYes, "leaveyes")                                                         \
    X(FLAG, LeaveNo, "leaveno")                                                           \
    X(FLAG, DeterminationYes, "determinationyes")                                         \
    X(FLAG, DeterminationNo, "determinationno")                                           \
    X(TEXT, DeterminationAmount, "determinationamount")                                   \
    X(FLAG, OfferByDebtorYes, "offerbydebtoryes")                                         \
    X(FLAG, OfferByDebtorNo, "offerbydebtorno")                                           \
    X(TEXT, OfferByDebtorDetails, "offerbydebtordetails")

namespace qx3 {

// The claim section `detailsofcostsawarded`. The costs awarded, interest, service of the order,
// enforcement and any offer by the debtor. `TotalCostsAwarded` is what the user entered; nothing
// adds it up. Amounts and dates are text, kept exactly as entered.
class clsQX3DetailsOfCostsAwarded : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfCostsAwarded() : clsQX3SectionRecord("detailsofcostsawarded") {}

    QX3_DETAILSOFCOSTSAWARDED_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3DetailsOfCostsAwarded, QX3_DETAILSOFCOSTSAWARDED_PROPERTIES)
};

} // namespace qx3
