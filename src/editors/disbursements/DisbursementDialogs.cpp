/*
 * Builds three item dialogs from field tables: a disbursement, an expert invoice and a joint
 * instruction. Each spec names the controls, their labels, the record getters and setters that
 * copy values in and out, and how a new item is added to the claim. The disbursement and expert
 * invoice dialogs each get a Calculate button next to their VAT box. Calculate reads the amount
 * box, works out VAT at the current claim's rate through VATOnAmountText, and writes it back, but
 * only while the amount box accepts its text.
 */
#include "DisbursementDialogs.h"

#include <QGridLayout>

#include "ClaimSession.h"
#include "Decimal.h"
#include "FocusOrder.h"
#include "Money.h"
#include "TimeFormatting.h"
#include "Units.h"
#include "ValidatedTextBox.h"
#include "clsQX3Form.h"
#include "oCounselBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

// A button in the fields' grid, right of the field's box.
oCustomButton* AddButtonBeside(ItemDialogBase& dialog, const QString& field, const QString& name,
                               const QString& caption) {
    QWidget* box = dialog.Field(field);
    // This expects the box's parent widget to be laid out by a grid, as the item dialog's field
    // grid is.
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    auto* button = new oCustomButton(caption, box->parentWidget());
    button->setObjectName(name);
    button->setFixedSize(TwipsToPixels(1095), TwipsToPixels(315));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Finds the box's cell so the button lands in the same row, one column to its right.
    grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(button, row, column + 1);
    // Tab reaches it straight after the box it works on.
    SetFocusOrder({box, button});
    return button;
}

// Calculate works from the amount only while its box accepts the text; else the box is shown
// invalid and keeps the focus.
bool AmountValid(const ItemDialogBase& dialog, const QString& field) {
    // The field must be a ValidatedTextBox. A single box is checked, so only that box is marked
    // and focused when it fails.
    return BoxesValid({qobject_cast<ValidatedTextBox*>(dialog.Field(field))});
}

ItemDialogSpec<clsQX3Disbursement> DisbursementSpec() {
    using T = clsQX3Disbursement;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmDisbursementEdit"),
                   QStringLiteral("Disbursement"),
                   QStringLiteral("Disbursement"),
                   QStringLiteral("Change a disbursement's settings"),
                   6,
                   QStringLiteral("Disbursement"),
                   QStringLiteral("Disbursement"),
                   7800,
                   4900};
    // The counsel picker is the one field that is not made by a standard helper. The factory makes
    // the oCounselBox that Counsel() later casts back to.
    ItemField<T> counsel;
    counsel.layout = {QStringLiteral("oCounsel"), QString(), ItemFieldKind::Custom, false,
                      [](QWidget* parent) { return new oCounselBox(parent); }};
    // The picker's tick first, then its choice: setting the tick fills the choice in.
    counsel.load = [](const T& item, QWidget* w) {
        auto* picker = static_cast<oCounselBox*>(w);
        picker->SetCounsel(item.Counsel());
        picker->SetCounselUniqueID(item.CounselUniqueID());
    };
    // Store copies both values from the picker, which holds the choice that matches the tick.
    counsel.store = [](T& item, QWidget* w) {
        const auto* picker = static_cast<const oCounselBox*>(w);
        item.SetCounsel(picker->Counsel());
        item.SetCounselUniqueID(picker->CounselUniqueID());
    };
    // The order of this list is the order of the rows and of copying. The field names used by
    // AddButtonBeside and Calculate must match these control names.
    spec.fields = {
        ItemField<T>::Text(QStringLiteral("txtDescription"), QStringLiteral("Description:*"), true,
                           &T::Description, &T::SetDescription)
            .Spelled(35),
        ItemField<T>::Amount(QStringLiteral("txtAmount"), QStringLiteral("Amount:*"), &T::Amount,
                             &T::SetAmount),
        ItemField<T>::Amount(QStringLiteral("txtVAT"), QStringLiteral("VAT:*"), &T::VAT,
                             &T::SetVAT),
        counsel,
        ItemField<T>::Text(QStringLiteral("txtDateOfWork"), QStringLiteral("Date of Work:"), false,
                           &T::DateOfWork, &T::SetDateOfWork, ItemFieldKind::Date),
    };
    // Called when a new disbursement is made, so the dialog edits the item the claim has just
    // added.
    spec.add = [](clsQX3Form& claim) { return claim.AddDisbursement(); };
    return spec;
}

