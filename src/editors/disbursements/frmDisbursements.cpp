/*
 * Builds the disbursements list window from declarative specs: three bound grids, an arrange step
 * that places them with a hand-built answers page inside a fixed-size captioned accordion, and a
 * chain of two jump buttons. The constructor then looks up the answer controls by object name,
 * registers StoreAnswers as the window's store step and copies the claim's answers in. Click
 * handlers keep the Yes and No ticks exclusive, while the reasons box is free text. The other
 * disbursements grid's refresh re-separates counsel's fees from the rest after each change.
 */
#include "frmDisbursements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "DisbursementDialogs.h"
#include "Units.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oFrame.h"

namespace qx3 {
namespace {

// Sizes are in twips and converted with TwipsToPixels; the frame is 240 twips narrower than the
// window, which leaves room for the 120-twip margins on each side of its row in Arrange.
constexpr int kWidthTwips = 10920;
constexpr int kHeightTwips = 8700;
constexpr int kFrameHeightTwips = 6150;

// These object names are set by AnswersPage and looked up by the constructor with findChild, which
// returns nullptr on a mismatch and leaves the matching pointer null.
const char* const kYes = "chkExpertsMeetMOJStandardYes";
const char* const kNo = "chkExpertsMeetMOJStandardNo";
const char* const kReasons = "txtExpertsMeetMOJStandardReasons";

// The page of the experts' standard question.
QWidget* AnswersPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pctExpertsMeetMOJStandard"));
    // Four columns: the Yes and No labels and ticks on row 1, while the question, the reasons
    // caption and the reasons box span all four.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(120),
                             TwipsToPixels(120));
    auto* question = new QLabel(
        QStringLiteral("If these are proceedings involving a dispute about children, are you "
                       "satisfied that the experts used meet the Ministry of Justice standards "
                       "for experts in England and Wales?"),
        page);
    question->setWordWrap(true);
    grid->addWidget(question, 0, 0, 1, 4);
    auto* yes = new oCheckBox(page);
    yes->setObjectName(QString::fromLatin1(kYes));
    auto* no = new oCheckBox(page);
    no->setObjectName(QString::fromLatin1(kNo));
    grid->addWidget(new QLabel(QStringLiteral("Yes:"), page), 1, 0, Qt::AlignRight);
    grid->addWidget(yes, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("No:"), page), 1, 2, Qt::AlignRight);
    grid->addWidget(no, 1, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("If no, give reasons:"), page), 2, 0, 1, 4);
    // A multi-line, spell-checked box with a 250-character allowance.
    auto* reasons = new oAllPurposeBox(page);
    reasons->setObjectName(QString::fromLatin1(kReasons));
    reasons->SetMultiLine(true);
    reasons->SetSpellCheck(true);
    reasons->SetCharacterAllowance(250);
    reasons->SetOverRun(true);
    grid->addWidget(reasons, 3, 0, 1, 4);
    // Extra height goes to the reasons box and extra width goes to the right of the No tick.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

