#include "frmScheduleOfTime.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "FileSaveMenu.h"
#include "Navigation.h"
#include "Units.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

const QString kOwnKey = QStringLiteral("Schedule of Time");
const QString kDisbursements = QStringLiteral("Disbursements");
const QString kCommunications = QStringLiteral("Communications");

// The bill and the additional information follow the items and the setting.
void RebuildBill(clsQX3Form& claim) {
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();
}

ListWindowSpec Spec() {
    ListGridSpec grid;
    grid.gridName = QStringLiteral("sgScheduleOfTime");
    grid.menuName = QStringLiteral("mnuScheduleOfTime");
    grid.frameCaption = QStringLiteral("Schedule of Time");
    grid.kind = QStringLiteral("Schedule of Time Item");
    // The hidden date serial sorts the rows by date; items of one date keep their order.
    grid.columns = {
        {QStringLiteral("Fee Earner"), 2, 1, 15, QStringLiteral("FeeEarnerReference")},
        {QStringLiteral("Date"), 2, 1, 15, QStringLiteral("dDate")},
        {QStringLiteral("DateSerial"), 2, 1, 0, QStringLiteral("DDateSerial"), true, false},
        {QStringLiteral("Code"), 2, 1, 10, QStringLiteral("Code")},
        {QStringLiteral("Time"), 2, 1, 15, QStringLiteral("TTime")},
        {QStringLiteral("Adv"), 2, 1, 9, QStringLiteral("Advocacy")},
        {QStringLiteral("Csl"), 2, 1, 9, QStringLiteral("Counsel")},
        {QStringLiteral("Trv"), 2, 1, 9, QStringLiteral("Travel")},
        {QStringLiteral("Wtg"), 2, 1, 9, QStringLiteral("Waiting")},
        {QStringLiteral("Enh"), 2, 1, 9, QStringLiteral("IncludeInEnhancements")},
    };
    BindList<frmScheduleOfTimeItemEdit>(grid, &clsQX3Form::ScheduleOfTimeItemsCollection,
                                        &clsQX3Form::ScheduleOfTimeItem,
                                        &clsQX3Form::DeleteScheduleOfTimeItem);
    grid.refresh = [](clsQX3Form& claim, ListChange change) {
        if (change != ListChange::Edited)
            RebuildBill(claim);
    };
    // Every item names a fee earner.
    grid.addEnabled = [](clsQX3Form& claim) {
        const auto feeEarners = claim.FeeEarnersCollection();
        return feeEarners && feeEarners->Count() > 0;
    };

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmScheduleOfTime");
    spec.title = QStringLiteral("Schedule of Time");
    spec.headerCaption = QStringLiteral("Schedule of Time");
    spec.subCaption = QStringLiteral("Edit the schedule of time for your form");
    spec.iconGroup = 11;
    spec.widthTwips = 9615;
    spec.heightTwips = 7935;
    spec.grids.push_back(std::move(grid));
    return spec;
}

} // namespace

