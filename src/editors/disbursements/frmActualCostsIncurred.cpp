/*
 * Edits the current claim's actual-costs record in one window. A single table of fields drives
 * both the building of the controls and the copying of values in both directions. A second table
 * groups the tick boxes into questions: it sets the rows of each scheme's frame and makes each
 * question's ticks exclusive. Initialise must run before the window is shown, and only Save, Prev
 * and Next write the controls back to the record. Cancel leaves the record as it was. "Load From
 * Bill" fills a scheme's profit costs and VAT from the schedule of time.
 */
#include "frmActualCostsIncurred.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <string_view>

#include "ClaimSession.h"
#include "ItemDialog.h"
#include "Money.h"
#include "TimeFormatting.h"
#include "Units.h"
#include "WindowChain.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oHeaderBar.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

using R = clsQX3ActualCostsIncurred;

enum class Kind { Amount, Tick, Text };

// An Amount or Text field uses only the text accessors, and a Tick field uses only the flag
// accessors. The unused pair stays null.
struct Field {
    const char* control;
    const char* label;
    Kind kind;
    std::string (R::*getText)() const = nullptr;
    void (R::*setText)(std::string_view) = nullptr;
    bool (R::*getFlag)() const = nullptr;
    void (R::*setFlag)(bool) = nullptr;
};

Field Amount(const char* control, const char* label, std::string (R::*get)() const,
             void (R::*set)(std::string_view)) {
    // Aggregate order leaves the flag accessors null.
    return {control, label, Kind::Amount, get, set};
}
Field Tick(const char* control, const char* label, bool (R::*get)() const, void (R::*set)(bool)) {
    // The text accessors are passed as null explicitly, so the flag pair lands in the right slots.
    return {control, label, Kind::Tick, nullptr, nullptr, get, set};
}

