#pragma once
// One list of a claim: its element under the claim's root and its collection of item objects,
// in document order, with the order ids and unique ids a claim's items carry. The claim holds
// nine of these.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ItemCollection.h"
#include "ItemListBase.h"
#include "XmlDom.h"
#include "clsQX3Record.h"

namespace qx3 {

template <class T> class ItemList : public ItemListBase<T> {
    using Base = ItemListBase<T>;

public:
    using Base::Base;

    // A new item with its defaults, appended to the list with the new count as its order id.
    std::shared_ptr<T> Add(const XmlElement& root, const std::shared_ptr<ClaimLink>& link) {
        auto item = Base::Add(root, link);
        item->SetOrderID(this->Collection()->Count());
        return item;
    }

    // The first item in collection order with that order id.
    std::shared_ptr<T> ByOrderID(std::int32_t lOrderID) const {
        for (const auto& item : *this->Collection())
            if (item->OrderID() == lOrderID)
                return item;
        return nullptr;
    }

    // The first item in collection order whose unique id equals the text exactly. Costing looks
    // ids up once per schedule item, so this goes through an index, rebuilt when the list or any
    // value written through the claim's records has changed since it was built.
    std::shared_ptr<T> ByUniqueID(std::string_view sUniqueID) const {
        const std::uint64_t changes = this->Link() ? this->Link()->changes : 0;
        if (!m_indexed || m_indexChanges != changes || m_indexVersion != this->Version()) {
            m_byUniqueID.clear();
            for (const auto& item : *this->Collection())
                m_byUniqueID.emplace(item->UniqueID(), item); // keeps the first of a repeated id
            m_indexChanges = changes;
            m_indexVersion = this->Version();
            m_indexed = true;
        }
        const auto found = m_byUniqueID.find(sUniqueID);
        return found == m_byUniqueID.end() ? nullptr : found->second;
    }

    // Every item once, in stored order.
    std::vector<std::shared_ptr<T>> InStoredOrder() const {
        return qx3::InStoredOrder(*this->Collection());
    }

private:
    mutable std::map<std::string, std::shared_ptr<T>, std::less<>> m_byUniqueID;
    mutable std::uint64_t m_indexChanges = 0;
    mutable std::uint64_t m_indexVersion = 0;
    mutable bool m_indexed = false;
};

} // namespace qx3
