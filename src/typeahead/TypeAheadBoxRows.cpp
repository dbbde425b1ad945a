/*
 * Keeps the rows of a type-ahead list, each an item with a font name and Active and Selected
 * flags. Filter marks which rows match the typed text and selects the first of them. The Select
 * and Mouse calls move the selection over the rows, and SelectedIndex finds it by scanning from
 * the top.
 */
#include "TypeAheadBoxRows.h"

namespace Nimbletype {

qsizetype FindIgnoringCase(const QString& sItemText, const QString& sText) {
    return sItemText.indexOf(sText, 0, Qt::CaseInsensitive);
}

MatchParts Compare(const QString& sItemText, const QString& sText) {
    const qsizetype p = FindIgnoringCase(sItemText, sText);
    if (p < 0)
        return {sItemText, {}, {}};
    // Splits the item around the first match, ignoring case: "Hello" with "LL" gives "He", "ll"
    // and "o". With no match the whole text is the first part.
    return {sItemText.left(p), sItemText.mid(p, sText.size()), sItemText.mid(p + sText.size())};
}

ItemPtr TypeAheadBoxRows::AddItem(const QString& sText, const QString& sDescription,
                                  qint32 lItemData, const QString& sFontName) {
    // The error is reset on each call, so a duplicate that is rejected reports None and can be
    // told apart from overflow.
    m_lastAddItemError = AddItemError::None;
    if (m_purgeDuplicates) {
        for (const Row& row : m_rows) {
            // Duplicates are found by exact, case-sensitive text.
            if (row.Item->Text() == sText)
                return nullptr;
        }
    }
    if (Count() >= kMaxRows) {
        m_lastAddItemError = AddItemError::Overflow;
        return nullptr;
    }

    auto item = std::make_shared<clsTypeAheadBoxItem>();
    item->SetText(sText);
    item->SetDescription(sDescription);
    item->SetItemData(lItemData);
    m_rows.push_back({item, sFontName});
    return item;
}

void TypeAheadBoxRows::Filter(const QString& sText) {
    int count = 0;
    for (Row& row : m_rows) {
        const QString& itemText = row.Item->Text();
        // A row is offered when the text is not empty, fewer than kMaxOffered rows are already
        // offered, it contains the typed text in any case, and it is not the typed text itself.
        // Typing "ab" offers "Cabin" but not "AB".
        row.Active = !sText.isEmpty() && count < kMaxOffered &&
                     FindIgnoringCase(itemText, sText) >= 0 &&
                     itemText.compare(sText, Qt::CaseInsensitive) != 0;
        if (row.Active)
            ++count;
    }
    SelectFirst();
}

void TypeAheadBoxRows::SelectFirst() {
    const std::vector<int> active = ActiveRows();
    SelectOnly(active.empty() ? kNone : active.front());
}

void TypeAheadBoxRows::SelectNext() {
    const int selected = SelectedIndex();
    // Inactive rows are skipped, and at the last active row the selection stays where it is.
    for (int i = selected + 1; i < Count(); ++i) {
        if (At(i).Active) {
            SelectOnly(i);
            return;
        }
    }
}

void TypeAheadBoxRows::SelectPrevious() {
    const int selected = SelectedIndex();
    // With nothing selected there is no row before it to move to.
    if (selected == kNone)
        return;
    for (int i = selected - 1; i >= 0; --i) {
        if (At(i).Active) {
            SelectOnly(i);
            return;
        }
    }
}

void TypeAheadBoxRows::MouseOver(int i) {
    // An index out of range is ignored. Hovering selects a row even when it is inactive.
    if (i >= 0 && i < Count())
        SelectOnly(i);
}

void TypeAheadBoxRows::MouseOut(int i) {
    if (i >= 0 && i < Count())
        m_rows[static_cast<std::size_t>(i)].Selected = false;
}

int TypeAheadBoxRows::SelectedIndex() const {
    for (int i = 0; i < Count(); ++i) {
        if (At(i).Selected)
            return i;
    }
    return kNone;
}

ItemPtr TypeAheadBoxRows::SelectedItem() const {
    const int selected = SelectedIndex();
    return selected == kNone ? nullptr : At(selected).Item;
}

std::vector<int> TypeAheadBoxRows::ActiveRows() const {
    std::vector<int> active;
    for (int i = 0; i < Count(); ++i) {
        if (At(i).Active)
            active.push_back(i);
    }
    return active;
}

void TypeAheadBoxRows::SelectOnly(int i) {
    for (int j = 0; j < Count(); ++j)
        m_rows[static_cast<std::size_t>(j)].Selected = (j == i);
}

} // namespace Nimbletype