// The record's properties in their order, which is the order of copying both ways.
const std::vector<Field>& Fields() {
    // Positions matter. Groups() and kReasons, kFixedFee and the tab-order loops all index this
    // list: 0 to 13 are care and supervision, 14 to 28 private law, 29 the fixed fee and 30 to 31
    // the exceptional-case pair. Inserting an entry shifts all of them.
    static const std::vector<Field> fields = {
        Amount("txtCareAndSupervisionProfitCosts", "Profit Costs (exc adv & enh):",
               &R::CareAndSupervisionProfitCosts, &R::SetCareAndSupervisionProfitCosts),
        Amount("txtCareAndSupervisionProfitCostsVAT", "Profit Costs VAT:",
               &R::CareAndSupervisionProfitCostsVAT, &R::SetCareAndSupervisionProfitCostsVAT),
        Tick("chkCareAndSupervisionMidlands", "Midlands:", &R::CareAndSupervisionMidlands,
             &R::SetCareAndSupervisionMidlands),
        Tick("chkCareAndSupervisionNorth", "North:", &R::CareAndSupervisionNorth,
             &R::SetCareAndSupervisionNorth),
        Tick("chkCareAndSupervisionSouth", "South:", &R::CareAndSupervisionSouth,
             &R::SetCareAndSupervisionSouth),
        Tick("chkCareAndSupervisionWales", "Wales:", &R::CareAndSupervisionWales,
             &R::SetCareAndSupervisionWales),
        Tick("chkCareAndSupervisionAChild", "A Child:", &R::CareAndSupervisionAChild,
             &R::SetCareAndSupervisionAChild),
        Tick("chkCareAndSupervisionAParent", "A Parent:", &R::CareAndSupervisionAParent,
             &R::SetCareAndSupervisionAParent),
        Tick("chkCareAndSupervisionJoined", "Joined:", &R::CareAndSupervisionJoined,
             &R::SetCareAndSupervisionJoined),
        Tick("chkCareAndSupervisionActing1", "1:", &R::CareAndSupervisionActing1,
             &R::SetCareAndSupervisionActing1),
        Tick("chkCareAndSupervisionActing2OrMore", "2 or More:",
             &R::CareAndSupervisionActing2OrMore, &R::SetCareAndSupervisionActing2OrMore),
        Tick("chkCareAndSupervisionCourtHigh", "High Court Judge:", &R::CareAndSupervisionCourtHigh,
             &R::SetCareAndSupervisionCourtHigh),
        Tick("chkCareAndSupervisionCourtCounty", "District or Circuit Judge:",
             &R::CareAndSupervisionCourtCounty, &R::SetCareAndSupervisionCourtCounty),
        Tick("chkCareAndSupervisionCourtFamilyProceeding",
             "Lay Justices or Clerks:", &R::CareAndSupervisionCourtFamilyProceeding,
             &R::SetCareAndSupervisionCourtFamilyProceeding),
        Amount("txtPrivateLawProfitCosts", "Profit Costs (exc adv & enh):",
               &R::PrivateLawProfitCosts, &R::SetPrivateLawProfitCosts),
        Amount("txtPrivateLawProfitCostsVAT", "Profit Costs VAT:", &R::PrivateLawProfitCostsVAT,
               &R::SetPrivateLawProfitCostsVAT),
        Tick("chkPrivateLawLondon", "London:", &R::PrivateLawLondon, &R::SetPrivateLawLondon),
        Tick("chkPrivateLawNonLondon", "Non-London:", &R::PrivateLawNonLondon,
             &R::SetPrivateLawNonLondon),
        Tick("chkPrivateLawPreviousClaimYes", "Yes:", &R::PrivateLawPreviousClaimYes,
             &R::SetPrivateLawPreviousClaimYes),
        Tick("chkPrivateLawPreviousClaimNo", "No:", &R::PrivateLawPreviousClaimNo,
             &R::SetPrivateLawPreviousClaimNo),
        Tick("chkPrivateLawCourtHigh", "High Court Judge:", &R::PrivateLawCourtHigh,
             &R::SetPrivateLawCourtHigh),
        Tick("chkPrivateLawCourtCounty", "District or Circuit Judge:", &R::PrivateLawCourtCounty,
             &R::SetPrivateLawCourtCounty),
        Tick("chkPrivateLawCourtFamilyProceeding", "Lay Justices or Clerks:",
             &R::PrivateLawcourtFamilyProceeding, &R::SetPrivateLawcourtFamilyProceeding),
        Tick("chkPrivateLawSettlementFeeYes", "Yes:", &R::PrivateLawSettlementFeeYes,
             &R::SetPrivateLawSettlementFeeYes),
        Tick("chkPrivateLawSettlementFeeNo", "No:", &R::PrivateLawSettlementFeeNo,
             &R::SetPrivateLawSettlementFeeNo),
        Tick("chkPrivateLawLevel3", "Level 3:", &R::PrivateLawLevel3, &R::SetPrivateLawLevel3),
        Tick("chkPrivateLawLevel4", "Level 4", &R::PrivateLawLevel4, &R::SetPrivateLawLevel4),
        Tick("chkPrivateLawEnforcement", "Enforcement:", &R::PrivateLawEnforcement,
             &R::SetPrivateLawEnforcement),
        {"txtPrivateLawWorkAtAllLevelsReasons",
         "If you did not undertake work at all levels covered by your certificate, please explain "
         "why:",
         Kind::Text, &R::PrivateLawWorkAtAllLevelsReasons, &R::SetPrivateLawWorkAtAllLevelsReasons},
        // The fixed fee is copied before the exceptional-case pair.
        Amount("txtFixedFee", "What fixed fee would apply?", &R::FixedFee, &R::SetFixedFee),
        Tick("chkExceptionalCaseYes", "Yes:", &R::ExceptionalCaseYes, &R::SetExceptionalCaseYes),
        Tick("chkExceptionalCaseNo", "No:", &R::ExceptionalCaseNo, &R::SetExceptionalCaseNo),
    };
    return fields;
}

enum class Place { CareAndSupervision, PrivateLaw, Main };

