#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofcostsawarded`. The costs awarded, interest, service of the order,
// enforcement and any offer by the debtor. `TotalCostsAwarded` is what the user entered; nothing
// adds it up. Amounts and dates are text, kept exactly as entered.
class clsQX3DetailsOfCostsAwarded : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfCostsAwarded() : clsQX3SectionRecord("detailsofcostsawarded") {}

    QX3_TEXT_PROPERTY(PreCertificateCosts, "precertificatecosts")
    QX3_TEXT_PROPERTY(DuringCertificateCostsLSC, "duringcertificatecostslsc")
    QX3_TEXT_PROPERTY(DuringCertificateCostsMarketRates, "duringcertificatecostsmarketrates")
    QX3_TEXT_PROPERTY(TotalCostsAwarded, "totalcostsawarded")
    QX3_FLAG_PROPERTY(LegalHelpInPreCertificateCostsYes, "legalhelpinprecertificatecostsyes")
    QX3_FLAG_PROPERTY(LegalHelpInPreCertificateCostsNo, "legalhelpinprecertificatecostsno")
    QX3_TEXT_PROPERTY(LegalHelpInPreCertificateCostsAmount, "legalhelpinprecertificatecostsamount")
    QX3_TEXT_PROPERTY(InterestOnAllCosts, "interestonallcosts")
    QX3_TEXT_PROPERTY(DateInterestCommenced, "dateinterestcommenced")
    QX3_TEXT_PROPERTY(InterestBreakdown, "interestbreakdown")
    QX3_TEXT_PROPERTY(AmountRecoveredToDate, "amountrecoveredtodate")
    QX3_TEXT_PROPERTY(DateOrderServed, "dateorderserved")
    QX3_TEXT_PROPERTY(AddressOfService, "addressofservice")
    QX3_FLAG_PROPERTY(LeaveYes, "leaveyes")
    QX3_FLAG_PROPERTY(LeaveNo, "leaveno")
    QX3_FLAG_PROPERTY(DeterminationYes, "determinationyes")
    QX3_FLAG_PROPERTY(DeterminationNo, "determinationno")
    QX3_TEXT_PROPERTY(DeterminationAmount, "determinationamount")
    QX3_FLAG_PROPERTY(OfferByDebtorYes, "offerbydebtoryes")
    QX3_FLAG_PROPERTY(OfferByDebtorNo, "offerbydebtorno")
    QX3_TEXT_PROPERTY(OfferByDebtorDetails, "offerbydebtordetails")
};

} // namespace qx3
