#pragma once
// What the list grid needs of the objects it shows, and adapters over any list item class that
// already offers it (the claim's items: Index, OrderID and PropertyByName).
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ItemCollection.h"

namespace qx3 {

// An object whose properties are read by name, letter case ignored, as text (flags "True" or
// "False"). With an argument the property is read with it. Nothing for a name it lacks.
class IPropertySource {
public:
    virtual ~IPropertySource() = default;
    virtual std::optional<std::string> Property(std::string_view name,
                                                const std::string* argument) const = 0;
};

// One row's item: its 1-based position in its collection and its stored order.
class IGridItem : public IPropertySource {
public:
    virtual std::int32_t Index() const = 0;
    virtual std::int32_t OrderID() const = 0;
    virtual void SetOrderID(std::int32_t lVal) = 0;
};

// The host's 1-based collection; the grid never adds or removes items.
class IGridCollection {
public:
    virtual ~IGridCollection() = default;
    virtual std::int32_t Count() const = 0;
    // The item at a position from 1 to the count; nothing outside that range.
    virtual std::shared_ptr<IGridItem> Item(std::int32_t lPosition) const = 0;
};

template <class T>
concept GridListItem = requires(T& item, const T& constItem, std::string_view name) {
    { constItem.Index() } -> std::convertible_to<std::int32_t>;
    { constItem.OrderID() } -> std::convertible_to<std::int32_t>;
    item.SetOrderID(std::int32_t{});
    { constItem.PropertyByName(name) } -> std::convertible_to<std::optional<std::string>>;
};

template <GridListItem T> class ListItemAdapter : public IGridItem {
public:
    explicit ListItemAdapter(std::shared_ptr<T> item) : m_item(std::move(item)) {}

    std::int32_t Index() const override { return m_item->Index(); }
    std::int32_t OrderID() const override { return m_item->OrderID(); }
    void SetOrderID(std::int32_t lVal) override { m_item->SetOrderID(lVal); }
    std::optional<std::string> Property(std::string_view name,
                                        const std::string* argument) const override {
        // Item classes whose properties take no argument ignore a column's parameter.
        if constexpr (requires(const T& c, std::string_view n, const std::string& a) {
                          c.PropertyByName(n, a);
                      }) {
            if (argument)
                return m_item->PropertyByName(name, *argument);
        }
        return m_item->PropertyByName(name);
    }

    const std::shared_ptr<T>& Item() const { return m_item; }

private:
    std::shared_ptr<T> m_item;
};

template <GridListItem T> class ListCollectionAdapter : public IGridCollection {
public:
    explicit ListCollectionAdapter(std::shared_ptr<const ItemCollection<T>> collection)
        : m_collection(std::move(collection)) {}

    std::int32_t Count() const override { return m_collection ? m_collection->Count() : 0; }
    std::shared_ptr<IGridItem> Item(std::int32_t lPosition) const override {
        auto item = m_collection ? m_collection->Item(lPosition) : nullptr;
        if (!item)
            return nullptr;
        return std::make_shared<ListItemAdapter<T>>(std::move(item));
    }

    const std::shared_ptr<const ItemCollection<T>>& Collection() const { return m_collection; }

private:
    std::shared_ptr<const ItemCollection<T>> m_collection;
};

template <GridListItem T>
std::shared_ptr<IGridCollection> GridCollection(std::shared_ptr<const ItemCollection<T>> items) {
    return std::make_shared<ListCollectionAdapter<T>>(std::move(items));
}

} // namespace qx3
