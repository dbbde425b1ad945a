// Claim1A page 3: the nature of the proceedings, whose details of the case may go onto
// continuation sheets, and the care and supervision costs. Never a panel membership sheet.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "clsQX3Form.h"

namespace qx3 {

// Fills Claim1A page 3 in one pass: the details of the case first, then the ticks and costs, then
// the sheet number.
void ExportWordClaim1aPage3(ExportRun& run, const clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P3", 3);
    const auto nature = claim.NatureOfProceedings();
    // The details of the case are the page's only box that can spill onto continuation sheets.
    // Those sheets use the "Claim1A P3 NoP Cont" template, and the call passes 570 and 2750 as its
    // limits.
    sheet.LongText("{detailsofcase}", nature->DetailsOfCase(), 570, 2750, "Claim1A P3 NoP Cont",
                   "Details of the case");
    // Ticks {1} to {9} each take their own stored answer. Yes/no pairs such as {6}/{7} and {8}/{9}
    // are not made exclusive here.
    sheet.Tick("{1}", nature->CareAndSupervision());
    sheet.Tick("{2}", nature->OtherPubicLawChildren());
    sheet.Tick("{3}", nature->PrivateLawChildren());
    sheet.Tick("{4}", nature->Finance());
    sheet.Tick("{5}", nature->DomesticAbuse());
    sheet.Tick("{6}", nature->OtherProvidersYes());
    sheet.Tick("{7}", nature->OtherProvidersNo());
    sheet.Tick("{8}", nature->ChangeOfSolicitorHalfFeeYes());
    sheet.Tick("{9}", nature->ChangeOfSolicitorHalfFeeNo());
    // The care and supervision costs come from the actual costs incurred, not from the nature of
    // the proceedings.
    const auto costs = claim.ActualCostsIncurred();
    sheet.Money("{caspc}", costs->CareAndSupervisionProfitCosts(),
                "Care and supervision profit costs");
    sheet.Money("{caspcv}", costs->CareAndSupervisionProfitCostsVAT(),
                "VAT on the care and supervision profit costs");
    // Letters {a} to {l} tick the region, the client, the acting count and the court, each from
    // its own answer.
    sheet.Tick("{a}", costs->CareAndSupervisionMidlands());
    sheet.Tick("{b}", costs->CareAndSupervisionNorth());
    sheet.Tick("{c}", costs->CareAndSupervisionSouth());
    sheet.Tick("{d}", costs->CareAndSupervisionWales());
    sheet.Tick("{e}", costs->CareAndSupervisionAChild());
    sheet.Tick("{f}", costs->CareAndSupervisionAParent());
    sheet.Tick("{g}", costs->CareAndSupervisionJoined());
    sheet.Tick("{h}", costs->CareAndSupervisionActing1());
    sheet.Tick("{i}", costs->CareAndSupervisionActing2OrMore());
    sheet.Tick("{j}", costs->CareAndSupervisionCourtHigh());
    sheet.Tick("{k}", costs->CareAndSupervisionCourtCounty());
    sheet.Tick("{l}", costs->CareAndSupervisionCourtFamilyProceeding());
    // The sheet is numbered last, after any continuation sheets of the details of the case exist.
    sheet.SheetNumber();
}

} // namespace qx3