// A question and its exclusive group of ticks: ticking one unticks the others; unticking
// changes nothing.
struct Group {
    const char* question;
    Place place;
    std::vector<int> fields; // positions in Fields()
};

const std::vector<Group>& Groups() {
    // Every index listed here is a Tick field, since the constructor casts these controls to
    // oCheckBox.
    static const std::vector<Group> groups = {
        {"In which region are you based?", Place::CareAndSupervision, {2, 3, 4, 5}},
        {"Is your client:", Place::CareAndSupervision, {6, 7, 8}},
        {"How many are you acting for?", Place::CareAndSupervision, {9, 10}},
        {"In front of whom did case finish?", Place::CareAndSupervision, {11, 12, 13}},
        {"In which region are you based?", Place::PrivateLaw, {16, 17}},
        {"Have you made a previous claim for payment on account in these proceedings?",
         Place::PrivateLaw,
         {18, 19}},
        {"In front of whom did case finish?", Place::PrivateLaw, {20, 21, 22}},
        {"Are you claiming a settlement fee?", Place::PrivateLaw, {23, 24}},
        {"Which levels of work did you undertake?", Place::PrivateLaw, {25, 26, 27}},
        {"Is this an Exceptional Case?", Place::Main, {30, 31}},
    };
    return groups;
}

constexpr int kReasons = 28;
constexpr int kFixedFee = 29;

R& Record() {
    // This fetches the current claim on every call and expects it to hold an actual-costs record.
    return *CurrentClaim().ActualCostsIncurred();
}

QWidget* MakeControl(const Field& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.kind) {
    case Kind::Amount:
        // Amount boxes have a fixed size of 1215 by 315 twips.
        control = new oDecimalBox(parent);
        control->setFixedSize(TwipsToPixels(1215), TwipsToPixels(315));
        break;
    case Kind::Tick:
        control = new oCheckBox(parent);
        break;
    case Kind::Text: {
        // The reasons box is multi-line and spell-checked. It has a 100-character allowance and is
        // allowed to overrun it.
        auto* box = new oAllPurposeBox(parent);
        box->SetMultiLine(true);
        box->SetSpellCheck(true);
        box->SetCharacterAllowance(100);
        box->SetOverRun(true);
        control = box;
        break;
    }
    }
    // Control() finds controls by this name, and the load buttons pass these names.
    control->setObjectName(QString::fromLatin1(field.control));
    return control;
}

