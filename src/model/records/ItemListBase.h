#pragma once
// One list of items over a list element under a root: the collection of item objects over its
// children, in document order, with Render, Add and Delete. A claim's lists pass the claim's
// link, so their items know their claim and every list change is counted; a list outside any
// claim (the preferences) passes none.
#include <cstdint>
#include <memory>
#include <utility>

#include "ItemCollection.h"
#include "XmlDom.h"
#include "clsQX3Record.h"

namespace qx3 {

template <class T> class ItemListBase {
public:
    explicit ItemListBase(const char* listElement)
        : m_name(listElement), m_items(std::make_shared<ItemCollection<T>>()) {}

    const XmlElement& Node() const { return m_node; }
    std::shared_ptr<const ItemCollection<T>> Collection() const { return m_items; }

    // Rebuilds the collection from the root's first child of the list's name: every child
    // element becomes an item, completed from its template. The outgoing item objects are
    // detached, as a deleted item is: their writes can no longer reach the document unseen.
    void Render(const XmlElement& root, const std::shared_ptr<ClaimLink>& link = nullptr) {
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

    // A new item with its template values, appended as the list's last child.
    std::shared_ptr<T> Add(const XmlElement& root, const std::shared_ptr<ClaimLink>& link = nullptr) {
        if (!m_node) { // only a list whose element has gone: put it back
            pugi::xml_node parent = root.node;
            m_node = XmlElement{root.doc, parent.append_child(m_name)};
        }
        auto item = std::make_shared<T>();
        const pugi::xml_node added = m_node.node.append_copy(item->XMLNode().node);
        item->SetXMLNode(XmlElement{m_node.doc, added});
        item->SetClaimLink(link);
        m_items->Append(item);
        ReIndexCollection(*m_items);
        m_link = link;
        Changed();
        return item;
    }

    // Removes the item at that position. The item keeps a copy of its element in a document of
    // its own, so a caller still holding it reads what it held, and belongs to no claim from
    // then on. False when the position is outside 1 to the count.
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

    // The item at a 1-based position; nothing outside 1 to the count.
    std::shared_ptr<T> Item(std::int32_t lIndex) const { return m_items->Item(lIndex); }

protected:
    const std::shared_ptr<ClaimLink>& Link() const { return m_link; }
    // Rises at every Render, Add and Delete, so what is derived from the list knows it is stale.
    std::uint64_t Version() const { return m_version; }

private:
    void Changed() {
        ++m_version;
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
    std::uint64_t m_version = 0;
};

} // namespace qx3
