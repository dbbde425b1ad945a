#pragma once
// One list of a claim: its element under the claim's root and its collection of item objects,
// in document order. The claim holds nine of these.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    // element becomes an item, completed from its template. The outgoing item objects are
    // detached, as a deleted item is: their writes can no longer reach the claim unseen.
    void Render(const XmlElement& root, const std::shared_ptr<ClaimLink>& link) {
        for (const auto& item : *m_items)
            Detach(*item);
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
        m_link = link;
        Changed();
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
        m_link = link;
        Changed();
        return item;
    }

    // Removes the item at that position. The item keeps a copy of its element in a document of
    // its own and belongs to no claim from then on. False when the position is outside the list.
    bool Delete(std::int32_t lIndex) {
        const std::shared_ptr<T> item = m_items->Item(lIndex);
        if (!item)
            return false;
        const pugi::xml_node element = item->XMLNode().node;
        Detach(*item);
        if (element.parent() == m_node.node)
            RemoveNode(element);
        m_items->Remove(lIndex);
        ReIndexCollection(*m_items);
        Changed();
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

    // The first item in collection order whose unique id equals the text exactly. Costing looks
    // ids up once per schedule item, so this goes through an index, rebuilt when the list or any
    // value written through the claim's records has changed since it was built.
    std::shared_ptr<T> ByUniqueID(std::string_view sUniqueID) const {
        const std::uint64_t stamp = m_link ? m_link->changes : 0;
        if (!m_indexed || m_indexStamp != stamp) {
            m_byUniqueID.clear();
            for (const auto& item : *m_items)
                m_byUniqueID.emplace(item->UniqueID(), item); // keeps the first of a repeated id
            m_indexStamp = stamp;
            m_indexed = true;
        }
        const auto found = m_byUniqueID.find(sUniqueID);
        return found == m_byUniqueID.end() ? nullptr : found->second;
    }

    // Every item once, in stored order.
    std::vector<std::shared_ptr<T>> InStoredOrder() const { return qx3::InStoredOrder(*m_items); }

private:
    void Changed() {
        m_byUniqueID.clear();
        m_indexed = false;
        if (m_link)
            ++m_link->changes;
    }

    // The item keeps a copy of its element in a document of its own and belongs to no claim.
    void Detach(T& item) {
        const XmlElement element = item.XMLNode();
        item.SetClaimLink(nullptr);
        if (element && element.doc == m_node.doc) {
            auto own = std::make_shared<pugi::xml_document>();
            const pugi::xml_node copy = own->append_copy(element.node);
            item.SetXMLNode(XmlElement{std::move(own), copy});
        }
    }

    const char* m_name;
    XmlElement m_node;
    std::shared_ptr<ItemCollection<T>> m_items;
    std::shared_ptr<ClaimLink> m_link;

    mutable std::map<std::string, std::shared_ptr<T>, std::less<>> m_byUniqueID;
    mutable std::uint64_t m_indexStamp = 0;
    mutable bool m_indexed = false;
};

} // namespace qx3
