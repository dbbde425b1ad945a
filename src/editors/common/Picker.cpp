#include "Picker.h"

#include <QComboBox>

#include "ComboboxSelectByItemData.h"
#include "oCheckBox.h"

namespace qx3 {

bool PickerHasClaim() {
    return ProgramSession() && ProgramSession()->HasClaim();
}

PickerBase::PickerBase(PickerList list, const QString& tickName, const QString& listName,
                       QWidget* parent)
    : QWidget(parent), m_listOf(std::move(list)) {
    m_tick = new oCheckBox(this);
    m_tick->setObjectName(tickName);
    m_list = new QComboBox(this);
    m_list->setObjectName(listName);
    m_list->setEditable(false);
    m_list->setEnabled(false);
    connect(m_tick, &oCheckBox::Click, this, [this](bool ticked) { TickChanged(ticked); });
    connect(m_list, &QComboBox::activated, this, [this](int) {
        m_firstByTick = false;
        if (const std::int32_t picked = SelectedItemData())
            emit EntryPicked(picked);
    });
}

bool PickerBase::Included() const {
    return m_tick->Checked();
}

void PickerBase::SetIncluded(bool included) {
    m_tick->SetChecked(included);
}

std::int32_t PickerBase::SelectedItemData() const {
    if (m_list->currentIndex() < 0)
        return 0;
    bool ok = false;
    const int value = m_list->currentData().toInt(&ok);
    return ok ? value : 0;
}

std::string PickerBase::SelectedUniqueID() const {
    if (!Included() || !PickerHasClaim())
        return {};
    const std::int32_t itemData = SelectedItemData();
    return itemData > 0 ? m_listOf.uniqueIdAt(CurrentClaim(), itemData) : m_unmatched;
}

void PickerBase::SelectUniqueID(const std::string& id) {
    if (!PickerHasClaim())
        return;
    if (id.empty()) {
        // A ticked link stored without an id: the first entry that the tick chose by itself
        // would take its place on the next save. It shows none and reads back empty.
        if (m_firstByTick && Included()) {
            m_firstByTick = false;
            m_unmatched.clear();
            m_list->setCurrentIndex(-1);
        }
        return;
    }
    m_firstByTick = false;
    if (const std::int32_t index = m_listOf.indexOf(CurrentClaim(), id); index > 0) {
        m_unmatched.clear();
        ComboboxSelectByItemData(*m_list, index);
        return;
    }
    // Showing another item would put it in the link's place on the next save, and change the
    // money: the picker shows none and keeps the link as it came.
    m_unmatched = id;
    m_list->setCurrentIndex(-1);
}

void PickerBase::FillList() {
    const std::int32_t kept = SelectedItemData();
    m_list->clear();
    std::size_t count = 0;
    if (PickerHasClaim()) {
        const auto entries = m_listOf.entries(CurrentClaim());
        for (const auto& [caption, index] : entries)
            m_list->addItem(caption, index);
        count = entries.size();
        m_tick->SetEnabled(count > 0);
    }
    m_list->setCurrentIndex(-1);
    if (kept > 0)
        ComboboxSelectByItemData(*m_list, kept);
    Filled();
}

void PickerBase::TickChanged(bool ticked) {
    m_list->setEnabled(ticked);
}

void PickerBase::SelectFirstWhenNone() {
    if (m_list->currentIndex() < 0 && m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        m_firstByTick = true;
    }
}

} // namespace qx3