ItemDialogSpec<clsQX3ExpertInvoice> ExpertInvoiceSpec() {
    using T = clsQX3ExpertInvoice;
    using F = ItemField<T>;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmExpertInvoiceEdit"),
                   QStringLiteral("Expert Invoice"),
                   QStringLiteral("Expert Invoice"),
                   QStringLiteral("Change an expert invoice's settings"),
                   6,
                   QStringLiteral("Expert Invoice"),
                   QStringLiteral("Expert Invoice"),
                   7200,
                   7600};
    // Net Amount and VAT Amount are plain fields here; only Calculate links them.
    spec.fields = {
        F::Text(QStringLiteral("txtExpertGroup"), QStringLiteral("Expert Group:*"), true,
                &T::ExpertGroup, &T::SetExpertGroup)
            .Spelled(),
        F::Text(QStringLiteral("txtExpertType"), QStringLiteral("Expert Type:*"), true,
                &T::ExpertType, &T::SetExpertType)
            .Spelled(),
        F::Flag(QStringLiteral("chkPriorAuthorityObtained"),
                QStringLiteral("Prior Authority Obtained:"), &T::PriorAuthorityObtained,
                &T::SetPriorAuthorityObtained),
        F::Amount(QStringLiteral("txtPreparationHourlyRate"),
                  QStringLiteral("Preparation Hourly Rate:"), &T::PreparationHourlyRate,
                  &T::SetPreparationHourlyRate),
        F::Amount(QStringLiteral("txtTotalPrepCost"), QStringLiteral("Total Prep Cost:"),
                  &T::TotalPrepCost, &T::SetTotalPrepCost),
        F::Amount(QStringLiteral("txtCourtAttendanceHourlyRate"),
                  QStringLiteral("Court Attendance Hourly Rate:"), &T::CourtAttendanceHourlyRate,
                  &T::SetCourtAttendanceHourlyRate),
        F::Amount(QStringLiteral("txtTotalCourtCost"), QStringLiteral("Total Court Cost:"),
                  &T::TotalCourtCost, &T::SetTotalCourtCost),
        F::Amount(QStringLiteral("txtTravelTimeCosts"), QStringLiteral("Travel Time Costs:"),
                  &T::TravelTimeCosts, &T::SetTravelTimeCosts),
        F::Amount(QStringLiteral("txtOtherCosts"), QStringLiteral("Other Costs:"), &T::OtherCosts,
                  &T::SetOtherCosts),
        F::Amount(QStringLiteral("txtNetAmount"), QStringLiteral("Net Amount:"), &T::NetAmount,
                  &T::SetNetAmount),
        F::Amount(QStringLiteral("txtVATAmount"), QStringLiteral("VAT Amount:"), &T::VATAmount,
                  &T::SetVATAmount),
    };
    // A new expert invoice is added to the claim in the same way as a disbursement.
    spec.add = [](clsQX3Form& claim) { return claim.AddExpertInvoice(); };
    return spec;
}

