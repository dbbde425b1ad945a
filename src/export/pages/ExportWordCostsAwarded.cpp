// The costs awarded pages (Claim1 page 9, Claim1A page 12): one sheet each, without a sheet
// number. Claim1 adds the details of monies; Claim1A the total costs awarded.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

// Fills both forms' costs-awarded pages with the same placeholders in the same order. claim1 picks
// what differs: false adds the total costs awarded after the costs during the certificate, and
// true adds the two details-of-monies amounts at the end. Nothing here calls SheetNumber.
void FillCostsAwarded(PageSheet& sheet, const clsQX3Form& claim, bool claim1) {
    const auto costs = claim.DetailsOfCostsAwarded();
    // Every Money call passes a label beside the value, while Text calls pass none.
    sheet.Money("{precertcosts}", costs->PreCertificateCosts(), "Pre-certificate costs");
    sheet.Money("{duringcertlsc}", costs->DuringCertificateCostsLSC(),
                "Costs during the certificate at legal aid prescribed rates");
    sheet.Money("{duringcertmr}", costs->DuringCertificateCostsMarketRates(),
                "Costs during the certificate at market rates");
    if (!claim1)
        sheet.Money("{totalcosts}", costs->TotalCostsAwarded(), "Total costs awarded");
    // Each yes/no pair is ticked from its own stored answer, and nothing here makes the two
    // answers exclude each other. The pairs are {1}/{2} for legal help, {3}/{4} for leave, {5}/{6}
    // for determination and {7}/{8} for an offer by the debtor.
    sheet.Tick("{1}", costs->LegalHelpInPreCertificateCostsYes());
    sheet.Tick("{2}", costs->LegalHelpInPreCertificateCostsNo());
    sheet.Money("{lhipccamount}", costs->LegalHelpInPreCertificateCostsAmount(),
                "Legal help or advice in the pre-certificate costs");
    sheet.Money("{interest}", costs->InterestOnAllCosts(), "Interest on all costs");
    // The dates, the interest breakdown, the order date and the address of service go in through
    // Text, as stored.
    sheet.Text("{dateinterestcommenced}", costs->DateInterestCommenced());
    sheet.Text("{interestbreakdown}", costs->InterestBreakdown());
    sheet.Money("{rcvrdtodate}", costs->AmountRecoveredToDate(), "Amount recovered to date");
    sheet.Text("{dateorderserved}", costs->DateOrderServed());
    sheet.Text("{addressofservice}", costs->AddressOfService());
    sheet.Tick("{3}", costs->LeaveYes());
    sheet.Tick("{4}", costs->LeaveNo());
    sheet.Tick("{5}", costs->DeterminationYes());
    sheet.Tick("{6}", costs->DeterminationNo());
    sheet.Money("{detmamount}", costs->DeterminationAmount(), "Amount of the determination");
    sheet.Tick("{7}", costs->OfferByDebtorYes());
    sheet.Tick("{8}", costs->OfferByDebtorNo());
    sheet.Text("{offerbydebtordetails}", costs->OfferByDebtorDetails());
    // The details of monies are read only for Claim1, so Claim1A never asks the claim for them.
    if (claim1) {
        const auto monies = claim.DetailsOfMonies();
        sheet.Money("{value}", monies->Value(), "Value of the money or property");
        sheet.Money("{dmrcvrdtodate}", monies->AmountRecovered(), "Amount of monies recovered");
    }
}

} // namespace

// The sheet lives for the whole call, and FillCostsAwarded writes everything into it.
void ExportWordClaim1Page9(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P9", 9);
    FillCostsAwarded(sheet, claim, true);
}

void ExportWordClaim1aPage12(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P12", 12);
    FillCostsAwarded(sheet, claim, false);
}

} // namespace qx3
