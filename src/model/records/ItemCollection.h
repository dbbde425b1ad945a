#pragma once
// A 1-based ordered collection of list item objects. Derived collections hold the same objects
// as their list, not copies.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qx3 {

template <class T> class ItemCollection {
public:
    using value_type = std::shared_ptr<T>;

    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    // The item at a position from 1 to the count; nothing outside that range.
    std::shared_ptr<T> Item(std::int32_t lIndex) const {
        if (lIndex < 1 || lIndex > Count())
            return nullptr;
        return m_items[static_cast<std::size_t>(lIndex - 1)];
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Append(std::shared_ptr<T> item) { m_items.push_back(std::move(item)); }
    void Remove(std::int32_t lIndex) {
        if (lIndex >= 1 && lIndex <= Count())
            m_items.erase(m_items.begin() + (lIndex - 1));
    }

private:
    std::vector<std::shared_ptr<T>> m_items;
};

// Sets every item's Index to its position, 1 to the count.
template <class T> void ReIndexCollection(const ItemCollection<T>& collection) {
    std::int32_t i = 0;
    for (const auto& item : collection)
        item->SetIndex(++i);
}

// Every item of the collection once, in stored order: by order id, items sharing one in
// collection order. Gaps and repeats in the order ids lose no item and visit none twice.
template <class T>
std::vector<std::shared_ptr<T>> InStoredOrder(const ItemCollection<T>& collection) {
    std::vector<std::pair<std::int32_t, std::int32_t>> keys;
    keys.reserve(static_cast<std::size_t>(collection.Count()));
    std::int32_t position = 0;
    for (const auto& item : collection)
        keys.emplace_back(item->OrderID(), ++position);
    std::sort(keys.begin(), keys.end());
    std::vector<std::shared_ptr<T>> ordered;
    ordered.reserve(keys.size());
    for (const auto& key : keys)
        ordered.push_back(collection.Item(key.second));
    return ordered;
}

} // namespace qx3