ItemDialogSpec<clsQX3JointInstruction> JointInstructionSpec() {
    using T = clsQX3JointInstruction;
    using F = ItemField<T>;
    ItemDialogSpec<T> spec;
    spec.layout = {QStringLiteral("frmJointInstructionEdit"),
                   QStringLiteral("Joint Instruction"),
                   QStringLiteral("Joint Instruction"),
                   QStringLiteral("Change a joint instructiuon's settings"),
                   6,
                   QStringLiteral("Joint Instruction"),
                   QStringLiteral("Joint Instruction"),
                   6600,
                   4500};
    // The joint instruction has no Calculate button, so its constructor adds nothing to the spec.
    spec.fields = {
        F::Text(QStringLiteral("txtExpertType"), QStringLiteral("Expert Type:*"), true,
                &T::ExpertType, &T::SetExpertType)
            .Spelled(12),
        F::Text(QStringLiteral("txtPartyName"), QStringLiteral("Party Name:"), false, &T::PartyName,
                &T::SetPartyName)
            .Spelled(20),
        F::Text(QStringLiteral("txtSolicitor"), QStringLiteral("Solicitor:"), false, &T::Solicitor,
                &T::SetSolicitor)
            .Spelled(20),
        F::Text(QStringLiteral("txtCertificateReference"), QStringLiteral("Certificate Reference:"),
                false, &T::CertificateReference, &T::SetCertificateReference)
            .Spelled(20),
        F::Amount(QStringLiteral("txtPercentApportioned"), QStringLiteral("Percent Apportioned:"),
                  &T::PercentApportioned, &T::SetPercentApportioned),
    };
    spec.add = [](clsQX3Form& claim) { return claim.AddJointInstruction(); };
    return spec;
}

} // namespace

QString VATOnAmountText(const QString& amountText) {
    // The text is read as its leading number and turned into money. The result is then taken at
    // the VAT rate of the current claim and written to four decimal places. The VAT switch on the
    // claim is not consulted.
    const Money amount = DecimalToMoney(LeadingNumber(amountText.toStdString()));
    return QString::fromStdString(
        PercentageCalculate(amount, CurrentClaim().VATRate()).ToString(4));
}

frmDisbursementEdit::frmDisbursementEdit() : ItemDialogOf<clsQX3Disbursement>(DisbursementSpec()) {
    // The button is made after the base has built the fields, because it is placed beside the
    // txtVAT box.
    m_cmdCalculate = AddButtonBeside(*this, QStringLiteral("txtVAT"),
                                     QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    connect(m_cmdCalculate, &oCustomButton::Click, this, &frmDisbursementEdit::Calculate);
}

oCounselBox* frmDisbursementEdit::Counsel() const {
    // The cast relies on the "oCounsel" field being made by the factory in DisbursementSpec.
    return static_cast<oCounselBox*>(Field(QStringLiteral("oCounsel")));
}

void frmDisbursementEdit::Calculate() {
    // If the amount box rejects its text, VAT is left as it stands.
    if (!AmountValid(*this, QStringLiteral("txtAmount")))
        return;
    // The value shown in the amount box is used, not the value stored on the item, so unsaved
    // edits count.
    SetValue(Field(QStringLiteral("txtVAT")),
             VATOnAmountText(ValueOf(Field(QStringLiteral("txtAmount")))));
}

frmExpertInvoiceEdit::frmExpertInvoiceEdit()
    : ItemDialogOf<clsQX3ExpertInvoice>(ExpertInvoiceSpec()) {
    // Here the button sits beside "VAT Amount", and Calculate reads "Net Amount".
    m_cmdCalculate = AddButtonBeside(*this, QStringLiteral("txtVATAmount"),
                                     QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    connect(m_cmdCalculate, &oCustomButton::Click, this, &frmExpertInvoiceEdit::Calculate);
}

void frmExpertInvoiceEdit::Calculate() {
    // As in the disbursement dialog, an invalid net amount leaves the VAT Amount box unchanged.
    if (!AmountValid(*this, QStringLiteral("txtNetAmount")))
        return;
    SetValue(Field(QStringLiteral("txtVATAmount")),
             VATOnAmountText(ValueOf(Field(QStringLiteral("txtNetAmount")))));
}

frmJointInstructionEdit::frmJointInstructionEdit()
    : ItemDialogOf<clsQX3JointInstruction>(JointInstructionSpec()) {}

} // namespace qx3
