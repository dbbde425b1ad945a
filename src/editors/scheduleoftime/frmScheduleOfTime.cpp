/*
 * Builds the schedule of time window as a ChainedListWindow. Spec describes one ten-column grid.
 * Its hooks rebuild the bill after list changes and keep Add off while the claim has no fee
 * earners, and its arrange step puts an "exclude non-advocacy" tick box inside the grid's frame.
 * Chain adds jumps to Disbursements and Communications. The constructor finds that tick box by
 * name, loads it from the claim and registers StoreSetting, which writes the tick back and
 * rebuilds the bill.
 */
#include "frmScheduleOfTime.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Units.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCheckBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

// The bill and the additional information follow the items and the setting.
void RebuildBill(clsQX3Form& claim) {
    // Items are rendered for export first, then the additional information items.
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
    // Every kind of list change except an edit rebuilds the bill.
    grid.refresh = [](clsQX3Form& claim, ListChange change) {
        if (change != ListChange::Edited)
            RebuildBill(claim);
    };
    // Every item names a fee earner.
    grid.addEnabled = [](clsQX3Form& claim) {
        const auto feeEarners = claim.FeeEarnersCollection();
        // A missing fee earner collection disables Add, just as an empty one does.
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
    // The setting stands under the grid, inside its frame.
    spec.arrange = [](ListWindowBase&, QVBoxLayout& body, const std::vector<QWidget*>& frames) {
        // The spec has exactly one grid, so the first frame is its frame. The cast relies on that
        // frame's layout being a QGridLayout.
        QWidget* frame = frames.front();
        auto* inside = static_cast<QGridLayout*>(frame->layout());
        auto* settingRow = new QHBoxLayout;
        auto* label = new QLabel(
            QStringLiteral("Exclude Non-Advocacy Items from Bill (Claim1A Only):"), frame);
        label->setObjectName(QStringLiteral("lblExcludeNonAdvocacy"));
        auto* tick = new oCheckBox(frame);
        tick->setObjectName(QStringLiteral("chkExcludeNonAdvocacy"));
        label->setBuddy(tick);
        settingRow->addWidget(label);
        settingRow->addWidget(tick);
        settingRow->addStretch(1);
        // Row 2 of the frame's grid, spanning two columns, puts the setting under the grid itself.
        inside->addLayout(settingRow, 2, 0, 1, 2);
        auto* frameRow = new QHBoxLayout;
        // Margins of 120 twips on the left and right indent the frame within the window body.
        frameRow->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
        frameRow->addWidget(frame);
        body.addLayout(frameRow, 1);
    };
    return spec;
}

ChainSpec Chain() {
    ChainSpec chain;
    chain.key = QStringLiteral("Schedule of Time");
    // Each jump gives a target key, the object name of its button and a shortcut: Ctrl+D and
    // Ctrl+C.
    chain.jumps = {
        {QStringLiteral("Disbursements"), QStringLiteral("cmdDisbursements"),
         QKeySequence(Qt::CTRL | Qt::Key_D)},
        {QStringLiteral("Communications"), QStringLiteral("cmdCommunications"),
         QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    return chain;
}

} // namespace

frmScheduleOfTime::frmScheduleOfTime() : ChainedListWindow(Spec(), Chain()) {
    // Found by the object name set in arrange, so the base constructor must already have run that
    // step.
    m_chkExclude = findChild<oCheckBox*>(QStringLiteral("chkExcludeNonAdvocacy"));
    m_chkExclude->SetChecked(CurrentClaim().ExcludeNonAdvocacy());
    // The store callback runs StoreSetting on the claim passed to it.
    SetStore([this](clsQX3Form& claim) { StoreSetting(claim); });
}

oCustomButton* frmScheduleOfTime::cmdDisbursements() const {
    // Looked up by the button name given in Chain's jumps; null if no such button was created.
    return findChild<oCustomButton*>(QStringLiteral("cmdDisbursements"));
}

oCustomButton* frmScheduleOfTime::cmdCommunications() const {
    return findChild<oCustomButton*>(QStringLiteral("cmdCommunications"));
}

void frmScheduleOfTime::StoreSetting(clsQX3Form& claim) {
    // The claim is written only when the tick differs from it, but the bill is rebuilt every time.
    if (claim.ExcludeNonAdvocacy() != m_chkExclude->Checked())
        claim.SetExcludeNonAdvocacy(m_chkExclude->Checked());
    RebuildBill(claim);
}

} // namespace qx3
