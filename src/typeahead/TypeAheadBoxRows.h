#pragma once
// The type-ahead box without its widgets: the suggestion rows, which of them match the text, and
// which one is highlighted. Kept apart so the rules can be driven and checked on their own.
#include <vector>

#include <QString>

#include "INimbletypeTypeAheadBox.h"

namespace Nimbletype {

// An item's text split around the first match of the typed text, in the item's own letters.
struct MatchParts {
    QString Text1; // before the match
    QString Text2; // the match, shown in bold
    QString Text3; // after it
};

// Where sText first occurs in sItemText, ignoring case; -1 when it does not. Positions are in
// sItemText itself, so the parts cut from it are always whole.
qsizetype FindIgnoringCase(const QString& sItemText, const QString& sText);

// Splits the item text around the first match; with no match the whole text is Text1.
MatchParts Compare(const QString& sItemText, const QString& sText);

class TypeAheadBoxRows {
public:
    // Row indexes are 16-bit signed numbers in the host's interface.
    static constexpr int kMaxRows = 32767;
    // The most rows offered at once: the first matches in the order added.
    static constexpr int kMaxOffered = 10;
    static constexpr int kNone = -1;

    struct Row {
        ItemPtr Item;
        QString FontName;
        bool Active = false;   // matches the current text and may be shown
        bool Selected = false; // highlighted
    };

    bool PurgeDuplicates() const { return m_purgeDuplicates; }
    void SetPurgeDuplicates(bool bVal) { m_purgeDuplicates = bVal; }

    // A new row, inactive until the next Filter. Returns nullptr, adding nothing, when
    // PurgeDuplicates refuses the text or, after that check, when kMaxRows rows exist
    // (LastAddItemError is then Overflow).
    ItemPtr AddItem(const QString& sText, const QString& sDescription, qint32 lItemData,
                    const QString& sFontName);
    AddItemError LastAddItemError() const { return m_lastAddItemError; }
    void Clear() { m_rows.clear(); }

    // Marks the rows that match sText active, then selects the first of them.
    void Filter(const QString& sText);

    void SelectFirst();
    // Move the highlight to the next or previous active row; nothing changes at either end or,
    // for SelectPrevious, when nothing is highlighted.
    void SelectNext();
    void SelectPrevious();
    // The pointer entered row i: it takes the highlight.
    void MouseOver(int i);
    // The pointer left row i: it loses the highlight.
    void MouseOut(int i);

    int SelectedIndex() const;
    // The item of the highlighted row, or nullptr.
    ItemPtr SelectedItem() const;
    // The active rows in index order.
    std::vector<int> ActiveRows() const;

    int Count() const { return static_cast<int>(m_rows.size()); }
    const Row& At(int i) const { return m_rows.at(static_cast<std::size_t>(i)); }

private:
    void SelectOnly(int i);

    std::vector<Row> m_rows;
    bool m_purgeDuplicates = false;
    AddItemError m_lastAddItemError = AddItemError::None;
};

} // namespace Nimbletype
