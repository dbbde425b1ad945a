// Page 2 of both forms: the case dates, the outcome of the case as codes from the form's lists,
// the awards and the wasted costs order; on Claim1 also the late submission, whose explanation
// may go onto continuation sheets.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"
#include "mdOutcomesCollections.h"

namespace qx3 {

namespace {

// The five outcome codes in the page's order. A stored position that its list lacks (only a
// damaged claim file holds one) gives an empty code.
void OutcomeCodes(PageSheet& sheet, const clsQX3OutcomeOfCase& outcome,
                  const char* const (&tags)[5]) {
    sheet.Text(tags[0], OutcomeCodeAt(StageOfCaseEndCollection(), outcome.StageOfCaseEnd()));
    sheet.Text(tags[1], OutcomeCodeAt(HowDidCaseEndCollection(), outcome.HowDidCaseEnd()));
    sheet.Text(tags[2], OutcomeCodeAt(ResultCollection(), outcome.Result()));
    sheet.Text(tags[3], OutcomeCodeAt(ADRProposedCollection(), outcome.ADRProposed()));
    sheet.Text(tags[4],
               OutcomeCodeAt(PublicBenefitsAchievedCollection(), outcome.PublicBenefitsAchieved()));
}

} // namespace

void ExportWordClaim1Page2(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1 P2", 2);
    const auto info = claim.CaseInformation();
    sheet.Text("{issueofproceedingsdate}", info->IssueOfProceedingsDate());
    sheet.Text("{dateoffinalworkdate}", info->DateOfFinalWorkDate());
    sheet.Text("{nameofcourt}", info->NameOfCourt());
    sheet.Text("{emergencycertificatedate}", info->EmergencyCertificateDate());
    sheet.Text("{substantivecertificatedate}", info->SubstantiveCertificateDate());
    const auto outcome = claim.OutcomeOfCase();
    OutcomeCodes(sheet, *outcome, {"{g}", "{h}", "{i}", "{j}", "{k}"});
    sheet.Tick("{l}", outcome->Costs());
    sheet.Tick("{m}", outcome->Damages());
    sheet.Tick("{n}", outcome->Property());
    sheet.Tick("{q}", outcome->WastedCostsOrderYes());
    sheet.Tick("{r}", outcome->WastedCostsOrderNo());
    const auto late = claim.LateSubmission();
    sheet.Text("{date}", late->dDate());
    sheet.LongText("{explanation}", late->Explanation(), 400, 3000,
                   "Claim1 P2 Late Submission Cont");
    sheet.SheetNumber();
}

void ExportWordClaim1aPage2(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P2", 2);
    const auto outcome = claim.OutcomeOfCase();
    sheet.Text("{issueofproceedingsdate}", outcome->IssueOfProceedingsDate());
    sheet.Text("{emergencycertificatedate}", outcome->EmergencyCertificateDate());
    sheet.Text("{substantivecertificatedate}", outcome->SubstantiveCertificateDate());
    OutcomeCodes(sheet, *outcome, {"{1}", "{2}", "{3}", "{4}", "{5}"});
    sheet.Text("{dateoffinalorder}", outcome->DateOfFinalOrder());
    sheet.Tick("{6}", outcome->Costs());
    sheet.Tick("{7}", outcome->Damages());
    sheet.Tick("{8}", outcome->Property());
    sheet.Tick("{b}", outcome->WastedCostsOrderYes());
    sheet.Tick("{c}", outcome->WastedCostsOrderNo());
    sheet.SheetNumber();
}

} // namespace qx3
