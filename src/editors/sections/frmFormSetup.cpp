/*
 * A dialog that edits claim-wide settings of the current claim: the form type, VAT and its rate,
 * the form header ticks and texts, which pages to include, and the notes. The constructor builds
 * the widgets, connects their signals, fills the form-type list and then loads the claim. The load
 * must come after the list is filled, because it looks the stored type up in the list. Only
 * cmdClose_Click writes to the claim: it checks the VAT rate, copies every control back through
 * the claim's setters and accepts. kPageFlags lets loading and saving treat the page ticks as one
 * indexed loop.
 */
#include "frmFormSetup.h"

#include <array>
#include <utility>

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ClaimSession.h"
#include "FocusOrder.h"
#include "ItemDialog.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oHeaderBar.h"

namespace qx3 {
namespace {

using PageGetter = bool (clsQX3Form::*)() const;
using PageSetter = void (clsQX3Form::*)(bool);

// One getter and setter pair per page, at index page - 1, called through pointers to members. The
// entries must stay in page order, or a tick would load from one page's flag and save into
// another.
constexpr std::array<std::pair<PageGetter, PageSetter>, frmFormSetup::kPages> kPageFlags = {{
    {&clsQX3Form::IncludePage1, &clsQX3Form::SetIncludePage1},
    {&clsQX3Form::IncludePage2, &clsQX3Form::SetIncludePage2},
    {&clsQX3Form::IncludePage3, &clsQX3Form::SetIncludePage3},
    {&clsQX3Form::IncludePage4, &clsQX3Form::SetIncludePage4},
    {&clsQX3Form::IncludePage5, &clsQX3Form::SetIncludePage5},
    {&clsQX3Form::IncludePage6, &clsQX3Form::SetIncludePage6},
    {&clsQX3Form::IncludePage7, &clsQX3Form::SetIncludePage7},
    {&clsQX3Form::IncludePage8, &clsQX3Form::SetIncludePage8},
    {&clsQX3Form::IncludePage9, &clsQX3Form::SetIncludePage9},
    {&clsQX3Form::IncludePage10, &clsQX3Form::SetIncludePage10},
    {&clsQX3Form::IncludePage11, &clsQX3Form::SetIncludePage11},
    {&clsQX3Form::IncludePage12, &clsQX3Form::SetIncludePage12},
    {&clsQX3Form::IncludePage13, &clsQX3Form::SetIncludePage13},
}};

// The only two items of the form-type list. LoadFromClaim matches the stored type against them
// exactly and case-sensitively, and cmbFormType_Click compares against kClaim1.
const QString kClaim1 = QStringLiteral("Claim1");
const QString kClaim1A = QStringLiteral("Claim1A");

oFrame* NewFrame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new oFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->SetCaption(QLatin1String(caption));
    return frame;
}

QGridLayout* FrameGrid(oFrame* frame) {
    auto* grid = new QGridLayout(frame);
    // Leaves 360 twips above the first row, twice the 180 at the sides and bottom.
    grid->setContentsMargins(TwipsToPixels(180), TwipsToPixels(360), TwipsToPixels(180),
                             TwipsToPixels(180));
    grid->setHorizontalSpacing(TwipsToPixels(120));
    grid->setVerticalSpacing(TwipsToPixels(90));
    return grid;
}

oCheckBox* NewTick(QWidget* parent, const QString& name) {
    auto* tick = new oCheckBox(parent);
    tick->setObjectName(name);
    return tick;
}

// A label and its control, the control right of the label. A long caption takes two lines
// rather than crowd the frame.
void AddRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* control,
            bool twoLines = false) {
    // Parented to the grid's widget, so the frame owns the label.
    auto* caption = new QLabel(label, grid->parentWidget());
    if (twoLines) {
        const QFontMetrics metrics(caption->font());
        caption->setWordWrap(true);
        // The minimum width is half the caption's advance plus six average characters. For
        // example, a 400-pixel caption with 7-pixel characters gives 200 + 42 = 242 pixels, so the
        // text wraps to two lines without needing to break exactly at its middle.
        caption->setMinimumWidth(metrics.horizontalAdvance(label) / 2 +
                                 metrics.averageCharWidth() * 6);
        caption->setMinimumHeight(metrics.lineSpacing() * 2);
    }
    // The buddy lets a mnemonic in the label move focus to the control.
    caption->setBuddy(control);
    grid->addWidget(caption, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(control, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

frmFormSetup::frmFormSetup(QWidget* parent) : QX3Dialog(QStringLiteral("frmFormSetup"), parent) {
    ApplyListEditorLook(*this, QStringLiteral("Form Setup"), 11040, 7200);
    // Must run before the connects and loads below, since they use the members that BuildLayout
    // creates.
    BuildLayout();
    connect(m_chkVAT, &oCheckBox::Click, this, &frmFormSetup::chkVAT_Click);
    // The index is dropped because cmbFormType_Click reads the combo itself.
    connect(m_cmbFormType, &QComboBox::currentIndexChanged, this,
            [this](int) { cmbFormType_Click(); });
    connect(m_cmdClose, &oCustomButton::Click, this, &frmFormSetup::cmdClose_Click);
    // Fills the list before LoadFromClaim searches it. Because the connections already exist, the
    // load's setCurrentIndex may call cmbFormType_Click once more.
    LoadFormTypes();
    LoadFromClaim();
}

void frmFormSetup::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, TwipsToPixels(120));
    outer->setSpacing(TwipsToPixels(120));

    auto* header = new oHeaderBar(this);
    header->setObjectName(QStringLiteral("oHeader"));
    header->SetCaption(QStringLiteral("Form Setup"));
    header->SetSubCaption(QStringLiteral("Define the form type and preferences"));
    header->SetIconGroup(12);
    // A fixed height keeps the header from taking spare space, which goes to the body instead.
    header->setFixedHeight(header->sizeHint().height());
    outer->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    body->setSpacing(TwipsToPixels(120));
    // Stretch 1 hands the dialog's extra height to the body, and within it to the notes frame.
    outer->addLayout(body, 1);

    oFrame* general = NewFrame(this, "fraGeneral", "General");
    QGridLayout* generalGrid = FrameGrid(general);
    m_cmbFormType = new QComboBox(general);
    m_cmbFormType->setObjectName(QStringLiteral("cmbFormType"));
    m_cmbFormType->setEditable(false);
    m_cmbFormType->setFixedWidth(TwipsToPixels(1500));
    AddRow(generalGrid, 0, 0, QStringLiteral("Form Type:"), m_cmbFormType);
    m_chkVAT = NewTick(general, QStringLiteral("chkVAT"));
    m_txtVATRate = new oDecimalBox(general);
    m_txtVATRate->setObjectName(QStringLiteral("txtVATRate"));
    m_txtVATRate->setFixedSize(TwipsToPixels(900), TwipsToPixels(315));
    // Starts disabled; LoadFromClaim then applies the loaded VAT tick through chkVAT_Click.
    m_txtVATRate->SetEnabled(false);
    auto* vat = new QHBoxLayout;
    vat->setSpacing(TwipsToPixels(90));
    vat->addWidget(m_chkVAT);
    vat->addWidget(m_txtVATRate);
    vat->addWidget(new QLabel(QStringLiteral("%"), general));
    vat->addStretch(1);
    auto* vatLabel = new QLabel(QStringLiteral("VAT:"), general);
    vatLabel->setBuddy(m_chkVAT);
    generalGrid->addWidget(vatLabel, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The VAT row holds a tick, the rate and a "%" label in a nested layout, so it cannot use
    // AddRow's single control.
    generalGrid->addLayout(vat, 1, 1);
    m_chkIncludePanelMembershipContSheet =
        NewTick(general, QStringLiteral("chkIncludePanelMembershipContSheet"));
    AddRow(generalGrid, 2, 0, QStringLiteral("Include Panel Membership Cont. Sheet:"),
           m_chkIncludePanelMembershipContSheet, true);
    generalGrid->setColumnStretch(0, 1);
    generalGrid->setColumnStretch(1, 1);

    oFrame* formHeader = NewFrame(this, "fraFormHeader", "Form Header");
    QGridLayout* headerGrid = FrameGrid(formHeader);
    m_chkCostsAssessedByLSC = NewTick(formHeader, QStringLiteral("chkCostsAssessedByLSC"));
    m_chkCostsAssessedByCourt = NewTick(formHeader, QStringLiteral("chkCostsAssessedByCourt"));
    m_chkExceptionalCaseFunding = NewTick(formHeader, QStringLiteral("chkExceptionalCaseFunding"));
    m_chkMentalHealth = NewTick(formHeader, QStringLiteral("chkMentalHealth"));
    m_chkVHCC = NewTick(formHeader, QStringLiteral("chkVHCC"));
    // AddRow puts each box one column right of its caption, so these ticks use columns 0–1 and
    // 2–3. That is why the text row below spans four columns.
    AddRow(headerGrid, 0, 0, QStringLiteral("Claim for costs to be assessed by the LAA:"),
           m_chkCostsAssessedByLSC, true);
    AddRow(headerGrid, 1, 0, QStringLiteral("Claim for costs assessed by the Court:"),
           m_chkCostsAssessedByCourt, true);
    AddRow(headerGrid, 2, 0, QStringLiteral("Exceptional Case Funding determination:"),
           m_chkExceptionalCaseFunding, true);
    AddRow(headerGrid, 0, 2, QStringLiteral("Mental Health/Court of Protection:"),
           m_chkMentalHealth, true);
    AddRow(headerGrid, 1, 2, QStringLiteral("VHCC/HCC:"), m_chkVHCC);
    // Both header texts get a 40-character allowance, no spell check and a fixed 315-twip height.
    const auto textBox = [formHeader](const char* name) {
        auto* box = new oAllPurposeBox(formHeader);
        box->setObjectName(QLatin1String(name));
        box->SetCharacterAllowance(40);
        box->SetSpellCheck(false);
        box->setFixedHeight(TwipsToPixels(315));
        return box;
    };
    m_txtStageNumber = textBox("txtStageNumber");
    m_txtTypeOfCase = textBox("txtTypeOfCase");
    // The layout would squeeze the stage number until even "Stage 12" scrolls against the left
    // border; keep room for it (with the edit's own margins) beside the character counter.
    const int textRoom =
        m_txtStageNumber->Editor()->fontMetrics().horizontalAdvance(QStringLiteral("Stage 12")) +
        TwipsToPixels(240);
    m_txtStageNumber->setMinimumWidth(textRoom + TwipsToPixels(495));
    auto* texts = new QGridLayout;
    texts->setHorizontalSpacing(TwipsToPixels(120));
    texts->addWidget(new QLabel(QStringLiteral("Stage Number:"), formHeader), 0, 0);
    texts->addWidget(m_txtStageNumber, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Type of Case:"), formHeader), 0, 2);
    texts->addWidget(m_txtTypeOfCase, 0, 3);
    texts->setColumnStretch(1, 1);
    // The type of case takes twice the spare width given to the stage number.
    texts->setColumnStretch(3, 2);
    headerGrid->addLayout(texts, 3, 0, 1, 4);
    headerGrid->setColumnStretch(0, 1);
    headerGrid->setColumnStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(TwipsToPixels(120));
    // General and Form Header share the top row in the ratio 3 to 5.
    top->addWidget(general, 3);
    top->addWidget(formHeader, 5);
    body->addLayout(top);

    oFrame* pages = NewFrame(this, "fraPages", "Pages");
    QGridLayout* pagesGrid = FrameGrid(pages);
    for (int page = 1; page <= kPages; ++page) {
        oCheckBox* tick = NewTick(pages, QStringLiteral("chkIncludePage%1").arg(page));
        m_chkIncludePage[page - 1] = tick;
        // Each page takes two grid columns: page 1 uses columns 0 and 1, and page n uses 2(n − 1)
        // and 2(n − 1) + 1.
        AddRow(pagesGrid, 0, (page - 1) * 2, QStringLiteral("%1:").arg(page), tick);
    }
    // The stretch column after the last page keeps the ticks packed to the left.
    pagesGrid->setColumnStretch(kPages * 2, 1);
    // Page 1 is always exported from here: it cannot be switched off.
    m_chkIncludePage[0]->SetChecked(true);
    m_chkIncludePage[0]->SetEnabled(false);
    body->addWidget(pages);

    oFrame* notes = NewFrame(this, "fraNotes", "Notes");
    QGridLayout* notesGrid = FrameGrid(notes);
    m_txtNotes = new oAllPurposeBox(notes);
    m_txtNotes->setObjectName(QStringLiteral("txtNotes"));
    m_txtNotes->SetMultiLine(true);
    m_txtNotes->SetSpellCheck(true);
    // Allowance 0 here, unlike the 40 of the header texts.
    m_txtNotes->SetCharacterAllowance(0);
    notesGrid->addWidget(m_txtNotes, 0, 0);
    body->addWidget(notes, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    buttons->addStretch(1);
    m_cmdClose = new oCustomButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // The button is fixed at its size hint, so the stretch before it pushes it to the right edge.
    m_cmdClose->setFixedSize(m_cmdClose->sizeHint());
    buttons->addWidget(m_cmdClose);
    outer->addLayout(buttons);

    // The order of the window's list, except that the box of page 13 comes after Close.
    QList<QWidget*> order = {m_cmbFormType,
                             m_chkVAT,
                             m_txtVATRate,
                             m_chkIncludePanelMembershipContSheet,
                             m_chkCostsAssessedByLSC,
                             m_chkCostsAssessedByCourt,
                             m_chkExceptionalCaseFunding,
                             m_chkMentalHealth,
                             m_chkVHCC,
                             m_txtStageNumber,
                             m_txtTypeOfCase};
    // Stops one short of kPages, leaving the last page's box to be added after Close.
    for (int page = 1; page < kPages; ++page)
        order << m_chkIncludePage[page - 1];
    order << m_txtNotes << m_cmdClose << m_chkIncludePage[kPages - 1];
    SetFocusOrder(order);
    // The form type has focus when the dialog opens.
    m_cmbFormType->setFocus(Qt::OtherFocusReason);
}

void frmFormSetup::LoadFormTypes() {
    // Cleared first, so a second call does not list the types twice.
    m_cmbFormType->clear();
    m_cmbFormType->addItem(kClaim1);
    m_cmbFormType->addItem(kClaim1A);
}

void frmFormSetup::LoadFromClaim() {
    const clsQX3Form& claim = CurrentClaim();
    const QString formType = QString::fromStdString(claim.FormType());
    // The match is exact and case-sensitive, so a stored "claim1" gives −1 and is treated as not
    // offered.
    const int entry = m_cmbFormType->findText(formType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A form type the list does not offer (a file made elsewhere) is shown but not chosen, so
    // Close keeps it unless the user picks one of the two.
    m_cmbFormType->setPlaceholderText(entry < 0 ? formType : QString());
    // An entry of −1 leaves nothing selected, which is when the placeholder shows.
    m_cmbFormType->setCurrentIndex(entry);
    m_chkVAT->SetChecked(claim.VAT());
    m_txtVATRate->SetText(QString::fromStdString(claim.VATRate()));
    m_chkIncludePanelMembershipContSheet->SetChecked(claim.IncludePanelMembershipContSheet());
    m_chkCostsAssessedByLSC->SetChecked(claim.CostsAssessedByLSC());
    m_chkCostsAssessedByCourt->SetChecked(claim.CostsAssessedByCourt());
    m_chkExceptionalCaseFunding->SetChecked(claim.ExceptionalCaseFunding());
    m_chkMentalHealth->SetChecked(claim.MentalHealth());
    m_chkVHCC->SetChecked(claim.VHCC());
    m_txtStageNumber->SetText(QString::fromStdString(claim.StageNumber()));
    m_txtTypeOfCase->SetText(QString::fromStdString(claim.TypeOfCase()));
    for (int page = 0; page < kPages; ++page)
        m_chkIncludePage[page]->SetChecked((claim.*kPageFlags[page].first)());
    m_txtNotes->SetText(QString::fromStdString(claim.Notes()));
    // The two rules hold from the start, whether or not loading changed anything.
    chkVAT_Click(m_chkVAT->Checked());
    cmbFormType_Click();
}

void frmFormSetup::chkVAT_Click(bool bNewVal) {
    // Called by the tick's signal and once by LoadFromClaim.
    m_txtVATRate->SetEnabled(bNewVal);
}

void frmFormSetup::cmbFormType_Click() {
    // "Claim1" has ten pages; the ticks of the last three stay as they are either way.
    const bool claim1 =
        m_cmbFormType->currentIndex() >= 0 && m_cmbFormType->currentText() == kClaim1;
    for (int page = 11; page <= kPages; ++page)
        m_chkIncludePage[page - 1]->SetEnabled(!claim1);
}

void frmFormSetup::cmdClose_Click() {
    // A rate that is no number would price every VAT amount of the claim as nothing.
    if (!BoxesValid({m_txtVATRate}))
        return;
    clsQX3Form& claim = CurrentClaim();
    // With nothing selected, the claim's stored form type stays as it was.
    if (m_cmbFormType->currentIndex() >= 0)
        claim.SetFormType(m_cmbFormType->currentText().toStdString());
    claim.SetVAT(m_chkVAT->Checked());
    // The rate is written only when KeepsStoredValue is false for the box; otherwise the claim's
    // rate is left untouched.
    if (!KeepsStoredValue(*m_txtVATRate))
        claim.SetVATRate(m_txtVATRate->Text().toStdString());
    claim.SetIncludePanelMembershipContSheet(m_chkIncludePanelMembershipContSheet->Checked());
    claim.SetCostsAssessedByLSC(m_chkCostsAssessedByLSC->Checked());
    claim.SetCostsAssessedByCourt(m_chkCostsAssessedByCourt->Checked());
    claim.SetExceptionalCaseFunding(m_chkExceptionalCaseFunding->Checked());
    claim.SetMentalHealth(m_chkMentalHealth->Checked());
    claim.SetVHCC(m_chkVHCC->Checked());
    // The stage number and type of case are written even when empty.
    claim.SetStageNumber(m_txtStageNumber->Text().toStdString());
    claim.SetTypeOfCase(m_txtTypeOfCase->Text().toStdString());
    // Disabled boxes are saved too, so a "Claim1" form keeps the ticks of pages 11 onward as they
    // were.
    for (int page = 0; page < kPages; ++page)
        (claim.*kPageFlags[page].second)(m_chkIncludePage[page]->Checked());
    claim.SetNotes(m_txtNotes->Text().toStdString());
    // Accepts only after every value has been written back.
    accept();
}

} // namespace qx3