frmScheduleOfTime::frmScheduleOfTime() : ListWindowBase(Spec()) {
    auto* body = static_cast<QVBoxLayout*>(layout());

    // File and Jump To.
    QMenuBar* bar = AddFileSaveMenu(this, true, &m_mnuSave);
    QMenu* jump = bar->addMenu(QStringLiteral("&Jump To"));
    jump->setObjectName(QStringLiteral("mnuJumpTo"));
    m_mnuDisbursements = jump->addAction(kDisbursements);
    m_mnuDisbursements->setObjectName(QStringLiteral("mnuJumpToDisbursements"));
    m_mnuDisbursements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_mnuCommunications = jump->addAction(kCommunications);
    m_mnuCommunications->setObjectName(QStringLiteral("mnuJumpToCommunications"));
    m_mnuCommunications->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    body->setMenuBar(bar);

    // The setting, under the grid inside its frame.
    auto* frame = findChild<QWidget*>(QStringLiteral("fraScheduleOfTime"));
    auto* inside = static_cast<QGridLayout*>(frame->layout());
    auto* settingRow = new QHBoxLayout;
    auto* label = new QLabel(
        QStringLiteral("Exclude Non-Advocacy Items from Bill (Claim1A Only):"), frame);
    label->setObjectName(QStringLiteral("lblExcludeNonAdvocacy"));
    m_chkExclude = new oCheckBox(frame);
    m_chkExclude->setObjectName(QStringLiteral("chkExcludeNonAdvocacy"));
    m_chkExclude->setFixedSize(TwipsToPixels(315), TwipsToPixels(315));
    label->setBuddy(m_chkExclude);
    settingRow->addWidget(label);
    settingRow->addWidget(m_chkExclude);
    settingRow->addStretch(1);
    inside->addLayout(settingRow, 2, 0, 1, 2);

    // The bottom row: the switcher on the left, the jumps beside Close.
    auto* buttons = static_cast<QHBoxLayout*>(body->itemAt(body->count() - 1)->layout());
    m_switcher = new oLeftRightButton(this);
    m_switcher->setObjectName(QStringLiteral("oFormSwitcher"));
    m_switcher->SetLeftCaption(QStringLiteral("<< Prev"));
    m_switcher->SetRightCaption(QStringLiteral("Next >>"));
    m_switcher->setFixedSize(TwipsToPixels(1575), TwipsToPixels(495));
    buttons->insertWidget(0, m_switcher);
    m_cmdDisbursements = new oCustomButton(kDisbursements, this);
    m_cmdDisbursements->setObjectName(QStringLiteral("cmdDisbursements"));
    m_cmdCommunications = new oCustomButton(kCommunications, this);
    m_cmdCommunications->setObjectName(QStringLiteral("cmdCommunications"));
    int at = buttons->count() - 1; // before Close
    for (oCustomButton* b : {m_cmdDisbursements, m_cmdCommunications}) {
        b->setFixedSize(TwipsToPixels(1575), b->sizeHint().height());
        buttons->insertWidget(at++, b);
    }

    m_chkExclude->SetChecked(CurrentClaim().ExcludeNonAdvocacy());

    connect(m_mnuSave, &QAction::triggered, this, [] { SaveClaimFromWindow(); });
    connect(m_mnuDisbursements, &QAction::triggered, this, [this] { JumpTo(kDisbursements); });
    connect(m_mnuCommunications, &QAction::triggered, this, [this] { JumpTo(kCommunications); });
    connect(m_cmdDisbursements, &oCustomButton::Click, this, [this] { JumpTo(kDisbursements); });
    connect(m_cmdCommunications, &oCustomButton::Click, this, [this] { JumpTo(kCommunications); });
    connect(m_switcher, &oLeftRightButton::LeftClick, this, &frmScheduleOfTime::Previous);
    connect(m_switcher, &oLeftRightButton::RightClick, this, &frmScheduleOfTime::Next);
    // Close stores the setting before the window unloads; the close box stores nothing.
    disconnect(cmdClose(), nullptr, this, nullptr);
    connect(cmdClose(), &oCustomButton::Click, this, [this] {
        StoreSetting();
        Close();
    });
}

void frmScheduleOfTime::StoreSetting() {
    clsQX3Form& claim = CurrentClaim();
    if (claim.ExcludeNonAdvocacy() != m_chkExclude->Checked())
        claim.SetExcludeNonAdvocacy(m_chkExclude->Checked());
    RebuildBill(claim);
}

void frmScheduleOfTime::JumpTo(const QString& key) {
    StoreSetting();
    m_nextKey = key;
    accept();
}

void frmScheduleOfTime::Leave(bool next) {
    StoreSetting();
    const QString target =
        NavigationTarget(kOwnKey, next ? NavigationDirection::Next : NavigationDirection::Previous,
                         QString::fromStdString(CurrentClaim().FormType()));
    // A form type the chain does not know: the setting is stored and the window stays open.
    if (target.isEmpty())
        return;
    m_nextKey = target;
    accept();
}

} // namespace qx3
