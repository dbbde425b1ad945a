/*
 * Edits the communications section: a grid of every fee earner's counts next to three enhancement
 * pickers, one per kind of count. Counts are written straight onto the fee earner objects through
 * CountKey, CountRightClick and the correspondences dialog. The picker settings are read from the
 * claim once, when the window is built, and written back by StoreSection on each way out through
 * Close, JumpTo and Leave. When the window leaves, m_nextKey holds the key it asked for, and it
 * stays empty after Close.
 */
#include "frmCommunications.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "ClaimSession.h"
#include "Decimal.h"
#include "FileSaveMenu.h"
#include "GridItem.h"
#include "ItemDialog.h"
#include "LayOutNow.h"
#include "ProgramFolders.h"
#include "Regional.h"
#include "SectionChain.h"
#include "Sound.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "frmCorrespondences.h"
#include "oCustomButton.h"
#include "oEnhancementsBox.h"
#include "oFrame.h"
#include "oHeaderBar.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

// The window's own key in the chain. It enables the switcher's halves and is where ChainTarget
// starts from.
const QString kOwnKey = QStringLiteral("Communications");

// One static list feeds the menu, the buttons and ConnectJumps, so the names they derive always
// agree.
const std::vector<JumpEntry>& Jumps() {
    static const std::vector<JumpEntry> jumps = {
        {QStringLiteral("Schedule of Time"), QStringLiteral("cmdScheduleOfTime"),
         QKeySequence(Qt::CTRL | Qt::Key_T)},
        {QStringLiteral("Disbursements"), QStringLiteral("cmdDisbursements"),
         QKeySequence(Qt::CTRL | Qt::Key_D)},
    };
    return jumps;
}

// Grid columns count from 1 in the order the constructor adds them: Fee Earner, OrderID, Calls,
// Letters In, Letters Out.
constexpr int kCallsColumn = 3;
constexpr int kLettersOutColumn = 5;

// The count of a grid column from 3 to 5; nothing for the others.
std::optional<CountKind> KindOfColumn(int column) {
    if (column < kCallsColumn || column > kLettersOutColumn)
        return std::nullopt;
    // Relies on CountKind's order matching the columns; for example, column 4 gives 4 − 3 = 1,
    // which is LettersIn.
    return static_cast<CountKind>(column - kCallsColumn);
}

std::optional<CountKind> KindOfKey(int keyCode) {
    switch (keyCode) {
    case Qt::Key_C:
        return CountKind::Calls;
    case Qt::Key_I:
        return CountKind::LettersIn;
    case Qt::Key_O:
        return CountKind::LettersOut;
    default:
        return std::nullopt;
    }
}

std::int32_t CountOf(const clsQX3FeeEarner& feeEarner, CountKind kind) {
    switch (kind) {
    case CountKind::Calls:
        return feeEarner.Calls();
    case CountKind::LettersIn:
        return feeEarner.LettersIn();
    case CountKind::LettersOut:
        return feeEarner.LettersOut();
    }
    // Reached only by a value outside the three enumerators.
    return 0;
}

void SetCount(clsQX3FeeEarner& feeEarner, CountKind kind, std::int32_t count) {
    switch (kind) {
    case CountKind::Calls:
        feeEarner.SetCalls(count);
        break;
    case CountKind::LettersIn:
        feeEarner.SetLettersIn(count);
        break;
    case CountKind::LettersOut:
        feeEarner.SetLettersOut(count);
        break;
    }
}

oFrame* Frame(QWidget* parent, const QString& name, const QString& caption) {
    auto* frame = new oFrame(parent);
    frame->setObjectName(name);
    frame->SetCaption(caption);
    return frame;
}

} // namespace

