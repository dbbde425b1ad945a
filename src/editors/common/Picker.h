#pragma once
// What the pickers over a claim list share: an include tick and a drop-down list of the claim's
// items in the user's order (each entry's item data the item's Index), read and written as the
// chosen item's unique id. The id reads empty while the tick is off.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClaimSession.h"
#include "clsQX3Form.h"

class QComboBox;

namespace qx3 {

class oCheckBox;

// True while the program has a claim open.
bool PickerHasClaim();

// The claim list a picker offers.
struct PickerList {
    // Caption and Index of every item, in the user's order.
    std::function<std::vector<std::pair<QString, std::int32_t>>(const clsQX3Form&)> entries;
    // The unique id of the item at an Index; empty when there is none.
    std::function<std::string(const clsQX3Form&, std::int32_t)> uniqueIdAt;
    // The Index of the item with that unique id; 0 when none has it.
    std::function<std::int32_t(const clsQX3Form&, std::string_view)> indexOf;
};

template <class T>
PickerList BindPicker(CollectionPtr<T> (clsQX3Form::*collection)() const,
                      ItemPtr<T> (clsQX3Form::*item)(std::int32_t) const,
                      ItemPtr<T> (clsQX3Form::*byUniqueID)(std::string_view) const,
                      std::string (T::*caption)() const) {
    PickerList list;
    list.entries = [collection, caption](const clsQX3Form& claim) {
        std::vector<std::pair<QString, std::int32_t>> out;
        const auto items = (claim.*collection)();
        if (!items)
            return out;
        // Every item once, by order id: a hand-edited file with gaps or repeats loses none.
        for (const auto& i : InStoredOrder(*items))
            out.emplace_back(QString::fromStdString(((*i).*caption)()), i->Index());
        return out;
    };
    list.uniqueIdAt = [item](const clsQX3Form& claim, std::int32_t index) {
        const auto found = index > 0 ? (claim.*item)(index) : nullptr;
        return found ? found->UniqueID() : std::string();
    };
    list.indexOf = [byUniqueID](const clsQX3Form& claim, std::string_view id) {
        const auto found = (claim.*byUniqueID)(id);
        return found ? found->Index() : 0;
    };
    return list;
}

class PickerBase : public QWidget {
    Q_OBJECT
public:
    oCheckBox* TickBox() const { return m_tick; }
    QComboBox* List() const { return m_list; }

    bool Included() const;
    // Behaves as a click on the tick box when the state changes.
    void SetIncluded(bool included);
    // Empty while the tick is off; else the selected item's id, or, while no entry is selected,
    // the id last set that no item has.
    std::string SelectedUniqueID() const;
    // Selects the entry of the item with that id. An id that no item has (a file changed
    // elsewhere) selects no entry and is kept, so that the stored link reads back as it was until
    // the user picks an entry. An empty id changes no entry the user or an id chose; on a ticked
    // picker whose first entry only the tick chose, it is kept as an unknown id is: no entry, and
    // the link reads back empty.
    void SelectUniqueID(const std::string& id);
    // The selected entry's item data; 0 when no entry is selected.
    std::int32_t SelectedItemData() const;

    // Refills the list from the claim as it is now, keeping the selected item selected.
    void FillList();

signals:
    // The user picked an entry: its item data.
    void EntryPicked(std::int32_t itemData);

protected:
    PickerBase(PickerList list, const QString& tickName, const QString& listName, QWidget* parent);

    // The tick's new state; the base enables the list with it.
    virtual void TickChanged(bool ticked);
    // After every fill.
    virtual void Filled() {}
    void SelectFirstWhenNone();

private:
    PickerList m_listOf;
    std::string m_unmatched;
    bool m_firstByTick = false; // the selected entry is the first, chosen by the tick alone
    oCheckBox* m_tick = nullptr;
    QComboBox* m_list = nullptr;
};

} // namespace qx3
