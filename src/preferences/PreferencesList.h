#pragma once
// One list of the preferences (replacements or rate sets): its element under the root and the
// collection of item objects over its children, in document order.
#include <cstdint>
#include <memory>
#include <utility>

#include "ItemCollection.h"
#include "XmlDom.h"

namespace qx3 {

template <class T> class PreferencesList {
public:
    explicit PreferencesList(const char* listElement)
        : m_name(listElement), m_items(std::make_shared<ItemCollection<T>>()) {}

    const XmlElement& Node() const { return m_node; }
    std::shared_ptr<const ItemCollection<T>> Collection() const { return m_items; }

    // Rebuilds the collection from the root's first child of the list's name; every child
    // element becomes an item, completed from the item template.
    void Render(const XmlElement& root) {
        m_node = XmlElement{root.doc, root.node.child(m_name)};
        auto items = std::make_shared<ItemCollection<T>>();
        for (pugi::xml_node child = m_node.node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                items->Append(std::make_shared<T>(XmlElement{m_node.doc, child}));
        m_items = std::move(items);
        ReIndexCollection(*m_items);
    }

    // A new item with its template values, appended as the list's last child.
    std::shared_ptr<T> Add(const XmlElement& root) {
        if (!m_node) { // the list element has gone from the document: put it back
            pugi::xml_node parent = root.node;
            m_node = XmlElement{root.doc, parent.append_child(m_name)};
        }
        auto item = std::make_shared<T>();
        const pugi::xml_node added = m_node.node.append_copy(item->XMLNode().node);
        item->SetXMLNode(XmlElement{m_node.doc, added});
        m_items->Append(item);
        ReIndexCollection(*m_items);
        return item;
    }

    // Removes the item at that position; it keeps a copy of its element in a document of its
    // own, so a caller still holding it reads what it held. False outside 1 to the count.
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
        m_items->Remove(lIndex);
        ReIndexCollection(*m_items);
        return true;
    }

    std::shared_ptr<T> Item(std::int32_t lIndex) const { return m_items->Item(lIndex); }

private:
    const char* m_name;
    XmlElement m_node;
    std::shared_ptr<ItemCollection<T>> m_items;
};

} // namespace qx3
