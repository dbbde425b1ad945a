/*
 * Record base that keeps an XML element and the template text it was made from; typed getters and
 * setters route through GetRaw and SetRaw, which touch one named child, with the codec encoding
 * text, flags and counts on the way.
 */
#include "clsQX3Record.h"

#include "Codec.h"
#include "Resources.h"

namespace qx3 {

void clsQX3Record::SetXMLNode(XmlElement nNode) {
    m_element = std::move(nNode);
    // Runs against the template text the constructor loaded, so the template must be set before a
    // node is attached.
    if (m_element)
        XMLGenerateNodes(m_element.node, m_templateText);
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
    // A missing child is appended on first write, so setters work on nodes that lack that field.
    if (child.empty())
        child = m_element.node.append_child(name.c_str());
    SetElementText(child, stored);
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

clsQX3SectionRecord::clsQX3SectionRecord(std::string_view sectionElement) {
    const XmlElement form = XMLLoadElement(GetResourceData("xmlQX3Form", kXmlResourceType), "tvqform");
    // A section takes its template from the matching child of the form resource; if the form fails
    // to load, the template stays empty.
    if (form)
        m_templateText = XmlSerialize(form.node.child(std::string(sectionElement).c_str()));
}

clsQX3ListItem::clsQX3ListItem(std::string_view resourceName, std::string_view elementName) {
    m_templateText = GetResourceData(resourceName, kXmlResourceType);
    m_element = XMLLoadElement(m_templateText, elementName);
}

} // namespace qx3
