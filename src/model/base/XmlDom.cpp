#include "XmlDom.h"

#include <new>
#include <vector>

namespace qx3 {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

} // namespace

bool ParseXml(pugi::xml_document& doc, std::string_view xmlText) {
    // Default parsing: predefined entities only; no DTD is read, nothing external is fetched.
    const pugi::xml_parse_result result =
        doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_utf8);
    // A lack of memory is not taken for a bad document.
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    return static_cast<bool>(result);
}

XmlElement XMLLoadElement(std::string_view xmlText, std::string_view path) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (!ParseXml(*doc, xmlText))
        return {};
    const pugi::xml_node root = doc->document_element();
    if (root.empty() || path != root.name())
        return {};
    // A document holds one element; a second would be silently lost on the next save.
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return {};
    return XmlElement{std::move(doc), root};
}

std::string XmlSerialize(const pugi::xml_node& node) {
    if (node.empty())
        return {};
    StringWriter w;
    node.print(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(w.out);
}

std::string ElementText(const pugi::xml_node& node) {
    pugi::xml_node cur = node.first_child();
    // The usual value: one text child.
    if (cur && !cur.next_sibling() &&
        (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata))
        return cur.value();
    // A walk without recursion: a claim file may nest elements as deep as it likes.
    std::string out;
    while (cur) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata)
            out += cur.value();
        if (cur.type() == pugi::node_element && cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (!cur.next_sibling()) {
            cur = cur.parent();
            if (cur == node)
                return out;
        }
        cur = cur.next_sibling();
    }
    return out;
}

void RemoveNode(pugi::xml_node node) {
    if (node.empty() || node.parent().empty())
        return;
    // pugixml frees a removed subtree recursively, so a deep one is taken apart leaf by leaf.
    pugi::xml_node n = node;
    for (;;) {
        while (n.first_child())
            n = n.first_child();
        if (n == node)
            break;
        pugi::xml_node parent = n.parent();
        parent.remove_child(n);
        n = parent;
    }
    node.parent().remove_child(node);
}

void SetElementText(pugi::xml_node node, std::string_view text) {
    if (node.empty())
        return;
    while (node.first_child())
        RemoveNode(node.first_child());
    if (!text.empty())
        node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XMLGenerateNodes(pugi::xml_node element, std::string_view templateText) {
    if (element.empty())
        return;
    pugi::xml_document tmpl;
    if (!ParseXml(tmpl, templateText))
        return;
    XMLGenerateNodes(element, tmpl.document_element());
}

void XMLGenerateNodes(pugi::xml_node element, const pugi::xml_node& templateRoot) {
    if (element.empty())
        return;
    for (const auto& child : templateRoot.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // A copy fails only for want of memory: the element would silently lack a child.
        if (element.child(child.name()).empty() && element.append_copy(child).empty())
            throw std::bad_alloc();
    }
}

} // namespace qx3