// Builds the window's body from the top down and attaches its behaviour, then fills the grid and
// loads the pickers last.
frmCommunications::frmCommunications() : QX3Dialog(QStringLiteral("frmCommunications")) {
    ApplyListEditorLook(*this, QStringLiteral("Communications"), 11415, 7935);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, TwipsToPixels(120));
    outer->setSpacing(TwipsToPixels(120));

    outer->setMenuBar(AddChainMenu(this, Jumps()));
    // These lookups find widgets by the names AddChainMenu gives them, so they must come after it.
    m_mnuSave = findChild<QAction*>(QStringLiteral("mnuSave"));
    m_mnuScheduleOfTime = findChild<QAction*>(QStringLiteral("mnuJumpToScheduleOfTime"));
    m_mnuDisbursements = findChild<QAction*>(QStringLiteral("mnuJumpToDisbursements"));

    auto* header = new oHeaderBar(this);
    header->setObjectName(QStringLiteral("oHeader"));
    header->SetCaption(QStringLiteral("Communications"));
    header->SetSubCaption(QStringLiteral("Assign letters and calls to fee earners"));
    header->SetIconGroup(13);
    header->setFixedHeight(header->sizeHint().height());
    outer->addWidget(header);

    auto* body = new QGridLayout;
    body->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    body->setSpacing(TwipsToPixels(120));
    oFrame* gridFrame =
        Frame(this, QStringLiteral("fraCommunications"), QStringLiteral("Communications"));
    auto* inside = new QVBoxLayout(gridFrame);
    inside->setContentsMargins(TwipsToPixels(120), TwipsToPixels(360), TwipsToPixels(120),
                               TwipsToPixels(120));
    m_grid = new oSGrid(gridFrame);
    m_grid->setObjectName(QStringLiteral("sgCommunications"));
    // Enter opens the counts of the current cell's column, so the user must see which it is.
    m_grid->SetShowCurrentCell(true);
    inside->addWidget(m_grid);
    // The grid on the left, the three enhancement frames one under the other on its right.
    body->addWidget(gridFrame, 0, 0, 4, 1);
    // Index k follows CountKind's order, and Picker(kind) relies on that when it indexes
    // m_pickers.
    const char* pickerNames[3] = {"oCallsEnhancement", "oLettersInEnhancement",
                                  "oLettersOutEnhancement"};
    const char* frameNames[3] = {"fraCalls", "fraLettersIn", "fraLettersOut"};
    const char* captions[3] = {"Calls", "Letters In", "Letters Out"};
    for (int k = 0; k < 3; ++k) {
        oFrame* frame =
            Frame(this, QString::fromLatin1(frameNames[k]), QString::fromLatin1(captions[k]));
        auto* holder = new QVBoxLayout(frame);
        holder->setContentsMargins(TwipsToPixels(120), TwipsToPixels(360), TwipsToPixels(120),
                                   TwipsToPixels(120));
        m_pickers[k] = new oEnhancementsBox(frame);
        m_pickers[k]->setObjectName(QString::fromLatin1(pickerNames[k]));
        holder->addWidget(m_pickers[k]);
        body->addWidget(frame, k, 1);
    }
    // Row 3 holds no frame, only the end of the grid's span. Giving it all the extra height keeps
    // the three frames at their natural height at the top.
    body->setRowStretch(3, 1);
    body->setColumnStretch(0, 1);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
    m_switcher = AddChainButtons(this, *buttons, kOwnKey, Jumps());
    // Found by the names AddChainButtons gave them, so these lines must follow it.
    m_cmdScheduleOfTime = findChild<oCustomButton*>(QStringLiteral("cmdScheduleOfTime"));
    m_cmdDisbursements = findChild<oCustomButton*>(QStringLiteral("cmdDisbursements"));
    m_cmdClose = new oCustomButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setFixedSize(m_cmdClose->sizeHint());
    buttons->addWidget(m_cmdClose);
    outer->addLayout(buttons);

    connect(m_mnuSave, &QAction::triggered, this, [] { SaveClaimFromWindow(); });
    // Every jump, by button or by menu entry, first stores the section through JumpTo.
    ConnectJumps(this, Jumps(), [this](const QString& key) { JumpTo(key); });
    connect(m_cmdClose, &oCustomButton::Click, this, &frmCommunications::Close);
    connect(m_switcher, &oLeftRightButton::LeftClick, this, &frmCommunications::Previous);
    connect(m_switcher, &oLeftRightButton::RightClick, this, &frmCommunications::Next);

    connect(m_grid, &oSGrid::KeyDown, this, [this](int& keyCode, int& shift, bool& doDefault) {
        // A count key must not also move the selection (the grid's search by first letter
        // would), or the next press would count for another fee earner.
        if (CountKey(keyCode, Qt::KeyboardModifiers::fromInt(shift), m_grid->SelectedItemData()))
            doDefault = false;
    });
    // A right click on a count column changes it as the column's key would, and the popup menu is
    // never shown.
    connect(m_grid, &oSGrid::RightClick, this,
            [this](int& shift, int row, int column, bool& showPopupMenu) {
                CountRightClick(row, column, Qt::KeyboardModifiers::fromInt(shift));
                showPopupMenu = false;
            });
    connect(m_grid, &oSGrid::DoubleClick, this,
            [this](int, int column, int itemData) { OpenCounts(column, itemData); });
    connect(m_grid, &oSGrid::TimedKeyPress, this, &frmCommunications::RowNumberTyped);

    LayOutNow(*this);
    m_grid->AddColumn(QStringLiteral("Fee Earner"), 2, 1, 16, QStringLiteral("Reference"));
    m_grid->AddColumn(QStringLiteral("OrderID"), 2, 1, 0, QStringLiteral("OrderID"), false, false,
                      false, 0, true, 100, false);
    m_grid->AddColumn(QStringLiteral("Calls"), 2, 1, 28, QStringLiteral("Calls"));
    m_grid->AddColumn(QStringLiteral("Letters In"), 2, 1, 28, QStringLiteral("LettersIn"));
    m_grid->AddColumn(QStringLiteral("Letters Out"), 2, 1, 28, QStringLiteral("LettersOut"));
    // Each row's item data is what CurrentClaim().FeeEarner looks up in CountKey and OpenCounts.
    m_grid->SetItemCollection(CurrentClaim().FeeEarnersCollection());
    m_grid->Draw();
    // The pickers are loaded only once; nothing in this window reloads them from the claim.
    LoadSection();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// CountKind's value 0 to 2 is the index into m_pickers.
