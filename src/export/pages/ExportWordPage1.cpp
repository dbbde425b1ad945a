// Page 1 of both forms: the header boxes, the client's and the solicitor's details and the
// previous advice. The forms differ only in some tick numbers and in Claim1's all-providers
// question.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

// Fills page 1 on either form from the claim's client, solicitor and previous-advice details;
// `claim1` picks the tick numbers, since Claim1 puts the all-solicitors ticks at {5} and {6} and
// so moves every later tick two places up.
void FillPage1(PageSheet& sheet, const clsQX3Form& claim, bool claim1) {
    sheet.Tick("{1}", claim.CostsAssessedByLSC());
    sheet.Tick("{2}", claim.CostsAssessedByCourt());
    // Exceptional case funding lands on {9} on Claim1 and on {7} on Claim1A, the number that
    // Claim1 gives to further claims "yes".
    sheet.Tick(claim1 ? "{9}" : "{7}", claim.ExceptionalCaseFunding());
    sheet.Tick("{10}", claim.MentalHealth());
    sheet.Tick("{11}", claim.VHCC());
    sheet.Text("{stagenumber}", claim.StageNumber());
    sheet.Text("{typeofcase}", claim.TypeOfCase());

    const auto client = claim.ClientDetails();
    sheet.Text("{casereferencenumber}", client->CaseReferenceNumber());
    sheet.Text("{title}", client->Title());
    sheet.Text("{firstname}", client->FirstName());
    sheet.Text("{surname}", client->Surname());
    sheet.Text("{dateofbirth}", client->DateOfBirth());
    sheet.Text("{morethan1certificate}", client->MoreThan1Certificate());

    const auto solicitor = claim.SolicitorDetails();
    sheet.Text("{accountnumber}", solicitor->AccountNumber());
    sheet.Text("{rollnumber}", solicitor->RollNumber());
    sheet.Text("{nameoffirm}", solicitor->NameOfFirm());
    sheet.Text("{casereference}", solicitor->CaseReference());
    sheet.Text("{contactnameforenquiries}", solicitor->ContactNameForEnquiries());
    sheet.Text("{telephoneforenquiries}", solicitor->TelephoneForEnquiries());
    sheet.Text("{emailforenquiries}", solicitor->EmailForEnquiries());

    const auto advice = claim.PreviousAdvice();
    sheet.Tick("{3}", advice->LegalHelpYes());
    sheet.Tick("{4}", advice->LegalHelpNo());
    sheet.Text("{datelegalhelpformsigned}", advice->DateLegalHelpFormSigned());
    sheet.Money("{totalcostsincurred}", advice->TotalCostsIncurred(), "Total costs reported");
    // Only Claim1 asks whether the costs include all solicitors; on Claim1A the tags {5} and {6}
    // belong to further claims, so these ticks must stay inside this branch.
    if (claim1) {
        sheet.Tick("{5}", advice->InclusiveOfAllSolicitorsYes());
        sheet.Tick("{6}", advice->InclusiveOfAllSolicitorsNo());
        sheet.Text("{inclusiveofallsolicitorsreasons}", advice->InclusiveOfAllSolicitorsReasons());
    }
    // The further-claims ticks are {7} and {8} on Claim1 and {5} and {6} on Claim1A.
    sheet.Tick(claim1 ? "{7}" : "{5}", advice->FurtherClaimsYes());
    sheet.Tick(claim1 ? "{8}" : "{6}", advice->FurtherClaimsNo());
    sheet.SheetNumber();
}

} // namespace

// Claim1 page 1 uses the "Claim1 P1" template and turns on the Claim1 numbering.
void ExportWordClaim1Page1(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P1", 1);
    FillPage1(sheet, claim, true);
}

// Claim1A page 1 is filled by the same code with the Claim1A numbering and its own template.
void ExportWordClaim1aPage1(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P1", 1);
    FillPage1(sheet, claim, false);
}

} // namespace qx3
