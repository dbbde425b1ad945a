#include "RecordTemplate.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "Resources.h"

namespace qx3 {

RecordTemplate::RecordTemplate(std::string text, std::string_view rootName)
    : m_text(std::move(text)) {
    // Never kept for the run as an empty template for want of memory at the moment: that throws.
    if (!ParseXml(m_doc, m_text) || rootName != m_doc.document_element().name()) {
        m_doc.reset();
        m_text.clear();
    }
    for (const auto& child : m_doc.document_element().children())
        if (child.type() == pugi::node_element)
            m_childNames.push_back(child.name());
}

const RecordTemplate& RecordTemplate::Cached(std::string key,
                                             const std::function<std::string()>& text,
                                             std::string_view rootName) {
    // Templates live for the whole run, so references to them never dangle.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<RecordTemplate>, std::less<>> cache;
    const std::lock_guard lock(mutex);
    if (const auto it = cache.find(key); it != cache.end())
        return *it->second;
    std::unique_ptr<RecordTemplate> made(new RecordTemplate(text(), rootName));
    return *cache.emplace(std::move(key), std::move(made)).first->second;
}

const RecordTemplate& RecordTemplate::Item(std::string_view resourceName,
                                           std::string_view elementName) {
    return Cached(
        std::string(resourceName) + "/" + std::string(elementName),
        [&] { return GetResourceData(resourceName, kXmlResourceType); }, elementName);
}

const RecordTemplate& RecordTemplate::Claim() {
    return Item("xmlQX3Form", "tvqform");
}

const RecordTemplate& RecordTemplate::Section(std::string_view sectionElement) {
    const std::string name(sectionElement);
    const RecordTemplate& form = Claim();
    return Cached(
        "xmlQX3Form/tvqform/" + name,
        [&] { return XmlSerialize(form.m_doc.document_element().child(name.c_str())); }, name);
}

XmlElement RecordTemplate::NewElement() const {
    const pugi::xml_node root = m_doc.document_element();
    if (root.empty())
        return {};
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_node copy = doc->append_copy(root);
    if (copy.empty())
        throw std::bad_alloc(); // the only way a copy fails
    return XmlElement{std::move(doc), copy};
}

void RecordTemplate::MergeInto(pugi::xml_node element) const {
    if (element.empty())
        return;
    // Elements the program wrote hold every template child in template order: one pass over
    // the children settles that without a search per template child.
    std::size_t next = 0;
    for (pugi::xml_node c = element.first_child(); c && next < m_childNames.size();
         c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(c.name(), m_childNames[next]) == 0)
            ++next;
    if (next == m_childNames.size())
        return;
    XMLGenerateNodes(element, m_doc.document_element());
}

} // namespace qx3
