// The debtor's details pages (Claim1 page 10, Claim1A page 13): one sheet each, the same
// boxes on both forms.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"

namespace qx3 {

namespace {

// Both debtor's details pages use the same placeholders, so one fill serves both forms. The sheet
// is numbered at the end of the fill, not by the callers.
void FillDebtorsDetails(PageSheet& sheet, const clsQX3Form& claim) {
    const auto debtor = claim.DebtorsDetails();
    sheet.Text("{title}", debtor->Title());
    sheet.Text("{initials}", debtor->Initials());
    sheet.Text("{surnameororganisation}", debtor->SurnameOrOrganisation());
    sheet.Text("{firstname}", debtor->FirstName());
    sheet.Text("{dateofbirth}", debtor->DateOfBirth());
    sheet.Text("{nationalinsurancenumber}", debtor->NationalInsuranceNumber());
    sheet.Text("{address}", debtor->Address());
    sheet.Text("{phonework}", debtor->PhoneWork());
    sheet.Text("{phonehome}", debtor->PhoneHome());
    sheet.Text("{mobile}", debtor->Mobile());
    sheet.Text("{fax}", debtor->Fax());
    sheet.Text("{email}", debtor->Email());
    sheet.Text("{solicitorsfirmname}", debtor->SolicitorsFirmName());
    // Ticks {1} to {3} each follow their own stored answer for employed, self-employed and
    // unemployed. Nothing here ties them together.
    sheet.Tick("{1}", debtor->Employed());
    sheet.Tick("{2}", debtor->SelfEmployed());
    sheet.Tick("{3}", debtor->UnEmployed());
    sheet.Text("{job}", debtor->Job());
    sheet.Text("{employersname}", debtor->EmployersName());
    sheet.Text("{employersaddress}", debtor->EmployersAddress());
    sheet.Text("{assets}", debtor->Assets());
    // The income is the page's only Money box, so it is the only one given a label.
    sheet.Money("{debtorsincome}", debtor->DebtorsIncome(), "Debtor's income");
    // {4} and {5} are the yes and no answers to the debtor's funding, each ticked from its own
    // answer.
    sheet.Tick("{4}", debtor->DebtorCLSFundedYes());
    sheet.Tick("{5}", debtor->DebtorCLSFundedNo());
    sheet.Text("{casereference}", debtor->CaseReference());
    sheet.Text("{information}", debtor->Information());
    // Numbering comes last, after every box is filled. This page has no table and no LongText.
    sheet.SheetNumber();
}

} // namespace

// The sheet is built from the Claim1 template for page 10.
void ExportWordClaim1Page10(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P10", 10);
    FillDebtorsDetails(sheet, claim);
}

// The sheet is built from the Claim1A template for page 13.
void ExportWordClaim1aPage13(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P13", 13);
    FillDebtorsDetails(sheet, claim);
}

} // namespace qx3
