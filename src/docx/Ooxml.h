#pragma once
// Inside the engine: names, namespaces and the small XML helpers every part of it shares.
// Element names carry the "w:" prefix, which Document checks the main part binds.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace qx3::docx::ooxml {

inline constexpr const char* kMainNs =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kMcNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// Runs typed by the engine carry qx:typed, in a namespace that other programs are told to
// ignore, so a later search never takes typed text for a placeholder.
inline constexpr const char* kQxNs = "urn:tolvex:qx3:docx";
inline constexpr const char* kTypedAttr = "qx:typed";

inline constexpr const char* kStylesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kNumberingType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr const char* kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

// Called for nearly every node of every walk: strcmp stops at the first differing character
// where a comparison of string_views would first measure both names.
inline bool Is(pugi::xml_node n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// Visits every node of node's subtree, node included, in document order. No recursion, so a
// deeply nested document cannot exhaust the stack; f may change values but not the structure.
template <typename F> void ForEachNode(pugi::xml_node node, F f) {
    for (pugi::xml_node n = node; n;) {
        f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling())
            n = n.parent();
        if (!n || n == node)
            break;
        n = n.next_sibling();
    }
}

// The most elements (counted as markup "<") a part may hold. Each costs the parser about a
// hundred bytes, so a small zip of endless tags would otherwise take gigabytes; a joined claim
// of hundreds of sheets has well under a million.
inline constexpr size_t kMaxXmlElements = 4'000'000;

// Reads a part, cleaned (Clean); Error(BadXml) names the part when it is not well-formed,
// Error(TooLarge) when it holds more than kMaxXmlElements.
void Parse(pugi::xml_document& doc, const std::string& bytes, const std::string& part);
// Removes from the text under node the characters text may not hold (IsTextChar), and from
// attribute values what XML 1.0 cannot hold.
void Clean(pugi::xml_node node);
// The part's bytes with the standard declaration, cleaned first.
std::string Serialise(pugi::xml_document& doc);

// The child named name, created in its place by the order of the schema sequence when absent.
pugi::xml_node ChildInOrder(pugi::xml_node parent, const char* name,
                            const std::vector<std::string_view>& order);
extern const std::vector<std::string_view> kRunPropertyOrder;
extern const std::vector<std::string_view> kParagraphPropertyOrder;
extern const std::vector<std::string_view> kSectionPropertyOrder;

// The value of an on/off property element (w:b): no w:val, "1", "true" or "on" is on.
bool OnOff(pugi::xml_node property);

// The prefix that the element's document binds to the namespace uri, "" when none does. A
// binding whose prefix is no XML name is passed over: written in front of a name of ours, it
// would make a part that no reader takes.
std::string PrefixOf(pugi::xml_node root, const char* uri);

} // namespace qx3::docx::ooxml
