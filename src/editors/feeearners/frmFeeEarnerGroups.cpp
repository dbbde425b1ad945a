/*
 * Builds the Fee Earners / Rates list window from two grid specs: groups first as Grid(0), fee
 * earners second as Grid(1). It then moves the fee earner frame beside the groups. The groups
 * grid's refresh hook redraws the fee earners after a group is edited, and the fee earners can be
 * added only while the claim holds at least one group. The groups' popup menu gains an entry above
 * Delete that adds a fee earner for each group that has none, giving it the group's reference and
 * linking it to the group by unique id.
 */
#include "frmFeeEarnerGroups.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>

#include "LayOutNow.h"
#include "MessageBox.h"
#include "frmFeeEarnerEdit.h"
#include "frmFeeEarnerGroupEdit.h"
#include "oCustomButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

// Takes the window so that the groups' refresh hook can call RedrawFeeEarners. The hook keeps the
// pointer and runs only later, on list changes.
ListWindowSpec Spec(frmFeeEarnerGroups* window) {
    ListGridSpec groups;
    groups.gridName = QStringLiteral("sgFeeEarnerGroups");
    groups.menuName = QStringLiteral("mnuFeeEarnerGroups");
    groups.frameCaption = QStringLiteral("Fee Earner Groups");
    groups.addName = QStringLiteral("cmdAddFeeEarnerGroup");
    groups.kind = QStringLiteral("Fee Earner Group");
    groups.inUseMessage = QStringLiteral(
        "This Fee Earner Group is in use. Please remove all uses of it before deleting");
    groups.columns = {
        {QStringLiteral("Ref"), 2, 1, 25, QStringLiteral("Reference")},
        {QStringLiteral("Name"), 0, 0, 50, QStringLiteral("Name")},
        {QStringLiteral("Enh"), 2, 1, 10, QStringLiteral("Enhance")},
        {QStringLiteral("Enh %"), 2, 1, 15, QStringLiteral("EnhancementRate")},
    };
    BindList<frmFeeEarnerGroupEdit>(groups, &clsQX3Form::FeeEarnerGroupsCollection,
                                    &clsQX3Form::FeeEarnerGroup, &clsQX3Form::DeleteFeeEarnerGroup);
    // The fee earners show their group's reference, which an edit may have changed.
    groups.refresh = [window](clsQX3Form&, ListChange change) {
        // Only an edit triggers the redraw; other list changes leave the fee earners grid as it
        // was.
        if (change == ListChange::Edited)
            window->RedrawFeeEarners();
    };

    ListGridSpec earners;
    earners.gridName = QStringLiteral("sgFeeEarners");
    earners.menuName = QStringLiteral("mnuFeeEarners");
    earners.frameCaption = QStringLiteral("Fee Earners");
    earners.addName = QStringLiteral("cmdAddFeeEarner");
    earners.kind = QStringLiteral("Fee Earner");
    earners.inUseMessage =
        QStringLiteral("This Fee Earner is in use. Please remove all uses of it before deleting");
    earners.columns = {
        {QStringLiteral("Ref"), 2, 1, 50, QStringLiteral("Reference")},
        {QStringLiteral("Group"), 2, 1, 50, QStringLiteral("GroupReference")},
    };
    BindList<frmFeeEarnerEdit>(earners, &clsQX3Form::FeeEarnersCollection, &clsQX3Form::FeeEarner,
                               &clsQX3Form::DeleteFeeEarner);
    // A fee earner always belongs to a group, so one can be added only while a group exists.
    earners.addEnabled = [](clsQX3Form& claim) {
        const auto all = claim.FeeEarnerGroupsCollection();
        // A null collection counts as having no groups.
        return all && all->Count() > 0;
    };

    ListWindowSpec spec;
    spec.name = QStringLiteral("frmFeeEarnerGroups");
    spec.title = QStringLiteral("Fee Earners / Rates");
    spec.headerCaption = QStringLiteral("Fee Earners / Rates");
    spec.subCaption =
        QStringLiteral("Set up fee earners and rates for the bill element of the form");
    spec.iconGroup = 10;
    spec.widthTwips = 10935;
    spec.heightTwips = 6255;
    // The push order fixes the indices: index 0 of Grid, DeleteAction and PopupMenu is the groups,
    // and index 1 is the fee earners.
    spec.grids.push_back(std::move(groups));
    spec.grids.push_back(std::move(earners));
    return spec;
}

} // namespace

