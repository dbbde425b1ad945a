/*
 * Reads and writes a document's XML parts through pugixml, keeping their text within what saving
 * would write. Parse bounds a part's size, loads it, then cleans it. Serialise cleans again before
 * writing, so a part parsed, changed and saved keeps to the same rules. ChildInOrder uses the
 * three order tables to place a new property element where the schema's sequence puts it. OnOff
 * reads toggle properties, and PrefixOf finds the prefix a root element declares for a namespace
 * URI.
 */
#include "Ooxml.h"

#include <algorithm>

#include "DocxError.h"
#include "Text.h"

namespace qx3::docx::ooxml {

// The children of a run's properties in the order the schema's sequence requires them.
// ChildInOrder ranks a name by its index here, and a name not listed ranks after every listed one.
const std::vector<std::string_view> kRunPropertyOrder = {"w:rStyle",
                                                         "w:rFonts",
                                                         "w:b",
                                                         "w:bCs",
                                                         "w:i",
                                                         "w:iCs",
                                                         "w:caps",
                                                         "w:smallCaps",
                                                         "w:strike",
                                                         "w:dstrike",
                                                         "w:outline",
                                                         "w:shadow",
                                                         "w:emboss",
                                                         "w:imprint",
                                                         "w:noProof",
                                                         "w:snapToGrid",
                                                         "w:vanish",
                                                         "w:webHidden",
                                                         "w:color",
                                                         "w:spacing",
                                                         "w:w",
                                                         "w:kern",
                                                         "w:position",
                                                         "w:sz",
                                                         "w:szCs",
                                                         "w:highlight",
                                                         "w:u",
                                                         "w:effect",
                                                         "w:bdr",
                                                         "w:shd",
                                                         "w:fitText",
                                                         "w:vertAlign",
                                                         "w:rtl",
                                                         "w:cs",
                                                         "w:em",
                                                         "w:lang",
                                                         "w:eastAsianLayout",
                                                         "w:specVanish",
                                                         "w:oMath",
                                                         "w:rPrChange"};

// Paragraph properties in schema order, ranked the same way. A paragraph's own run properties
// (w:rPr) and section properties (w:sectPr) come near the end, after all its layout properties.
const std::vector<std::string_view> kParagraphPropertyOrder = {"w:pStyle",
                                                               "w:keepNext",
                                                               "w:keepLines",
                                                               "w:pageBreakBefore",
                                                               "w:framePr",
                                                               "w:widowControl",
                                                               "w:numPr",
                                                               "w:suppressLineNumbers",
                                                               "w:pBdr",
                                                               "w:shd",
                                                               "w:tabs",
                                                               "w:suppressAutoHyphens",
                                                               "w:kinsoku",
                                                               "w:wordWrap",
                                                               "w:overflowPunct",
                                                               "w:topLinePunct",
                                                               "w:autoSpaceDE",
                                                               "w:autoSpaceDN",
                                                               "w:bidi",
                                                               "w:adjustRightInd",
                                                               "w:snapToGrid",
                                                               "w:spacing",
                                                               "w:ind",
                                                               "w:contextualSpacing",
                                                               "w:mirrorIndents",
                                                               "w:suppressOverlap",
                                                               "w:jc",
                                                               "w:textDirection",
                                                               "w:textAlignment",
                                                               "w:textboxTightWrap",
                                                               "w:outlineLvl",
                                                               "w:divId",
                                                               "w:cnfStyle",
                                                               "w:rPr",
                                                               "w:sectPr",
                                                               "w:pPrChange"};

// Section properties in schema order. Header and footer references come first, so a new w:pgSz
// goes after any of them already present.
const std::vector<std::string_view> kSectionPropertyOrder = {"w:headerReference",
                                                             "w:footerReference",
                                                             "w:footnotePr",
                                                             "w:endnotePr",
                                                             "w:type",
                                                             "w:pgSz",
                                                             "w:pgMar",
                                                             "w:paperSrc",
                                                             "w:pgBorders",
                                                             "w:lnNumType",
                                                             "w:pgNumType",
                                                             "w:cols",
                                                             "w:formProt",
                                                             "w:vAlign",
                                                             "w:noEndnote",
                                                             "w:titlePg",
                                                             "w:textDirection",
                                                             "w:bidi",
                                                             "w:rtlGutter",
                                                             "w:docGrid",
                                                             "w:printerSettings",
                                                             "w:sectPrChange"};

// Throws rather than returning a partly loaded document. The part name is used only in the error
// messages.
void Parse(pugi::xml_document& doc, const std::string& bytes, const std::string& part) {
    // Counting '<' is a cheap bound taken before any parsing. Each element starts with one, so the
    // count is never below the element count, and a part that passes holds at most kMaxXmlElements
    // elements. End tags, comments and declarations count too, so an element with a closing tag
    // counts twice.
    if (static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '<')) > kMaxXmlElements)
        throw Error(ErrorCode::TooLarge, "The part " + part + " holds too many elements.");
    // Whitespace alone in a text element is content (a typed space); elsewhere it is layout.
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    // r.offset is the byte offset into bytes where parsing stopped.
    if (!r)
        throw Error(ErrorCode::BadXml, "The part " + part + " is not well-formed XML (" +
                                           r.description() + " at offset " +
                                           std::to_string(r.offset) + ").");
    // Read as it would be written: a value that only saving would clean (a relationship type
    // with a control character in it) must not mean one thing now and another once saved.
    Clean(doc);
}