oEnhancementsBox* frmCommunications::Picker(CountKind kind) const {
    return m_pickers[static_cast<int>(kind)];
}

void frmCommunications::LoadSection() {
    // Asks the claim for the section at each use instead of holding on to it.
    const auto section = [] { return CurrentClaim().Communications(); };
    Picker(CountKind::Calls)->SetIncludeInEnhancements(section()->EnhanceCalls());
    Picker(CountKind::Calls)->SetEnhancementUniqueID(section()->CallsEnhancementUniqueID());
    Picker(CountKind::LettersIn)->SetIncludeInEnhancements(section()->EnhanceLettersIn());
    Picker(CountKind::LettersIn)->SetEnhancementUniqueID(section()->LettersInEnhancementUniqueID());
    Picker(CountKind::LettersOut)->SetIncludeInEnhancements(section()->EnhanceLettersOut());
    Picker(CountKind::LettersOut)
        ->SetEnhancementUniqueID(section()->LettersOutEnhancementUniqueID());
}

// Writes back only the ticks and enhancement ids, because the counts were already written as they
// changed.
void frmCommunications::StoreSection() {
    const auto section = [] { return CurrentClaim().Communications(); };
    section()->SetEnhanceCalls(Picker(CountKind::Calls)->IncludeInEnhancements());
    section()->SetCallsEnhancementUniqueID(Picker(CountKind::Calls)->EnhancementUniqueID());
    section()->SetEnhanceLettersIn(Picker(CountKind::LettersIn)->IncludeInEnhancements());
    section()->SetLettersInEnhancementUniqueID(Picker(CountKind::LettersIn)->EnhancementUniqueID());
    section()->SetEnhanceLettersOut(Picker(CountKind::LettersOut)->IncludeInEnhancements());
    section()->SetLettersOutEnhancementUniqueID(
        Picker(CountKind::LettersOut)->EnhancementUniqueID());
}

