#pragma once
// One list of a claim: its element under the claim's root and its collection of item objects,
// in document order. The claim holds nine of these.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ItemCollection.h"
#include "XmlDom.h"
#include "clsQX3Record.h"

namespace qx3 {

template <class T> class ItemList {
public:
    explicit ItemList(const char* listElement)
        : m_name(listElement), m_items(std::make_shared<ItemCollection<T>>()) {}

    const XmlElement& Node() const { return m_node; }
    std::shared_ptr<const ItemCollection<T>> Collection() const { return m_items; }

    // Rebuilds the collection from the root's first child of the list's name: every child
    // element becomes an item, completed from its template.
    void Render(const XmlElement& root, const std::shared_ptr<ClaimLink>& link) {
        m_node = XmlElement{root.doc, root.node.child(m_name)};
        auto items = std::make_shared<ItemCollection<T>>();
        for (pugi::xml_node child = m_node.node.first_child(); child;
             child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            auto item = std::make_shared<T>(XmlElement{m_node.doc, child});
            item->SetClaimLink(link);
            items->Append(std::move(item));
        }
        m_items = std::move(items);
        ReIndexCollection(*m_items);
    }

    // A new item with its defaults, appended to the list with the new count as its order id.
    std::shared_ptr<T> Add(const XmlElement& root, const std::shared_ptr<ClaimLink>& link) {
        if (!m_node) { // only a list whose element has gone: put it back
            pugi::xml_node parent = root.node;
            m_node = XmlElement{root.doc, parent.append_child(m_name)};
        }
        auto item = std::make_shared<T>();
        const pugi::xml_node added = m_node.node.append_copy(item->XMLNode().node);
        item->SetXMLNode(XmlElement{m_node.doc, added});
        item->SetClaimLink(link);
        m_items->Append(item);
        item->SetOrderID(m_items->Count());
        ReIndexCollection(*m_items);
        return item;
    }

    // Removes the item at that position. The item keeps a copy of its element in a document of
    // its own and belongs to no claim from then on. False when the position is outside the list.
    bool Delete(std::int32_t lIndex) {
        const std::shared_ptr<T> item = m_items->Item(lIndex);
        if (!item)
            return false;
        const XmlElement element = item->XMLNode();
        if (element.node.parent() == m_node.node) {
            auto own = std::make_shared<pugi::xml_document>();
            const pugi::xml_node copy = own->append_copy(element.node);
            RemoveNode(element.node);
            item->SetXMLNode(XmlElement{std::move(own), copy});
        }
        item->SetClaimLink(nullptr);
        m_items->Remove(lIndex);
        ReIndexCollection(*m_items);
        return true;
    }

    std::shared_ptr<T> Item(std::int32_t lIndex) const { return m_items->Item(lIndex); }

    // The first item in collection order with that order id.
    std::shared_ptr<T> ByOrderID(std::int32_t lOrderID) const {
        for (const auto& item : *m_items)
            if (item->OrderID() == lOrderID)
                return item;
        return nullptr;
    }

    // The first item in collection order whose unique id equals the text exactly.
    std::shared_ptr<T> ByUniqueID(std::string_view sUniqueID) const {
        for (const auto& item : *m_items)
            if (item->UniqueID() == sUniqueID)
                return item;
        return nullptr;
    }

    // Every item once, in stored order: by order id, items sharing one in collection order. Gaps
    // and repeats in the order ids lose no item.
    std::vector<std::shared_ptr<T>> InStoredOrder() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> keys;
        keys.reserve(static_cast<std::size_t>(m_items->Count()));
        std::int32_t position = 0;
        for (const auto& item : *m_items)
            keys.emplace_back(item->OrderID(), position++);
        std::sort(keys.begin(), keys.end());
        std::vector<std::shared_ptr<T>> ordered;
        ordered.reserve(keys.size());
        for (const auto& key : keys)
            ordered.push_back(m_items->Item(key.second + 1));
        return ordered;
    }

private:
    const char* m_name;
    XmlElement m_node;
    std::shared_ptr<ItemCollection<T>> m_items;
};

} // namespace qx3