// Walks every node under node, the node itself included. Each value is tested first and rewritten
// only when the test fails, so clean text is left untouched. Text and CDATA go through
// IsCleanText/SanitizeText, and attribute values through IsCleanXmlText/SanitizeXmlText.
void Clean(pugi::xml_node node) {
    ForEachNode(node, [](pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            if (!IsCleanText(n.value()))
                n.set_value(SanitizeText(n.value()).c_str());
        } else if (n.type() == pugi::node_element) {
            for (pugi::xml_attribute a : n.attributes())
                if (!IsCleanXmlText(a.value()))
                    a.set_value(SanitizeXmlText(a.value()).c_str());
        }
    });
}

namespace {

// Appends what pugixml writes to a string, so a large part is not held twice on its way out.
class StringWriter : public pugi::xml_writer {
public:
    // Keeps a reference: out must outlive the writer.
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

} // namespace

// The document passed in is changed, since it is cleaned before writing.
std::string Serialise(pugi::xml_document& doc) {
    Clean(doc);
    // The declaration is written here, with CRLF, because format_no_declaration stops pugixml from
    // adding its own.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    StringWriter writer(out);
    // format_raw adds no indentation or newlines, so whitespace kept by Parse goes out exactly as
    // it is held.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

// Only a missing child is ever created, never a second one. The new child goes before the first
// element child that ranks strictly later, and text and comment nodes are skipped. Example: a
// w:rPr holding w:b (rank 2) and w:sz (rank 23) gets w:color (rank 18) before w:sz. An unlisted
// name ranks order.size(), which nothing exceeds, so it is appended last.
pugi::xml_node ChildInOrder(pugi::xml_node parent, const char* name,
                            const std::vector<std::string_view>& order) {
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    const auto rank = [&](std::string_view n) {
        const auto it = std::find(order.begin(), order.end(), n);
        // order.size() is the rank of a name absent from the table, one past every listed name.
        return it == order.end() ? order.size() : static_cast<size_t>(it - order.begin());
    };
    const size_t mine = rank(name);
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && rank(c.name()) > mine)
            return parent.insert_child_before(name, c);
    return parent.append_child(name);
}

// An element with no w:val is on. Otherwise only the exact strings "1", "true" and "on" are on.
// Every other value is off: "0", "false", "off", an empty value, or a differently cased "True".
bool OnOff(pugi::xml_node property) {
    const pugi::xml_attribute val = property.attribute("w:val");
    if (!val)
        return true;
    const std::string_view v = val.value();
    return v == "1" || v == "true" || v == "on";
}

namespace {

// A name without a colon, as a prefix must be (non-ASCII letters are taken as letters).
bool IsNcName(std::string_view name) {
    // Any byte from 0x80 up is accepted, so every UTF-8 multibyte character passes without
    // checking which character it is.
    const auto start = [](unsigned char c) {
        return c >= 0x80 || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const auto rest = [&](unsigned char c) {
        return start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
    };
    // An empty name is rejected here, which is how a bare "xmlns:" attribute with nothing after
    // the colon fails.
    if (name.empty() || !start(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name.substr(1))
        if (!rest(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

// Only declarations on root itself are searched, in attribute order, and the first valid match
// wins. A default declaration (xmlns="…") never matches because it lacks the colon. An empty
// string means no prefix is declared for uri.
std::string PrefixOf(pugi::xml_node root, const char* uri) {
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        // substr(0, 6) returns the whole name when it is shorter than six characters, so short
        // attribute names simply fail the comparison.
        if (name.substr(0, 6) == "xmlns:" && std::string_view(a.value()) == uri &&
            IsNcName(name.substr(6)))
            return std::string(name.substr(6));
    }
    return {};
}

} // namespace qx3::docx::ooxml
