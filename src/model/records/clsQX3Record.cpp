/*
 * Implements the stored-value access behind every record property. Each typed get and set encodes
 * or decodes through the codec and passes through GetRaw or SetRaw, which reads or writes one
 * named child of the wrapped element. A set raises the claim's change count only when the stored
 * text really differs, so derived collections stay valid. Wrapping an element merges the template
 * defaults into it and always counts as a change.
 */
#include "clsQX3Record.h"

#include "Codec.h"
#include "RecordTemplate.h"

namespace qx3 {
namespace {

// The element already has the canonical form SetElementText would give it.
bool HoldsExactly(const pugi::xml_node& child, std::string_view stored) {
    // An element with no child matches only empty text. With children, it matches only one plain
    // text node equal to the stored text, so a CDATA node or split text is always rewritten.
    const pugi::xml_node text = child.first_child();
    if (!text)
        return stored.empty();
    return !stored.empty() && !text.next_sibling() && text.type() == pugi::node_pcdata &&
           stored == text.value();
}

} // namespace

void clsQX3Record::SetXMLNode(XmlElement nNode) {
    m_element = std::move(nNode);
    if (m_element)
        m_template->MergeInto(m_element.node);
    // This counts even for an empty handle, since what the record wraps has changed.
    NoteChange();
}

std::string clsQX3Record::GetRaw(std::string_view element) const {
    if (!m_element)
        return {};
    return ElementText(m_element.node.child(std::string(element).c_str()));
}

void clsQX3Record::SetRaw(std::string_view element, std::string_view stored) {
    if (!m_element)
        return;
    const std::string name(element);
    pugi::xml_node child = m_element.node.child(name.c_str());
    // A missing child is appended and written, and it is counted even when the stored text is
    // empty.
    if (child.empty())
        child = m_element.node.append_child(name.c_str());
    else if (HoldsExactly(child, stored))
        return; // nothing changes: derived collections stay valid
    SetElementText(child, stored);
    NoteChange();
}

std::string clsQX3Record::GetText(std::string_view element) const {
    return XMLDecodeValue(GetRaw(element));
}

void clsQX3Record::SetText(std::string_view element, std::string_view sVal) {
    SetRaw(element, XMLEncodeValue(sVal));
}

bool clsQX3Record::GetFlag(std::string_view element) const { return DecodeFlag(GetRaw(element)); }

void clsQX3Record::SetFlag(std::string_view element, bool bVal) {
    SetRaw(element, EncodeFlag(bVal));
}

std::int32_t clsQX3Record::GetCount(std::string_view element) const {
    return DecodeCount(GetRaw(element));
}

void clsQX3Record::SetCount(std::string_view element, std::int32_t lVal) {
    SetRaw(element, EncodeCount(lVal));
}

clsQX3SectionRecord::clsQX3SectionRecord(std::string_view sectionElement)
    : clsQX3Record(RecordTemplate::Section(sectionElement)) {}

clsQX3ListItem::clsQX3ListItem(const RecordTemplate& itemTemplate, XmlElement nNode)
    : clsQX3Record(itemTemplate) {
    // No claim link is set yet, so this wrap counts no change.
    if (nNode)
        SetXMLNode(std::move(nNode));
    else
        m_element = itemTemplate.NewElement();
}

} // namespace qx3
