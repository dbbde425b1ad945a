/*
 * Builds the list window from its spec. It adds a header, then one captioned frame per grid
 * holding the grid beside its Add button, a right-click menu with Delete, and a bottom row ending
 * in Close. The constructor connects each grid's button, events and arrows to Add, Edit, Delete
 * and AfterMove, then calls Load, which lays the window out before filling and drawing the grids.
 * Add, Edit and Delete all finish through AfterChange. It rebinds the grid to the claim's current
 * list, redraws it, runs the list's refresh and then re-evaluates every Add button.
 */
#include "ListWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "Confirmations.h"
#include "ItemDialog.h"
#include "LayOutNow.h"
#include "MessageBox.h"
#include "UniqueIDInUse.h"
#include "Units.h"
#include "oCustomButton.h"
#include "oFrame.h"
#include "oHeaderBar.h"
#include "oSGrid.h"

namespace qx3 {

ListWindowBase::ListWindowBase(ListWindowSpec spec)
    : QX3Dialog(spec.name), m_spec(std::move(spec)) {
    ApplyListEditorLook(*this, m_spec.title, m_spec.widthTwips, m_spec.heightTwips);

    auto* outer = new QVBoxLayout(this);
    // The margins are left, top, right, bottom. With no top or side margin the header runs flush
    // to the window's edges, and there are 120 twips below the last row and between rows.
    outer->setContentsMargins(0, 0, 0, TwipsToPixels(120));
    outer->setSpacing(TwipsToPixels(120));

    auto* header = new oHeaderBar(this);
    header->setObjectName(QStringLiteral("oHeader"));
    header->SetCaption(m_spec.headerCaption);
    header->SetSubCaption(m_spec.subCaption);
    header->SetIconGroup(m_spec.iconGroup);
    // Pinning the header to its preferred height leaves the spare vertical space to the frame
    // rows, which are added with stretch.
    header->setFixedHeight(header->sizeHint().height());
    outer->addWidget(header);

    std::vector<QWidget*> frames;
    for (const ListGridSpec& gridSpec : m_spec.grids) {
        GridParts parts;
        auto* frame = new oFrame(this);
        // The frame's name replaces the grid name's first two characters with "fra", so
        // "sgCounsel" becomes "fraCounsel".
        frame->setObjectName(QStringLiteral("fra") + gridSpec.gridName.mid(2));
        frame->SetCaption(gridSpec.frameCaption);
        auto* inside = new QGridLayout(frame);
        inside->setContentsMargins(TwipsToPixels(120), TwipsToPixels(360), TwipsToPixels(120),
                                   TwipsToPixels(120));
        inside->setHorizontalSpacing(TwipsToPixels(90));

        parts.grid = new oSGrid(frame);
        parts.grid->setObjectName(gridSpec.gridName);
        // The grid spans rows 0 and 1 of column 0, and Add sits top-aligned in row 0 of column 1.
        // Because row 1 and column 0 stretch, the grid takes all the growth while the button keeps
        // its fixed size.
        inside->addWidget(parts.grid, 0, 0, 2, 1);
        parts.add = new oCustomButton(QStringLiteral("Add"), frame);
        parts.add->setObjectName(gridSpec.addName);
        parts.add->setFixedSize(TwipsToPixels(735), TwipsToPixels(375));
        inside->addWidget(parts.add, 0, 1, Qt::AlignTop);
        inside->setRowStretch(1, 1);
        inside->setColumnStretch(0, 1);

        // The grid opens the window's menu of this name after a right click on a row.
        parts.menu = new QMenu(this);
        parts.menu->setObjectName(gridSpec.menuName);
        parts.deleteAction = parts.menu->addAction(QStringLiteral("Delete"));
        // The action is named after its menu, e.g. "mnuCounselDelete".
        parts.deleteAction->setObjectName(gridSpec.menuName + QStringLiteral("Delete"));

        frames.push_back(frame);
        m_grids.push_back(parts);
    }
    // With an arrange hook the spec places the frames itself. Otherwise each frame gets its own
    // row with 120-twip side margins and stretch 1, so the frames share the spare height equally.
    if (m_spec.arrange) {
        m_spec.arrange(*this, *outer, frames);
    } else {
        for (QWidget* frame : frames) {
            auto* frameRow = new QHBoxLayout;
            frameRow->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
            frameRow->addWidget(frame);
            outer->addLayout(frameRow, 1);
        }
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    // The spec's own controls go in before the stretch, so they sit on the left and Close is
    // pushed to the right edge.
    if (m_spec.bottomRow)
        m_spec.bottomRow(*this, *buttons);
    buttons->addStretch(1);
    m_cmdClose = new oCustomButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setFixedSize(m_cmdClose->sizeHint());
    buttons->addWidget(m_cmdClose);
    outer->addLayout(buttons);

    // Each lambda captures its grid index g, so a frame's controls act only on their own grid.
    // m_grids is complete before this loop, so every captured index is valid.
    for (std::size_t g = 0; g < m_grids.size(); ++g) {
        const GridParts& parts = m_grids[g];
        connect(parts.add, &oCustomButton::Click, this, [this, g] { Add(g); });
        connect(parts.grid, &oSGrid::DoubleClick, this,
                [this, g](int, int, int itemData) { Edit(g, itemData); });
        connect(parts.grid, &oSGrid::DeletePressed, this, [this, g] { Delete(g); });
        connect(parts.deleteAction, &QAction::triggered, this, [this, g] { Delete(g); });
        // The grid's own handler of its arrows runs first: the order ids are already renumbered.
        for (auto* arrow : parts.grid->udUpDown()->findChildren<QToolButton*>())
            connect(arrow, &QToolButton::clicked, this, [this, g] { AfterMove(g); });
    }
    connect(m_cmdClose, &oCustomButton::Click, this, &ListWindowBase::Close);

    // Load runs last, once every connection exists and the window holds all its layouts.
    Load();
}

ListWindowBase::~ListWindowBase() = default;

void ListWindowBase::Load() {
    clsQX3Form& claim = CurrentClaim();
    // The window is laid out while still hidden so each grid has its real width when drawn below.
    // Column widths are per cent of that width.
    LayOutNow(*this);
    for (std::size_t g = 0; g < m_grids.size(); ++g) {
        const ListGridSpec& spec = m_spec.grids[g];
        oSGrid* grid = m_grids[g].grid;
        grid->SetOrderable(true);
        grid->SetPopupMenuName(spec.menuName);
        for (const ListColumn& c : spec.columns)
            grid->AddColumn(c.caption, c.columnAlignment, c.cellAlignment, c.width, c.property,
                            false, false, false, 0, c.sortBy, c.sortType, c.visible);
        // The collection is fetched from the claim on each call rather than kept, so AfterChange
        // can fetch it again later.
        grid->SetItemCollection(spec.collection(claim));
        grid->Draw();
    }
    UpdateAddButtons();
}

void ListWindowBase::UpdateAddButtons() {
    clsQX3Form& claim = CurrentClaim();
    for (std::size_t g = 0; g < m_grids.size(); ++g) {
        const auto& enabled = m_spec.grids[g].addEnabled;
        // An empty addEnabled means always enabled. Otherwise the hook judges the claim as it is
        // now, which is why this reruns after every change.
        m_grids[g].add->setEnabled(!enabled || enabled(claim));
    }
}

void ListWindowBase::AfterChange(std::size_t g, ListChange change) {
    clsQX3Form& claim = CurrentClaim();
    const ListGridSpec& spec = m_spec.grids[g];
    // The claim's list may have been rebuilt meanwhile: show the one it has now.
    m_grids[g].grid->SetItemCollection(spec.collection(claim));
    m_grids[g].grid->Redraw();
    if (spec.refresh)
        spec.refresh(claim, change);
    // This runs after refresh, so the Add hooks see the claim as the refresh left it.
    UpdateAddButtons();
}

// Only the refresh runs here. The grid's own arrow handler has already moved the row, so the grid
// is not rebound or redrawn and the Add buttons are left alone.
void ListWindowBase::AfterMove(std::size_t g) {
    if (g < m_grids.size() && m_spec.grids[g].refresh)
        m_spec.grids[g].refresh(CurrentClaim(), ListChange::Moved);
}

void ListWindowBase::Add(std::size_t g) {
    // A disabled Add is refused here too, because Add is public and can be called without the
    // button.
    if (g >= m_grids.size() || !m_grids[g].add->isEnabled())
        return;
    // Index 0 opens the dialog for a new item. openDialog reports nothing back, so the grid is
    // refreshed as Added even when the dialog was cancelled.
    m_spec.grids[g].openDialog(0);
    AfterChange(g, ListChange::Added);
}

void ListWindowBase::Edit(std::size_t g, std::int32_t itemData) {
    if (g >= m_grids.size())
        return;
    // Row item data 0 is no item: without a selected row there is nothing to edit.
    if (itemData <= 0 || !m_spec.grids[g].exists(CurrentClaim(), itemData))
        return;
    m_spec.grids[g].openDialog(itemData);
    AfterChange(g, ListChange::Edited);
}

void ListWindowBase::Delete(std::size_t g) {
    if (g >= m_grids.size())
        return;
    const ListGridSpec& spec = m_spec.grids[g];
    oSGrid* grid = m_grids[g].grid;
    // Yields the selected row's item data only while it is positive and the claim still has that
    // item; otherwise it yields 0.
    const auto selected = [&] {
        const std::int32_t itemData = grid->SelectedItemData();
        return itemData > 0 && spec.exists(CurrentClaim(), itemData) ? itemData : 0;
    };
    std::int32_t itemData = selected();
    if (itemData == 0)
        return;
    // The in-use check needs both a message and uniqueIdAt (BindList sets uniqueIdAt only for
    // referenced item classes). An item still referred to is refused before the delete question is
    // asked.
    if (!spec.inUseMessage.isEmpty() && spec.uniqueIdAt &&
        UniqueIDInUseInForm(CurrentClaim(), spec.uniqueIdAt(CurrentClaim(), itemData))) {
        CustomMessage(spec.inUseMessage, QStringLiteral("Cannot Delete"), mbOK, miNotice);
        return;
    }
    if (!ConfirmDelete(spec.kind, false))
        return;
    // The selection is read again after the modal question, and nothing is deleted if it no longer
    // names an item.
    itemData = selected();
    if (itemData == 0)
        return;
    spec.deleteAt(CurrentClaim(), itemData);
    AfterChange(g, ListChange::Deleted);
}

void ListWindowBase::Close() {
    // beforeClose receives the claim before accept() ends the dialog.
    if (m_spec.beforeClose)
        m_spec.beforeClose(CurrentClaim());
    accept();
}

} // namespace qx3