// The frames are indexed by the header's grid constants, and containers[] names them in that same
// order, so frames must not hold more than three entries.
void Arrange(ListWindowBase& window, QVBoxLayout& body, const std::vector<QWidget*>& frames) {
    auto* frame = new oFrame(&window);
    frame->setObjectName(QStringLiteral("bxGeneral"));
    frame->SetCaption(QStringLiteral("Disbursements"));
    // The frame's fixed size is (10920 - 240) by 6150 twips, converted to pixels.
    frame->setFixedSize(TwipsToPixels(kWidthTwips - 240), TwipsToPixels(kFrameHeightTwips));
    auto* switcher = new oContentSwitcher(frame);
    switcher->setObjectName(QStringLiteral("oDisbursementsSwitcher"));
    // The pages are sized from the switcher as they are added, before the window is shown.
    switcher->setGeometry(TwipsToPixels(120), TwipsToPixels(360),
                          frame->width() - TwipsToPixels(240),
                          frame->height() - TwipsToPixels(480));
    constexpr int kPages = 4;
    // Every page, the answers page included, is fixed to this one height, computed from the
    // switcher's height and the four pages, so each page fills the same space when it is open.
    const int contentHeight = oContentSwitcher::OpenContentHeight(switcher->height(), kPages);
    const char* const containers[] = {"pctExpertInvoices", "pctJointInstructions",
                                      "pctOtherDisbursements"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->setObjectName(QString::fromLatin1(containers[i]));
        frames[i]->setFixedHeight(contentHeight);
    }
    QWidget* answers = AnswersPage(&window);
    answers->setFixedHeight(contentHeight);
    // Pages are added in display order, which differs from grid order: the answers page sits
    // second, between the expert invoices and the joint instructions.
    switcher->AddContent(frames[frmDisbursements::kExpertInvoices],
                         QStringLiteral("Expert Invoices"));
    switcher->AddContent(answers, QStringLiteral("Experts Meet MOJ Standard"));
    switcher->AddContent(frames[frmDisbursements::kJointInstructions],
                         QStringLiteral("Joint Instructions"));
    switcher->AddContent(frames[frmDisbursements::kOtherDisbursements],
                         QStringLiteral("Other Disbursements"));
    // A 120-twip margin on each side keeps the frame off the window's edges, and the stretch below
    // holds it at the top of the body.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    row->addWidget(frame);
    body.addLayout(row);
    body.addStretch(1);
}

// Gathers one grid's control, menu and add-button names, its item kind and its columns; no frame
// caption is set here.
ListGridSpec Grid(const char* grid, const char* menu, const char* add, const char* kind,
                  std::vector<ListColumn> columns) {
    ListGridSpec spec;
    spec.gridName = QString::fromLatin1(grid);
    spec.menuName = QString::fromLatin1(menu);
    spec.addName = QString::fromLatin1(add);
    spec.kind = QString::fromLatin1(kind);
    spec.columns = std::move(columns);
    return spec;
}

// Every column uses these two settings, except Description, which passes 0, 0. Widths add up to
// 100 in each grid: five 20s here, and 52 plus four 12s below.
ListColumn Centred(const char* caption, int width, const char* property) {
    return {QString::fromLatin1(caption), 2, 1, width, QString::fromLatin1(property)};
}

ListWindowSpec Spec() {
    ListGridSpec experts = Grid(
        "sgExpertInvoices", "mnuExpertInvoices", "cmdAddExpertInvoice", "Expert Invoice",
        {Centred("Expert Group", 20, "ExpertGroup"), Centred("Expert Type", 20, "ExpertType"),
         Centred("Total Prep", 20, "TotalPrepCost"), Centred("Total Court", 20, "TotalCourtCost"),
         Centred("Net Amount", 20, "NetAmount")});
    // Binds the grid to frmExpertInvoiceEdit and to the claim's collection, single-item and delete
    // members.
    BindList<frmExpertInvoiceEdit>(experts, &clsQX3Form::ExpertInvoicesCollection,
                                   &clsQX3Form::ExpertInvoice, &clsQX3Form::DeleteExpertInvoice);

    ListGridSpec joint = Grid(
        "sgJointInstructions", "mnuJointInstructions", "cmdAddJointInstruction",
        "Joint Instruction",
        {Centred("Expert Type", 20, "ExpertType"), Centred("Party Name", 20, "PartyName"),
         Centred("Solicitor", 20, "Solicitor"), Centred("Cert Ref", 20, "CertificateReference"),
         Centred("App'd %", 20, "PercentApportioned")});
    BindList<frmJointInstructionEdit>(joint, &clsQX3Form::JointInstructionsCollection,
                                      &clsQX3Form::JointInstruction,
                                      &clsQX3Form::DeleteJointInstruction);

    ListGridSpec other = Grid(
        "sgOtherDisbursements", "mnuOtherDisbursements", "cmdAddOtherDisbursement", "Disbursement",
        {{QStringLiteral("Description"), 0, 0, 52, QStringLiteral("Description")},
         Centred("Amount", 12, "Amount"),
         Centred("VAT", 12, "VAT"),
         Centred("Counsel", 12, "Counsel"),
         Centred("Date", 12, "DateOfWork")});
    BindList<frmDisbursementEdit>(other, &clsQX3Form::DisbursementsCollection,
                                  &clsQX3Form::Disbursement, &clsQX3Form::DeleteDisbursement);
    // Counsel's fees and the other disbursements are read by the totals and the export in the
    // grid's order: any change, a move included, separates them again.
    other.refresh = [](clsQX3Form& claim, ListChange) {
        // The ListChange argument is ignored, so every kind of change takes this one path.
        claim.SeparateCounselAndNonCounselDisbursements();
    };

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmDisbursements");
    spec.title = QStringLiteral("Disbursements");
    spec.headerCaption = QStringLiteral("Disbursements");
    spec.subCaption = QStringLiteral("Edit the disbursements for your form");
    spec.iconGroup = 6;
    spec.widthTwips = kWidthTwips;
    spec.heightTwips = kHeightTwips;
    // The grid order sets the positions kExpertInvoices, kJointInstructions and
    // kOtherDisbursements, and Arrange relies on them to index its frames.
    spec.grids = {std::move(experts), std::move(joint), std::move(other)};
    spec.arrange = &Arrange;
    return spec;
}

