/*
 * Shows the current claim's fee earners in a non-editable combo box and lets F1 to F12, with any
 * of eight Shift/Control/Alt combinations, pick one of the first 96 entries. FillList rebuilds the
 * entries from the claim. Each entry's label comes from FeeEarnerShortcutLabel, and its item data
 * is the fee earner's Index, which SelectedFeeEarner uses to look the fee earner up again. The
 * claim's DefaultFeeEarnerListIndex holds a list position, not a fee earner index. FillList reads
 * it and SelectionChanged writes it back. Keys reach SelectByKeyCode through the event filter
 * installed on the list.
 */
#include "oFeeEarnerCombo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "ClaimSession.h"
#include "ComboboxSelectByItemData.h"
#include "Picker.h"
#include "clsQX3Form.h"

namespace qx3 {
namespace {

// One block per row of kBlocksInOrder, so the shortcuts cover kKeysPerBlock * kBlocks = 96
// entries.
constexpr int kKeysPerBlock = 12;
constexpr int kBlocks = 8;

// The blocks of twelve entries in list order: the label's prefix and the modifiers held.
struct ShortcutBlock {
    const char* prefix;
    Qt::KeyboardModifiers modifiers;
};

// The row order must match the label order. For example, entry 27 is labelled "Control F3" here,
// and SelectByKeyCode maps Control+F3 back to position 26.
const ShortcutBlock kBlocksInOrder[kBlocks] = {
    {"", Qt::NoModifier},
    {"Shift ", Qt::ShiftModifier},
    {"Control ", Qt::ControlModifier},
    {"Alt ", Qt::AltModifier},
    {"Shift-Control ", Qt::ShiftModifier | Qt::ControlModifier},
    {"Control-Alt ", Qt::ControlModifier | Qt::AltModifier},
    {"Shift-Alt ", Qt::ShiftModifier | Qt::AltModifier},
    {"Shift-Control-Alt ", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier},
};

} // namespace

QString FeeEarnerShortcutLabel(int i) {
    if (i < 1 || i > kKeysPerBlock * kBlocks)
        return {};
    // For i = 13, block = 12 / 12 = 1 and key = 13 - 12 = 1, giving "Shift F1 - ". For i = 96,
    // block = 7 and key = 12, giving "Shift-Control-Alt F12 - ".
    const int block = (i - 1) / kKeysPerBlock;
    const int key = i - kKeysPerBlock * block;
    return QString::fromLatin1(kBlocksInOrder[block].prefix) + QStringLiteral("F") +
           QString::number(key) + QStringLiteral(" - ");
}

oFeeEarnerCombo::oFeeEarnerCombo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("oFeeEarnerCombo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cmbFeeEarner"));
    m_list->setEditable(false);
    QFont font = m_list->font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    m_list->setFont(font);
    row->addWidget(m_list);
    // With the list as focus proxy, giving this widget the focus puts it in the combo box.
    setFocusProxy(m_list);
    m_list->installEventFilter(this);
    connect(m_list, &QComboBox::currentIndexChanged, this, &oFeeEarnerCombo::SelectionChanged);
    FillList();
}

void oFeeEarnerCombo::FillList() {
    {
        // Clearing is kept quiet, so anyone connected to List() sees no index change from the
        // rebuild itself.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
    }
    if (!PickerHasClaim())
        return;
    const clsQX3Form& claim = CurrentClaim();
    const auto feeEarners = claim.FeeEarnersCollection();
    if (!feeEarners)
        return;
    {
        // Adding to an empty combo box selects entry 0. Blocking that signal and then resetting to
        // -1 makes the final setCurrentIndex below a real change, so SelectionChanged and Change
        // fire once.
        const QSignalBlocker quiet(m_list);
        // Every fee earner once in the user's order, also when a hand-edited file has gaps or
        // repeats in the order numbers.
        int i = 0;
        for (const auto& feeEarner : InStoredOrder(*feeEarners))
            m_list->addItem(FeeEarnerShortcutLabel(++i) +
                                QString::fromStdString(feeEarner->Reference()),
                            feeEarner->Index());
        m_list->setCurrentIndex(-1);
    }
    if (m_list->count() == 0)
        return;
    const std::int32_t remembered = claim.DefaultFeeEarnerListIndex();
    // A remembered position out of range falls back to 0. For example, 5 with three entries
    // selects 0, and SelectionChanged then stores 0 in the claim.
    m_list->setCurrentIndex(remembered >= 0 && remembered < m_list->count() ? remembered : 0);
}

void oFeeEarnerCombo::SelectionChanged(int position) {
    // SelectNone and clearing give -1, which neither touches the claim nor emits Change.
    if (position < 0)
        return;
    if (PickerHasClaim()) {
        clsQX3Form& claim = CurrentClaim();
        // Written only when it differs, so an unchanged choice leaves the claim unchanged.
        if (claim.DefaultFeeEarnerListIndex() != position)
            claim.SetDefaultFeeEarnerListIndex(position);
    }
    emit Change();
}

void oFeeEarnerCombo::SetSelectedFeeEarner(const std::shared_ptr<clsQX3FeeEarner>& feeEarner) {
    if (feeEarner)
        ComboboxSelectByItemData(*m_list, feeEarner->Index());
}

void oFeeEarnerCombo::SelectNone() { m_list->setCurrentIndex(-1); }

std::shared_ptr<clsQX3FeeEarner> oFeeEarnerCombo::SelectedFeeEarner() const {
    if (m_list->currentIndex() < 0 || !PickerHasClaim())
        return nullptr;
    return CurrentClaim().FeeEarner(m_list->currentData().toInt());
}

std::string oFeeEarnerCombo::SelectedFeeEarnerUniqueID() const {
    const auto feeEarner = SelectedFeeEarner();
    return feeEarner ? feeEarner->UniqueID() : std::string();
}

void oFeeEarnerCombo::SelectByKeyCode(int& keyCode, Qt::KeyboardModifiers modifiers) {
    if (keyCode < Qt::Key_F1 || keyCode > Qt::Key_F12)
        return;
    // Only these three modifiers count, so Meta or keypad flags do not stop a match.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (int block = 0; block < kBlocks; ++block) {
        if (kBlocksInOrder[block].modifiers != held)
            continue;
        // Control+F3 gives 2 + 12 * 2 = 26, the 27th entry. Beyond the list's count, nothing is
        // selected.
        const int position = keyCode - Qt::Key_F1 + kKeysPerBlock * block;
        if (position < m_list->count())
            m_list->setCurrentIndex(position);
        break;
    }
    keyCode = 0;
}

bool oFeeEarnerCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = key->key();
        SelectByKeyCode(keyCode, key->modifiers());
        // A zeroed keyCode means the key was an F key, and it is consumed so the combo box does
        // not act on it too.
        if (keyCode == 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qx3