frmFeeEarnerGroups::frmFeeEarnerGroups() : ListWindowBase(Spec(this)) {
    DeleteAction(0)->setObjectName(QStringLiteral("mnuFeeEarnerGroupDelete"));
    DeleteAction(1)->setObjectName(QStringLiteral("mnuFeeEarnerDelete"));
    QMenu* menu = PopupMenu(0);
    m_mnuCreateForEmptyGroups =
        new QAction(QStringLiteral("Create Fee Earners for Empty Groups"), menu);
    m_mnuCreateForEmptyGroups->setObjectName(QStringLiteral("mnuCreateForEmptyGroups"));
    // The new entry and a separator are inserted before the groups' Delete action, so the entry
    // sits just above it.
    menu->insertAction(DeleteAction(0), m_mnuCreateForEmptyGroups);
    menu->insertSeparator(DeleteAction(0))->setObjectName(QStringLiteral("mnuSep1"));
    connect(m_mnuCreateForEmptyGroups, &QAction::triggered, this,
            &frmFeeEarnerGroups::mnuCreateForEmptyGroups_Click);
    Arrange();
}

// The base stacks its frames; here the fee earners stand beside the groups, which take about
// two thirds of the width. The grids size their columns when drawn, so they are drawn again.
void frmFeeEarnerGroups::Arrange() {
    // The grids' parents are the frames the base wrapped them in.
    QWidget* groups = Grid(0)->parentWidget();
    QWidget* earners = Grid(1)->parentWidget();
    groups->setObjectName(QStringLiteral("bxFeeEarnerGroups"));
    earners->setObjectName(QStringLiteral("bxFeeEarners"));
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    QBoxLayout* groupsRow = nullptr;
    QBoxLayout* earnersRow = nullptr;
    for (int i = 0; outer && i < outer->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(outer->itemAt(i)->layout());
        if (row && row->indexOf(groups) >= 0)
            groupsRow = row;
        if (row && row->indexOf(earners) >= 0)
            earnersRow = row;
    }
    // The layout is left as the base made it when either frame's row is not found, or when both
    // frames already share a row.
    if (!groupsRow || !earnersRow || groupsRow == earnersRow)
        return;
    // The fee earners frame moves into the groups' row with stretch 1 against the groups' 2, so
    // spare width is split 2:1. The emptied row is then removed and deleted.
    earnersRow->removeWidget(earners);
    outer->removeItem(earnersRow);
    delete earnersRow;
    groupsRow->setStretchFactor(groups, 2);
    groupsRow->addWidget(earners, 1);

    // The frames were sized for one column.
    LayOutNow(*this);
    Grid(0)->Draw();
    Grid(1)->Draw();
}

void frmFeeEarnerGroups::RedrawFeeEarners() {
    // The collection is set again rather than the grid only being redrawn, so fee earners added
    // since the grid was filled are shown.
    sgFeeEarners()->SetItemCollection(
        GridCollection<clsQX3FeeEarner>(CurrentClaim().FeeEarnersCollection()));
    sgFeeEarners()->Redraw();
}

void frmFeeEarnerGroups::mnuCreateForEmptyGroups_Click() {
    clsQX3Form& claim = CurrentClaim();
    const auto groups = claim.FeeEarnerGroupsCollection();
    // A group with no member collection counts as empty, the same as one with zero members.
    const auto isEmpty = [](const clsQX3FeeEarnerGroup& group) {
        const auto members = group.FeeEarnersCollection();
        return !members || members->Count() == 0;
    };
    QStringList empty;
    // For groups G1 (two fee earners), G2 (none) and G3 (none), the list is "G2, G3".
    for (std::int32_t i = 1; groups && i <= groups->Count(); ++i)
        if (const auto group = groups->Item(i); group && isEmpty(*group))
            empty << QString::fromStdString(group->Reference());
    if (empty.isEmpty()) {
        CustomMessage(QStringLiteral("No Fee Earners were created"),
                      QStringLiteral("No Empty Groups"), mbOK, miNotice);
        return;
    }
    // Each pair of line breaks leaves a blank line between the heading, the group list and the
    // question.
    const QString breaks = QStringLiteral("\r\n\r\n");
    if (CustomMessage(QStringLiteral("Fee Earners will be created for the following groups") +
                          breaks + empty.join(QStringLiteral(", ")) + breaks +
                          QStringLiteral("Continue?"),
                      QStringLiteral("Continue?"), mbYesNo, miQuestion) != mrYes)
        return;
    // Walked again: only groups that are still empty get a fee earner.
    const auto now = claim.FeeEarnerGroupsCollection();
    for (std::int32_t i = 1; now && i <= now->Count(); ++i) {
        const auto group = now->Item(i);
        if (!group || !isEmpty(*group))
            continue;
        const auto earner = claim.AddFeeEarner();
        // The new fee earner takes the group's reference as its own and is linked to the group by
        // the group's unique id.
        earner->SetReference(group->Reference());
        earner->SetGroupUniqueID(group->UniqueID());
    }
    // Redrawn so that the new fee earners appear at once.
    RedrawFeeEarners();
}

} // namespace qx3