// Two jumps out of the chain, each with a caption, a button name and a shortcut: Ctrl+T for the
// schedule of time and Ctrl+C for communications. No store is set here; the constructor installs
// one with SetStore.
ChainSpec Chain() {
    ChainSpec chain;
    chain.key = QStringLiteral("Disbursements");
    chain.jumps = {
        {QStringLiteral("Schedule of Time"), QStringLiteral("cmdScheduleOfTime"),
         QKeySequence(Qt::CTRL | Qt::Key_T)},
        {QStringLiteral("Communications"), QStringLiteral("cmdCommunications"),
         QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    return chain;
}

} // namespace

frmDisbursements::frmDisbursements() : ChainedListWindow(Spec(), Chain()) {
    // These lookups need the named children to exist by now, so they rely on the base constructor
    // having run Arrange.
    m_switcher = findChild<oContentSwitcher*>(QStringLiteral("oDisbursementsSwitcher"));
    m_yes = findChild<oCheckBox*>(QString::fromLatin1(kYes));
    m_no = findChild<oCheckBox*>(QString::fromLatin1(kNo));
    m_reasons = findChild<oAllPurposeBox*>(QString::fromLatin1(kReasons));
    // The claim passed to the store is ignored, and StoreAnswers writes to CurrentClaim instead.
    SetStore([this](clsQX3Form&) { StoreAnswers(); });

    // Ticking one answer unticks the other; unticking changes nothing else.
    connect(m_yes, &oCheckBox::Click, this, [this](bool ticked) {
        // Only a tick clears the other box, so both can be left unticked.
        if (ticked)
            m_no->SetChecked(false);
    });
    connect(m_no, &oCheckBox::Click, this, [this](bool ticked) {
        if (ticked)
            m_yes->SetChecked(false);
    });
    // Copied in through the same rule: a stored pair with both ticked shows only "No".
    const clsQX3Form& claim = CurrentClaim();
    m_yes->SetChecked(claim.ExpertsMeetMOJStandardYes());
    m_no->SetChecked(claim.ExpertsMeetMOJStandardNo());
    // The reasons are held as std::string; fromStdString here and toStdString in StoreAnswers
    // convert them as UTF-8.
    m_reasons->SetText(QString::fromStdString(claim.ExpertsMeetMOJStandardReasons()));
}

void frmDisbursements::StoreAnswers() {
    // The three controls are written as they stand, each tick separately, so the claim can record
    // neither answer ticked.
    clsQX3Form& claim = CurrentClaim();
    claim.SetExpertsMeetMOJStandardYes(m_yes->Checked());
    claim.SetExpertsMeetMOJStandardNo(m_no->Checked());
    claim.SetExpertsMeetMOJStandardReasons(m_reasons->Text().toStdString());
}

} // namespace qx3
