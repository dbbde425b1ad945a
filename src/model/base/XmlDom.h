#pragma once
// Small helpers over pugixml: elements that keep their document alive, whole-text get and set,
// canonical serialisation, parse-and-pick, and the merge that upgrades older files.
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace qx3 {

// An element together with shared ownership of its document, so a handle never dangles.
struct XmlElement {
    std::shared_ptr<pugi::xml_document> doc;
    pugi::xml_node node;

    explicit operator bool() const { return doc != nullptr && !node.empty(); }
    bool operator==(const XmlElement& o) const { return node == o.node; }
};

// Parses UTF-8 XML text into the document: predefined entities only, no DTD read, nothing
// external fetched. True when it parsed. Throws std::bad_alloc when memory runs out, which says
// nothing about the text.
bool ParseXml(pugi::xml_document& doc, std::string_view xmlText);

// Parses UTF-8 XML text into a new document and returns its root element when the root is
// named `path`; an empty handle when the text does not parse, the root has another name or the
// text holds more than one top-level element. Throws std::bad_alloc when memory runs out.
XmlElement XMLLoadElement(std::string_view xmlText, std::string_view path);

// The serialised text of an element: no declaration, no indentation.
std::string XmlSerialize(const pugi::xml_node& node);

// The element's whole text (all descendant text, in order).
std::string ElementText(const pugi::xml_node& node);

// Removes a node and everything under it from its parent, however deep it is nested.
void RemoveNode(pugi::xml_node node);

// Replaces the element's whole content with one text node (none for the empty text), so the
// output is canonical and writing an unchanged value changes nothing.
void SetElementText(pugi::xml_node node, std::string_view text);

// Appends, in template order, a deep copy of every direct child of the template's root that the
// element lacks (matched by exact name). Nothing the element has is touched. No element: nothing.
// Throws std::bad_alloc when memory runs out.
void XMLGenerateNodes(pugi::xml_node element, std::string_view templateText);
// The same merge from a template root already parsed.
void XMLGenerateNodes(pugi::xml_node element, const pugi::xml_node& templateRoot);

} // namespace qx3
