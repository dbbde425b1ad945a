/*
 * Parses, prints and edits XML through pugixml. XMLLoadElement returns an XmlElement that holds
 * its document through a shared pointer, so the node stays valid after the call returns.
 * XmlSerialize prints a node as one raw line with no declaration. ElementText and SetElementText
 * read and replace an element's text. XMLGenerateNodes adds to an element any child elements from
 * a template that it lacks.
 */
#include "XmlDom.h"

#include <vector>

namespace qx3 {
namespace {

// pugixml's print calls write once for each chunk, so the chunks are appended in order to build
// the whole text.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// Default parsing: predefined entities only; no DTD is read, nothing external is fetched.
constexpr unsigned kParseOptions = pugi::parse_default;

// Walks the tree depth-first and keeps text and CDATA in document order, skipping comments and
// processing instructions; for example <a>x<b>y</b>z</a> gives "xyz".
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, out);
    }
}

} // namespace

// Gives an empty element when parsing fails or when the root's name does not match `path` exactly.
XmlElement XMLLoadElement(std::string_view xmlText, std::string_view path) {
    auto doc = std::make_shared<pugi::xml_document>();
    const auto result =
        doc->load_buffer(xmlText.data(), xmlText.size(), kParseOptions, pugi::encoding_utf8);
    if (!result)
        return {};
    const pugi::xml_node root = doc->document_element();
    if (root.empty() || path != root.name())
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
    std::string out;
    AppendText(node, out);
    return out;
}

void SetElementText(pugi::xml_node node, std::string_view text) {
    if (node.empty())
        return;
    // Every child goes, nested elements included, so the element ends up holding only the new
    // text, or nothing at all when the text is empty.
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.empty())
        node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XMLGenerateNodes(pugi::xml_node element, std::string_view templateText) {
    if (element.empty())
        return;
    pugi::xml_document tmpl;
    if (!tmpl.load_buffer(templateText.data(), templateText.size(), kParseOptions,
                          pugi::encoding_utf8))
        return;
    const pugi::xml_node root = tmpl.document_element();
    for (const auto& child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // A child is copied only when no child of that name exists, so existing values are kept;
        // if the template has two children with one name, only the first is added.
        if (element.child(child.name()).empty())
            element.append_copy(child);
    }
}

} // namespace qx3