bool frmCommunications::CountKey(int keyCode, Qt::KeyboardModifiers modifiers,
                                 std::int32_t itemData) {
    // Zero or less means no fee earner row is selected. Returning false lets the grid handle the
    // key as usual.
    if (itemData <= 0)
        return false;
    const auto kind = KindOfKey(keyCode);
    if (!kind)
        return false;
    const auto feeEarner = CurrentClaim().FeeEarner(itemData);
    if (!feeEarner)
        return false;
    // Shift alone counts down; any other state, none included, counts up.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool down = held == Qt::ShiftModifier;
    const std::int32_t count = CountOf(*feeEarner, *kind);
    std::int32_t next = down ? count - 1 : count + 1;
    // At the largest int32 value the count stays where it is instead of overflowing.
    if (!down && count == std::numeric_limits<std::int32_t>::max())
        next = count;
    // Counting down from 0 gives −1, which is clamped to 0; the low blip still plays and the key
    // still counts as handled.
    SetCount(*feeEarner, *kind, std::max<std::int32_t>(next, 0));
    m_grid->Redraw(false);
    PlayWav(SoundsFolder() +
            (down ? QStringLiteral("/Blip Low.wav") : QStringLiteral("/Blip.wav")));
    return true;
}

// Grid rows count from 1, so row 1 reads rows[0]. Row 0 or any row past the end gives 0, and
// CountKey rejects that.
std::int32_t frmCommunications::ItemDataOfRow(int row) const {
    const auto& rows = m_grid->Model()->Rows();
    if (row < 1 || row > static_cast<int>(rows.size()))
        return 0;
    return rows[static_cast<std::size_t>(row - 1)].itemData;
}

void frmCommunications::CountRightClick(int row, int column, Qt::KeyboardModifiers modifiers) {
    // Maps each kind to its key so that a right click goes through CountKey exactly as a key press
    // does, with Shift alone counting down.
    static const int keys[3] = {Qt::Key_C, Qt::Key_I, Qt::Key_O};
    if (const auto kind = KindOfColumn(column))
        CountKey(keys[static_cast<int>(*kind)], modifiers, ItemDataOfRow(row));
}

void frmCommunications::OpenCounts(int column, std::int32_t itemData) {
    // A double click outside the count columns, or on a row without a fee earner, opens nothing.
    const auto kind = KindOfColumn(column);
    if (!kind || itemData <= 0)
        return;
    auto feeEarner = CurrentClaim().FeeEarner(itemData);
    if (!feeEarner)
        return;
    {
        frmCorrespondences dialog;
        // The kind's value 0 to 2 picks the dialog's box to focus, in the order Calls, Letters In,
        // Letters Out.
        dialog.Initialise(std::move(feeEarner), static_cast<int>(*kind));
        ShowModal(dialog);
    }
    // Runs after the inner block has ended the dialog's life, and shows whatever counts the dialog
    // wrote.
    m_grid->Redraw();
}

void frmCommunications::RowNumberTyped(const QString& typed) {
    const Decimal number = LeadingNumber(typed.toStdString());
    const double value = ApproximateValue(number);
    // The negated test also rejects NaN. The value must lie above 0 and no higher than the row
    // count.
    if (!(value > 0) || value > m_grid->Rows())
        return;
    // Half-even rounding: "2.5" selects row 2 and "3.5" selects row 4. "0.4" passes the check
    // above but rounds to 0, so nothing is selected.
    const auto row = number.RoundHalfEven();
    if (row >= 1)
        m_grid->SelectRow(static_cast<std::int32_t>(row));
}

// Leaves m_nextKey empty, so the caller opens nothing after this window.
void frmCommunications::Close() {
    StoreSection();
    accept();
}

// The key is the jump's caption, which ConnectJumps passes in.
void frmCommunications::JumpTo(const QString& key) {
    StoreSection();
    m_nextKey = key;
    accept();
}

void frmCommunications::Leave(bool next) {
    // Stores the section even where the chain leads nowhere; in that case the window stays open.
    StoreSection();
    const QString target = ChainTarget(kOwnKey, next);
    if (target.isEmpty())
        return;
    m_nextKey = target;
    accept();
}

} // namespace qx3
