// The actual costs incurred editor of the "Claim1A" form: the care and supervision and the
// private law schemes, each with its profit costs, its "Load From Bill" and its questions (each
// an exclusive group of ticks), then the exceptional-case question and the fixed fee.
#include "ClaimSession.h"
#include "Money.h"
#include "Navigation.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
#include "TimeFormatting.h"
#include "ValidatedTextBox.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"

// For example, QX3_ACCESSORS(FixedFee) becomes &Record::FixedFee, &Record::SetFixedFee, so each
// s.Bind gets both accessors from one name.
#define QX3_ACCESSORS(Name) &Record::Name, &Record::Set##Name

namespace qx3 {
namespace {

// Frame names group the fields. AddRows puts each run of adjacent fields with the same frame name
// into one oFrame, captioned from the first field of the run.
const QString kCareFrame = QStringLiteral("fraCareAndSupervision");
const QString kCareCaption = QStringLiteral("Care and Supervision Cases");
const QString kPrivateFrame = QStringLiteral("fraPrivateLaw");
const QString kPrivateCaption = QStringLiteral("Private Law Cases");

} // namespace

// Only sets the texts of two boxes in the open window. The record changes when Save or Prev/Next
// stores the fields. The box names must be those of amount fields in the same table, since the
// controls are cast without a check.
void LoadFromBill(SectionEditor& editor, const QString& costsBox, const QString& vatBox) {
    clsQX3Form& claim = CurrentClaim();
    auto* costs = static_cast<ValidatedTextBox*>(editor.Control(costsBox));
    auto* vat = static_cast<ValidatedTextBox*>(editor.Control(vatBox));
    // The bill less its advocacy: the scheme's hearings on a claim that has them, else the
    // schedule's advocacy items. The amount box shows it with two decimals.
    costs->SetText(
        QString::fromStdString((GetNetProfitCosts(claim) - GetAdvocacyTotal(claim)).ToString(2)));
    // The VAT on the figure as the box shows it; none while the claim charges no VAT.
    const Money shown = ParseMoney(costs->Text().toStdString()).value_or(Money());
    // Text that does not parse as money gives a zero Money(). The VAT is written with four
    // decimals, unlike the two of the costs box.
    vat->SetText(
        QString::fromStdString(PercentageCalculate(shown, claim.OwnWorkVATRate()).ToString(4)));
}

// The table keeps each field on its own line or two, as laid out by hand.
// clang-format off
const SectionEditorSpec& ActualCostsIncurredEditor() {
    using Record = clsQX3ActualCostsIncurred;
    // The lambda runs once, on the first call. Every later call returns the same spec, whose
    // fields the editor windows point into.
    static const SectionEditorSpec spec = [] {
        // Every s.Bind in this table reads and writes the record that
        // clsQX3Form::ActualCostsIncurred gives for the current claim.
        const SectionOf<Record> s(&clsQX3Form::ActualCostsIncurred);
        SectionEditorSpec e;
        e.name = QStringLiteral("frmActualCostsIncurred");
        // The key is what HasNavigationLink and ChainTarget use to find this section's neighbours
        // for Prev and Next.
        e.key = SectionKey::ActualCosts;
        e.title = e.headerCaption = e.frameCaption = QStringLiteral("Actual Costs Incurred");
        e.subCaption = QStringLiteral("Enter details of the actual costs incurred");
        e.iconGroup = 1;
        // These lengths exclude the menu bar. With these values, SectionEditor makes the main
        // frame 11505 - 240 = 11265 twips wide and 8295 - 120 - 495 - 105 - 1320 = 6255 twips
        // high.
        e.widthTwips = 11505;
        e.heightTwips = 8295;
        // Column 0 takes all spare width and column 1 only what its fields need. A column with no
        // entry here would get stretch 1.
        e.columnStretch = {1, 0};
        // The care and supervision frame stands at the upper left with the exceptional-case
        // question and the fixed fee to its right; the private law frame runs full width below.
        const auto care = [](SectionField f) {
            // Giving a field a column moves it out of the full-width rows and into the column
            // block.
            return f.InFrame(kCareFrame, kCareCaption).Column(0);
        };
        // These fields set no column, so they are laid out as full-width rows.
        const auto priv = [](SectionField f) { return f.InFrame(kPrivateFrame, kPrivateCaption); };
        // The column block is placed where the first columned field stands, and it holds every
        // columned field, including the fixed fee and the exceptional-case ticks listed last.
        // Within a column, fields are ordered by row, which is why the fixed fee at row 14 stands
        // below row 13. Adjacent fields with the same row share one line, labelled by the first
        // field's question. Ticks with the same Exclusive name untick each other.
        e.fields = {
            care(AmountField("txtCareAndSupervisionProfitCosts", "Profit Costs (exc adv & enh):",
                             s.Bind(QX3_ACCESSORS(CareAndSupervisionProfitCosts))).Row(1)),
            care(AmountField("txtCareAndSupervisionProfitCostsVAT", "Profit Costs VAT:",
                             s.Bind(QX3_ACCESSORS(CareAndSupervisionProfitCostsVAT))).Row(1)),
            care(CommandField("cmdCASLoadFromScheduleOfTime", "Load From Bill", [](SectionEditor& w) {
                // These names must match the amount fields above, since LoadFromBill finds its
                // boxes by control name.
                LoadFromBill(w, "txtCareAndSupervisionProfitCosts",
                             "txtCareAndSupervisionProfitCostsVAT");
            }).Row(1)),
            care(TickField("chkCareAndSupervisionMidlands", "Midlands:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionMidlands)))
                .Question("In which region are you based?").Exclusive("CASRegion").Row(2)),
            care(TickField("chkCareAndSupervisionNorth", "North:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionNorth))).Exclusive("CASRegion").Row(2)),
            care(TickField("chkCareAndSupervisionSouth", "South:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionSouth))).Exclusive("CASRegion").Row(2)),
            care(TickField("chkCareAndSupervisionWales", "Wales:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionWales))).Exclusive("CASRegion").Row(2)),
            care(TickField("chkCareAndSupervisionAChild", "A Child:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionAChild)))
                .Question("Is your client:").Exclusive("CASClient").Row(3)),
            care(TickField("chkCareAndSupervisionAParent", "A Parent:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionAParent))).Exclusive("CASClient").Row(3)),
            care(TickField("chkCareAndSupervisionJoined", "Joined:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionJoined))).Exclusive("CASClient").Row(3)),
            care(TickField("chkCareAndSupervisionActing1", "1:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionActing1)))
                .Question("How many are you acting for?").Exclusive("CASActing").Row(4)),
            care(TickField("chkCareAndSupervisionActing2OrMore", "2 or More:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionActing2OrMore))).Exclusive("CASActing").Row(4)),
            care(TickField("chkCareAndSupervisionCourtHigh", "High Court Judge:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionCourtHigh)))
                .Question("In front of whom did case finish?").Exclusive("CASCourt").Row(5)),
            care(TickField("chkCareAndSupervisionCourtCounty", "District or Circuit Judge:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionCourtCounty))).Exclusive("CASCourt").Row(5)),
            care(TickField("chkCareAndSupervisionCourtFamilyProceeding", "Lay Justices or Clerks:",
                           s.Bind(QX3_ACCESSORS(CareAndSupervisionCourtFamilyProceeding))).Exclusive("CASCourt").Row(5)),
            priv(AmountField("txtPrivateLawProfitCosts", "Profit Costs (exc adv & enh):",
                             s.Bind(QX3_ACCESSORS(PrivateLawProfitCosts))).Row(6)),
            priv(AmountField("txtPrivateLawProfitCostsVAT", "Profit Costs VAT:",
                             s.Bind(QX3_ACCESSORS(PrivateLawProfitCostsVAT))).Row(6)),
            priv(CommandField("cmdPLCLoadFromScheduleOfTime", "Load From Bill", [](SectionEditor& w) {
                // Same pairing as the care button, for the private law boxes.
                LoadFromBill(w, "txtPrivateLawProfitCosts", "txtPrivateLawProfitCostsVAT");
            }).Row(6)),
            priv(TickField("chkPrivateLawLondon", "London:", s.Bind(QX3_ACCESSORS(PrivateLawLondon)))
                .Question("In which region are you based?").Exclusive("PLRegion").Row(7)),
            priv(TickField("chkPrivateLawNonLondon", "Non-London:",
                           s.Bind(QX3_ACCESSORS(PrivateLawNonLondon))).Exclusive("PLRegion").Row(7)),
            priv(TickField("chkPrivateLawPreviousClaimYes", "Yes:",
                           s.Bind(QX3_ACCESSORS(PrivateLawPreviousClaimYes)))
                .Question("Have you made a previous claim for payment on account in these proceedings?")
                .Exclusive("PLPreviousClaim").Row(8)),
            priv(TickField("chkPrivateLawPreviousClaimNo", "No:",
                           s.Bind(QX3_ACCESSORS(PrivateLawPreviousClaimNo))).Exclusive("PLPreviousClaim").Row(8)),
            priv(TickField("chkPrivateLawCourtHigh", "High Court Judge:",
                           s.Bind(QX3_ACCESSORS(PrivateLawCourtHigh)))
                .Question("In front of whom did case finish?").Exclusive("PLCourt").Row(9)),
            priv(TickField("chkPrivateLawCourtCounty", "District or Circuit Judge:",
                           s.Bind(QX3_ACCESSORS(PrivateLawCourtCounty))).Exclusive("PLCourt").Row(9)),
            // The record's property keeps its lower-case "c", as does its element.
            priv(TickField("chkPrivateLawCourtFamilyProceeding", "Lay Justices or Clerks:",
                           s.Bind(QX3_ACCESSORS(PrivateLawcourtFamilyProceeding))).Exclusive("PLCourt").Row(9)),
            priv(TickField("chkPrivateLawSettlementFeeYes", "Yes:",
                           s.Bind(QX3_ACCESSORS(PrivateLawSettlementFeeYes)))
                .Question("Are you claiming a settlement fee?").Exclusive("PLSettlementFee").Row(10)),
            priv(TickField("chkPrivateLawSettlementFeeNo", "No:",
                           s.Bind(QX3_ACCESSORS(PrivateLawSettlementFeeNo))).Exclusive("PLSettlementFee").Row(10)),
            priv(TickField("chkPrivateLawLevel3", "Level 3:", s.Bind(QX3_ACCESSORS(PrivateLawLevel3)))
                .Question("Which levels of work did you undertake?").Exclusive("PLLevels").Row(11)),
            priv(TickField("chkPrivateLawLevel4", "Level 4", s.Bind(QX3_ACCESSORS(PrivateLawLevel4)))
                .Exclusive("PLLevels").Row(11)),
            priv(TickField("chkPrivateLawEnforcement", "Enforcement:",
                           s.Bind(QX3_ACCESSORS(PrivateLawEnforcement))).Exclusive("PLLevels").Row(11)),
            priv(TextField("txtPrivateLawWorkAtAllLevelsReasons",
                           "If you did not undertake work at all levels covered by your "
                           "certificate, please explain why:",
                           s.Bind(QX3_ACCESSORS(PrivateLawWorkAtAllLevelsReasons)))
                .Allowance(100).MultiLine(4).SpellCheck().OverRun().Above().AtRight().Row(12)),
            // The fixed fee is copied before the exceptional-case pair, and stands and takes the
            // focus after it.
            AmountField("txtFixedFee", "What fixed fee would apply?", s.Bind(QX3_ACCESSORS(FixedFee)))
                .FocusAfter("chkExceptionalCaseNo").Column(1).Row(14),
            TickField("chkExceptionalCaseYes", "Yes:", s.Bind(QX3_ACCESSORS(ExceptionalCaseYes)))
                .Question("Is this an Exceptional Case?").Exclusive("ExceptionalCase").Column(1).Row(13),
            TickField("chkExceptionalCaseNo", "No:", s.Bind(QX3_ACCESSORS(ExceptionalCaseNo)))
                .Exclusive("ExceptionalCase").Column(1).Row(13),
        };
        // The finished table is copied into the static spec once.
        return e;
    }();
    // A reference to the static, valid for the rest of the program.
    return spec;
}
// clang-format on

} // namespace qx3
