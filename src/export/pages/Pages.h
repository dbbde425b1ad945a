#pragma once
// The page exporters: each fills its page's own sheet (and its continuation sheets) from the
// claim, which it only reads unless said otherwise.
namespace qx3 {

class ExportRun;
class clsQX3Form;

void ExportWordClaim1Page1(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage1(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page2(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage2(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page3(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage3(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage4(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage9(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page4(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage5(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page5(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage10(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page7(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage7(ExportRun& run, const clsQX3Form& claim);
// Writes into the claim: a scheme item without a VAT is given "0".
void ExportWordClaim1aPage8(ExportRun& run, clsQX3Form& claim);
void ExportWordClaim1Page6(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage6(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page8(ExportRun& run, const clsQX3Form& claim);
// Writes to the claim: a scheme item without VAT is given the VAT "0".
void ExportWordClaim1aPage11(ExportRun& run, clsQX3Form& claim);
void ExportWordClaim1Page9(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage12(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1Page10(ExportRun& run, const clsQX3Form& claim);
void ExportWordClaim1aPage13(ExportRun& run, const clsQX3Form& claim);

} // namespace qx3