QLabel* Label(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

frmActualCostsIncurred::frmActualCostsIncurred()
    : QX3Dialog(QStringLiteral("frmActualCostsIncurred")) {
    ApplyListEditorLook(*this, QStringLiteral("Actual Costs Incurred"), 11505, 8295 + 330);

    auto* outer = new QVBoxLayout(this);
    // There is no top margin, so the menu bar and header sit flush with the dialog's top.
    outer->setContentsMargins(0, 0, 0, TwipsToPixels(120));
    outer->setSpacing(TwipsToPixels(105));

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // A non-native menu bar keeps File > Save inside the dialog on every platform.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuSave = file->addAction(QStringLiteral("&Save"));
    m_mnuSave->setObjectName(QStringLiteral("mnuSave"));
    m_mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    outer->setMenuBar(bar);

    auto* header = new oHeaderBar(this);
    header->setObjectName(QStringLiteral("oHeader"));
    header->SetCaption(QStringLiteral("Actual Costs Incurred"));
    header->SetSubCaption(QStringLiteral("Enter details of the actual costs incurred"));
    header->SetIconGroup(1);
    header->setFixedHeight(TwipsToPixels(1200));
    outer->addWidget(header);

    auto* general = new oFrame(this);
    general->setObjectName(QStringLiteral("bxGeneral"));
    general->SetCaption(QStringLiteral("Actual Costs Incurred"));
    general->SetShowExpandCollapseIcon(false);
    auto* generalRow = new QHBoxLayout;
    generalRow->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    generalRow->addWidget(general);
    outer->addLayout(generalRow, 1);
    auto* generalGrid = new QGridLayout(general);
    generalGrid->setContentsMargins(TwipsToPixels(120), TwipsToPixels(360), TwipsToPixels(120),
                                    TwipsToPixels(120));

    auto* cas = new oFrame(general);
    cas->setObjectName(QStringLiteral("fraCareAndSupervision"));
    cas->SetCaption(QStringLiteral("Care and Supervision Cases"));
    auto* plc = new oFrame(general);
    plc->setObjectName(QStringLiteral("fraPrivateLaw"));
    plc->SetCaption(QStringLiteral("Private Law Cases"));
    auto* side = new QWidget(general);
    // Care and supervision sits at the top left and the side panel at the top right. Private law
    // spans both columns beneath them.
    generalGrid->addWidget(cas, 0, 0);
    generalGrid->addWidget(side, 0, 1, Qt::AlignTop);
    generalGrid->addWidget(plc, 1, 0, 1, 2);

    const auto& fields = Fields();
    // The vector is sized to the table first, so controls can be stored at their field index
    // whatever order they are created in. m_controls[i] always pairs with Fields()[i].
    m_controls.assign(fields.size(), nullptr);
    const auto place = [&](int i, QWidget* parent) {
        QWidget* control = MakeControl(fields[static_cast<std::size_t>(i)], parent);
        m_controls[static_cast<std::size_t>(i)] = control;
        return control;
    };

    // A scheme's frame: its amounts and "Load From Bill", then one row per question.
    const auto schemeFrame = [&](oFrame* frame, Place where, int costs, const char* loadName) {
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(TwipsToPixels(120), TwipsToPixels(360), TwipsToPixels(120),
                                 TwipsToPixels(120));
        grid->setVerticalSpacing(TwipsToPixels(60));
        auto* amounts = new QHBoxLayout;
        for (int i : {costs, costs + 1}) {
            amounts->addWidget(Label(fields[static_cast<std::size_t>(i)].label, frame));
            amounts->addWidget(place(i, frame));
        }
        auto* load = new oCustomButton(QStringLiteral("Load From Bill"), frame);
        load->setObjectName(QString::fromLatin1(loadName));
        load->setFixedSize(TwipsToPixels(1455), TwipsToPixels(315));
        amounts->addWidget(load);
        amounts->addStretch(1);
        // Row 0 holds the amounts and the button. Each question of the scheme takes the next row,
        // with the question in column 0 and its ticks in column 1.
        grid->addLayout(amounts, 0, 0, 1, 2);
        int row = 1;
        for (const Group& group : Groups()) {
            if (group.place != where)
                continue;
            grid->addWidget(Label(group.question, frame), row, 0);
            auto* ticks = new QHBoxLayout;
            for (int i : group.fields) {
                auto* label = Label(fields[static_cast<std::size_t>(i)].label, frame);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ticks->addWidget(label);
                ticks->addWidget(place(i, frame));
            }
            ticks->addStretch(1);
            grid->addLayout(ticks, row, 1);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        // row ends as one past the last question. For private law, its five questions fill rows 1
        // to 5, so it returns 6.
        return std::pair{grid, row};
    };
    schemeFrame(cas, Place::CareAndSupervision, 0, "cmdCASLoadFromScheduleOfTime");
    auto [plcGrid, plcRows] =
        schemeFrame(plc, Place::PrivateLaw, 14, "cmdPLCLoadFromScheduleOfTime");
    auto* reasons = new QVBoxLayout;
    auto* reasonsLabel = Label(fields[kReasons].label, plc);
    reasonsLabel->setWordWrap(true);
    reasons->addWidget(reasonsLabel);
    reasons->addWidget(place(kReasons, plc), 1);
    // The reasons box spans all the private-law rows in column 2, rows 0 to 5.
    plcGrid->addLayout(reasons, 0, 2, plcRows, 1);
    plcGrid->setColumnStretch(2, 1);

    auto* sideGrid = new QGridLayout(side);
    sideGrid->setContentsMargins(0, TwipsToPixels(360), 0, 0);
    const Group& exceptional = Groups().back();
    sideGrid->addWidget(Label(exceptional.question, side), 0, 0, 1, 4);
    int column = 0;
    // The two ticks and their labels fill columns 0 to 3 of row 1, which is why the question and
    // fixed-fee rows span 4 columns.
    for (int i : exceptional.fields) {
        sideGrid->addWidget(Label(fields[static_cast<std::size_t>(i)].label, side), 1, column++,
                            Qt::AlignRight);
        sideGrid->addWidget(place(i, side), 1, column++, Qt::AlignLeft);
    }
    sideGrid->addWidget(Label(fields[kFixedFee].label, side), 2, 0, 1, 4);
    sideGrid->addWidget(place(kFixedFee, side), 3, 0, 1, 4, Qt::AlignLeft);

    // The load buttons are found by the object names schemeFrame gave them.
    m_casLoad = findChild<oCustomButton*>(QStringLiteral("cmdCASLoadFromScheduleOfTime"));
    m_plcLoad = findChild<oCustomButton*>(QStringLiteral("cmdPLCLoadFromScheduleOfTime"));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    m_switcher = new oLeftRightButton(this);
    m_switcher->setObjectName(QStringLiteral("oFormSwitcher"));
    m_switcher->SetLeftCaption(QStringLiteral("<< Prev"));
    m_switcher->SetRightCaption(QStringLiteral("Next >>"));
    m_switcher->setFixedSize(TwipsToPixels(1575), TwipsToPixels(495));
    buttons->addWidget(m_switcher);
    buttons->addStretch(1);
    m_cmdCancel = new oCustomButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdSave = new oCustomButton(QStringLiteral("Save"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    for (oCustomButton* b : {m_cmdCancel, m_cmdSave}) {
        b->setFixedSize(TwipsToPixels(1095), TwipsToPixels(495));
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    // The exclusive groups; they also act while the record is copied in, so a stored group
    // with several ticks shows only the last of them.
    for (const Group& group : Groups()) {
        for (int i : group.fields) {
            auto* box = static_cast<oCheckBox*>(m_controls[static_cast<std::size_t>(i)]);
            // group refers into the static vector from Groups(), so the captured reference stays
            // valid for as long as the connection exists.
            connect(box, &oCheckBox::Click, this, [this, box, &group](bool ticked) {
                if (!ticked)
                    return;
                for (int other : group.fields)
                    if (auto* o =
                            static_cast<oCheckBox*>(m_controls[static_cast<std::size_t>(other)]);
                        o != box)
                        o->SetChecked(false);
            });
        }
    }

    // Focus: each scheme's amounts, its button and its ticks, the reasons, the exceptional case
    // pair and the fixed fee, then Save, the switcher and Cancel.
    std::vector<QWidget*> order;
    // Index 1 is the care-and-supervision VAT amount, so its load button follows the two amounts.
    for (int i = 0; i < 14; ++i) {
        order.push_back(m_controls[static_cast<std::size_t>(i)]);
        if (i == 1)
            order.push_back(m_casLoad);
    }
    // This covers the private-law fields 14 to 28, reasons included, with its load button after
    // the VAT amount at 15.
    for (int i = 14; i <= kReasons; ++i) {
        order.push_back(m_controls[static_cast<std::size_t>(i)]);
        if (i == 15)
            order.push_back(m_plcLoad);
    }
    // The exceptional-case pair comes before the fixed fee, even though the fixed fee comes first
    // in the table.
    for (int i : {30, 31, kFixedFee})
        order.push_back(m_controls[static_cast<std::size_t>(i)]);
    order.push_back(m_cmdSave);
    order.push_back(m_switcher->LeftButton());
    order.push_back(m_switcher->RightButton());
    order.push_back(m_cmdCancel);
    // Each pair links one control to the next, so the order above becomes the tab chain.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_cmdSave, &oCustomButton::Click, this, [this] {
        // m_nextKey stays empty, so the caller opens nothing further after Save.
        SaveSection();
        accept();
    });
    // Reject copies nothing back, so edits are dropped and the key stays empty.
    connect(m_cmdCancel, &oCustomButton::Click, this, &QDialog::reject);
    connect(m_switcher, &oLeftRightButton::LeftClick, this, [this] { Leave(false); });
    connect(m_switcher, &oLeftRightButton::RightClick, this, [this] { Leave(true); });
    // This saves the claim file as it stands; the window's unsaved edits are not copied in first.
    connect(m_mnuSave, &QAction::triggered, this, [] { SaveClaimFileFromWindow(); });
    connect(m_casLoad, &oCustomButton::Click, this, [this] {
        LoadFromBill(QStringLiteral("txtCareAndSupervisionProfitCosts"),
                     QStringLiteral("txtCareAndSupervisionProfitCostsVAT"));
    });
    connect(m_plcLoad, &oCustomButton::Click, this, [this] {
        LoadFromBill(QStringLiteral("txtPrivateLawProfitCosts"),
                     QStringLiteral("txtPrivateLawProfitCostsVAT"));
    });
}

QWidget* frmActualCostsIncurred::Control(const QString& name) const {
    // This is a linear search by object name, and it returns null when no control has that name.
    for (QWidget* w : m_controls)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void frmActualCostsIncurred::Initialise() {
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // Fields are copied in table order. With the exclusive groups acting during this, the
        // order decides which tick of a group survives.
        if (f.kind == Kind::Tick)
            static_cast<oCheckBox*>(m_controls[i])->SetChecked((Record().*f.getFlag)());
        else
            ItemDialogBase::SetValue(m_controls[i],
                                     QString::fromStdString((Record().*f.getText)()));
    }
}

void frmActualCostsIncurred::SaveSection() {
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // This is the reverse of Initialise, over the same table and in the same order.
        if (f.kind == Kind::Tick)
            (Record().*f.setFlag)(static_cast<oCheckBox*>(m_controls[i])->Checked());
        else
            (Record().*f.setText)(ItemDialogBase::ValueOf(m_controls[i]).toStdString());
    }
}

void frmActualCostsIncurred::Leave(bool next) {
    SaveSection();
    // "Actual Costs" has the same route for every form type, so Previous always gives "Nature of
    // Proceedings" and Next gives "Counsel Outstanding Claims". Unlike ChainedListWindow, the
    // window accepts even when the key comes back empty.
    m_nextKey = ChainTarget(QStringLiteral("Actual Costs"), next,
                            QString::fromStdString(CurrentClaim().FormType()));
    accept();
}

void frmActualCostsIncurred::LoadFromBill(const QString& costsBox, const QString& vatBox) {
    clsQX3Form& claim = CurrentClaim();
    // The bill is made from the schedule as it stands now.
    claim.RenderScheduleOfTimeItemsForExport();
    // Advocacy is taken out of the net profit costs. For example, 1200.00 net with 200.00 advocacy
    // gives 1000.00, written to two places.
    const Money costs = GetNetProfitCosts(claim) - GetAdvocacyTotal(claim);
    QWidget* costsControl = Control(costsBox);
    ItemDialogBase::SetValue(costsControl, QString::fromStdString(costs.ToString(2)));
    // The VAT is worked from the figure as the box shows it.
    const Money shown =
        ParseMoney(ItemDialogBase::ValueOf(costsControl).toStdString()).value_or(Money());
    ItemDialogBase::SetValue(
        Control(vatBox),
        QString::fromStdString(PercentageCalculate(shown, claim.VATRate()).ToString(4)));
}

QString OpenActualCostsIncurred() {
    frmActualCostsIncurred window;
    // The record is copied into the controls before the window is shown.
    window.Initialise();
    ShowModal(window);
    // The key is empty after Save or Cancel and set by Prev or Next.
    return window.NextKey();
}

} // namespace qx3
