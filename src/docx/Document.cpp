/*
 * Opens a word-processing package, answers questions about its styles, and appends other documents
 * to it section by section before saving. Load parses the main, styles and numbering parts and
 * builds a style index. The Effective and Styled queries walk a run's own properties, then its
 * style chain, the paragraph style chain and the document defaults. AppendDocument moves the
 * current body section properties onto a closing paragraph and copies the other body in, with
 * fresh drawing and bookmark ids and with its styles, lists, relationships and parts. It then
 * prints everything before that paragraph into a compressed set-aside text, which Body puts back
 * into the tree on demand and Save streams between the halves of the serialised main part.
 */
#include "Document.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>

#include "DocxError.h"
#include "Ooxml.h"
#include "Paragraph.h"
#include "Selection.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

constexpr const char* kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr const char* kNumberingContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";

// The folder of a part name with its trailing slash: "word/document.xml" gives "word/", and a name
// without a slash gives "".
std::string PartFolder(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Element children of node's subtree, node included, in document order.
template <typename F> void Walk(pugi::xml_node node, F f) {
    ooxml::ForEachNode(node, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_element)
            f(n);
    });
}

// Far deeper than any real document; the engine's walks of the story recurse, so a hostile file
// must not nest without end.
constexpr int kMaxDepth = 200;

// Walks the tree without recursion, counting depth as it descends and climbs, and returns true as
// soon as a node sits more than kMaxDepth levels below root.
bool NestedTooDeeply(pugi::xml_node root) {
    int depth = 0;
    for (pugi::xml_node n = root; n;) {
        if (n.first_child()) {
            n = n.first_child();
            if (++depth > kMaxDepth)
                return true;
            continue;
        }
        // Climbs while the node is the last of its siblings; stopping at root keeps the walk
        // inside the subtree.
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return false;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Headers and footers refer to styles and lists as the body does.
bool IsDrawingId(pugi::xml_node n) {
    // Matches a docPr element under any prefix; its id attribute numbers drawings across the
    // document.
    return EndsWith(n.name(), ":docPr");
}

bool IsBookmark(pugi::xml_node n) {
    return Is(n, "w:bookmarkStart") || Is(n, "w:bookmarkEnd");
}

long Number(pugi::xml_attribute a) {
    // Parses base-10 digits, so an id that is not a number counts as 0.
    return std::strtol(a.value(), nullptr, 10);
}

bool IsHeaderOrFooter(const std::string& contentType) {
    return EndsWith(contentType, ".header+xml") || EndsWith(contentType, ".footer+xml");
}

void CopyInto(pugi::xml_node to, pugi::xml_node from) {
    // Adds to what the target already has and removes nothing from it.
    for (pugi::xml_attribute a : from.attributes())
        to.append_attribute(a.name()) = a.value();
    for (pugi::xml_node c : from.children())
        to.append_copy(c);
}

} // namespace

// Mappings kept for one append, so an id, list or part of the other document that is met twice is
// translated the same way each time and copied only once.
struct ImportState {
    std::map<std::string, std::string> parts; // other's part -> ours ("" when other lacks it)
    std::map<std::string, std::string> ids;   // other's relationship id -> ours ("" dropped)
    std::map<std::string, std::string> nums;  // other's list (w:num) id -> ours
    std::map<std::string, std::string> abstractNums;
    // A bookmark's start and end share an id, so both get the same new one.
    std::map<std::string, long> bookmarks; // other's bookmark id -> ours
    // Other's relationships by id, indexed on first use.
    std::unordered_map<std::string, const opc::Relationship*> theirRels;
    bool theirRelsIndexed = false;
};

Document::~Document() = default;

std::unique_ptr<Document> Document::Open(const std::filesystem::path& path) {
    std::unique_ptr<Document> doc(new Document());
    doc->m_path = path;
    doc->m_package = Package::Read(path);
    doc->Load();
    return doc;
}

void Document::Load() {
    const std::string name = m_path.string();
    m_types = opc::ContentTypes::Read(m_package);
    // The conventional name is used unless the package's officeDocument relationship names
    // another; if there are several, the last one wins.
    m_mainPart = "word/document.xml";
    for (const opc::Relationship& r : opc::ReadRelationships(m_package, ""))
        if (!r.external && opc::TypeName(r.type) == "officeDocument")
            m_mainPart = opc::ResolveTarget("", r.target);
    if (!m_package.Has(m_mainPart))
        throw Error(ErrorCode::MissingPart,
                    "The document " + name + " has no main part (" + m_mainPart + ").");
    ooxml::Parse(m_main, m_package.Get(m_mainPart), m_mainPart);
    const pugi::xml_node root = m_main.document_element();
    // The w prefix must be bound to the main namespace exactly, since every lookup here names
    // elements with a literal "w:".
    if (!Is(root, "w:document") ||
        std::strcmp(root.attribute("xmlns:w").value(), ooxml::kMainNs) != 0 ||
        !root.child("w:body"))
        throw Error(ErrorCode::NotADocument,
                    "The file " + name + " is not a word-processing document.");
    if (NestedTooDeeply(root))
        throw Error(ErrorCode::TooLarge, "The document " + name + " is nested too deeply.");
    // The selection needs a paragraph to stand in.
    pugi::xml_node body = root.child("w:body");
    // A body with no paragraph gets an empty one, placed before the body section properties, which
    // stay last.
    if (!FirstParagraphIn(body)) {
        if (pugi::xml_node sect = body.child("w:sectPr"))
            body.insert_child_before("w:p", sect);
        else
            body.append_child("w:p");
    }
    m_rels = opc::ReadRelationships(m_package, m_mainPart);
    for (const opc::Relationship& r : m_rels) {
        if (!r.external && r.type == ooxml::kStylesType)
            m_stylesPart = opc::ResolveTarget(m_mainPart, r.target);
        if (!r.external && r.type == ooxml::kNumberingType)
            m_numberingPart = opc::ResolveTarget(m_mainPart, r.target);
    }
    // A styles or numbering part that is named but absent from the package is forgotten, so an
    // append that needs one creates a new part instead of writing to a dangling name.
    if (!m_stylesPart.empty() && m_package.Has(m_stylesPart)) {
        ooxml::Parse(m_styles, m_package.Get(m_stylesPart), m_stylesPart);
        // Keyed by w:styleId; when an id repeats, the first style keeps the entry.
        for (pugi::xml_node s : m_styles.document_element().children("w:style"))
            m_styleIndex.emplace(s.attribute("w:styleId").value(), s);
    } else {
        m_stylesPart.clear();
    }
    if (!m_numberingPart.empty() && m_package.Has(m_numberingPart))
        ooxml::Parse(m_numbering, m_package.Get(m_numberingPart), m_numberingPart);
    else
        m_numberingPart.clear();
    // Records whether qx is already bound to its namespace, so MarkTyped does not declare it
    // again.
    m_typedDeclared = std::strcmp(root.attribute("xmlns:qx").value(), ooxml::kQxNs) == 0;
    // Made last, once the body is sure to hold a paragraph.
    m_selection = std::make_unique<Selection>(*this);
}

void Document::Save(SaveKind kind) {
    std::optional<PartPieces> pieces;
    // With nothing set aside, the tree is the whole main part; otherwise the part is written from
    // the pieces MainPartPieces streams.
    if (m_setAside.Empty())
        m_package.Set(m_mainPart, ooxml::Serialise(m_main));
    else
        pieces = MainPartPieces();
    // Only parts this object changed are serialised again; the rest keep the bytes read from the
    // package.
    if (m_stylesChanged)
        m_package.Set(m_stylesPart, ooxml::Serialise(m_styles));
    if (m_numberingChanged)
        m_package.Set(m_numberingPart, ooxml::Serialise(m_numbering));
    if (m_relsChanged)
        m_package.Set(opc::RelsPartName(m_mainPart), opc::WriteRelationships(m_rels));
    if (m_typesChanged)
        m_package.Set(opc::kContentTypesPart, m_types.Write());
    m_package.Write(m_path, kind, pieces ? &*pieces : nullptr);
}

namespace {

// Marks where the set-aside content goes in the saved main part. The reader drops processing
// instructions, so no other one can be in the tree.
constexpr const char* kSetAsideMark = "qx-set-aside";

// Prints XML into the set-aside text.
class TextWriter : public pugi::xml_writer {
public:
    explicit TextWriter(CompressedText& out) : m_out(out) {}
    // pugixml calls this with each chunk of printed XML, and the chunks go straight into the
    // compressed text.
    void write(const void* data, size_t size) override {
        m_out.Append(std::string_view(static_cast<const char*>(data), size));
    }

private:
    CompressedText& m_out;
};

} // namespace

// The body as the tree holds it, without the set-aside content.
pugi::xml_node Document::LiveBody() const {
    return m_main.document_element().child("w:body");
}

// Returns the whole body. Any set-aside content is parsed back in front of the live children and
// the set-aside text is emptied, so later saves serialise the tree alone. Although the method is
// const, it changes the tree.
pugi::xml_node Document::Body() const {
    pugi::xml_node body = LiveBody();
    if (m_setAside.Empty())
        return body;
    // The text is parsed as a fragment under a temporary element, whose children are then moved
    // out in order.
    pugi::xml_node holder = body.prepend_child("qx:setAside");
    const std::string xml = m_setAside.Whole();
    // parse_ws_pcdata_single keeps a text node made only of whitespace that has no siblings, such
    // as the space in <w:t> </w:t>.
    const pugi::xml_parse_result r = holder.append_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!r) {
        // On failure the tree is left as it was and the set-aside text is kept.
        body.remove_child(holder);
        throw Error(ErrorCode::Internal, "The document's earlier content cannot be read back.");
    }
    while (pugi::xml_node c = holder.first_child())
        body.insert_move_before(c, holder);
    body.remove_child(holder);
    m_setAside.Clear();
    return body;
}

pugi::xml_node Document::BodySectionProperties() const {
    // SetAside never moves w:sectPr, so the live body always holds it.
    return LiveBody().child("w:sectPr");
}

// until is the first body child to keep. Every earlier child is printed raw into the set-aside
// text and removed, so the text always holds the body's leading children in order.
void Document::SetAside(pugi::xml_node until, pugi::xml_node held) {
    pugi::xml_node body = LiveBody();
    TextWriter writer(m_setAside);
    for (pugi::xml_node c = body.first_child(); c && c != until; c = c.next_sibling())
        if (c == held) {
            until = held;
            break;
        }
    while (pugi::xml_node c = body.first_child()) {
        // A w:sectPr also stops the walk, so the body section properties are never set aside.
        if (c == until || Is(c, "w:sectPr"))
            break;
        ooxml::Clean(c);
        c.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        body.remove_child(c);
    }
}

PartPieces Document::MainPartPieces() {
    pugi::xml_node body = LiveBody();
    // A processing instruction marks where the set-aside content goes. Serialising with it in
    // place and then searching for its printed form splits the part into a head and a tail.
    pugi::xml_node mark = body.prepend_child(pugi::node_pi);
    mark.set_name(kSetAsideMark);
    std::string rest = ooxml::Serialise(m_main);
    body.remove_child(mark);
    const std::string written = std::string("<?") + kSetAsideMark + "?>";
    const size_t at = rest.find(written);
    if (at == std::string::npos)
        throw Error(ErrorCode::Internal, "The document's earlier content cannot be placed.");
    // The set-aside content is read into the saved part a block at a time, so a long document
    // is never held whole as text.
    struct Reading {
        std::string head;
        std::string tail;
        int step = 0; // the head, the set-aside content, the tail
        std::optional<CompressedText::Reader> reader;
    };
    // The two callbacks share this state, so the head, tail and reader outlive this call. The next
    // callback also captures this, so the document and its set-aside text must stay unchanged
    // while the pieces are read.
    auto reading = std::make_shared<Reading>();
    reading->tail = rest.substr(at + written.size());
    rest.resize(at);
    reading->head = std::move(rest);
    PartPieces pieces;
    pieces.part = m_mainPart;
    // The full length of the part to be written: head, set-aside text and tail.
    pieces.size = reading->head.size() + m_setAside.Size() + reading->tail.size();
    // Lets the writer read the part again from its start.
    pieces.restart = [reading] {
        reading->step = 0;
        reading->reader.reset();
    };
    pieces.next = [reading, this]() -> std::optional<std::string_view> {
        // Step 0 yields the head, step 1 yields the set-aside blocks until the reader has none,
        // step 2 yields the tail, and after that nothing is returned.
        if (reading->step == 0) {
            reading->step = 1;
            reading->reader.emplace(m_setAside);
            return std::string_view(reading->head);
        }
        if (reading->step == 1) {
            if (std::optional<std::string_view> piece = reading->reader->Next())
                return piece;
            reading->step = 2;
            return std::string_view(reading->tail);
        }
        return std::nullopt;
    };
    // The part's earlier bytes are not the document's any more.
    m_package.Set(m_mainPart, std::string());
    return pieces;
}

void Document::MarkTyped(pugi::xml_node run) {
    // The first typed run declares the qx namespace and adds qx to the markup-compatibility
    // Ignorable list, so readers that do not know the attribute may skip it.
    if (!m_typedDeclared) {
        pugi::xml_node root = m_main.document_element();
        if (!root.attribute("xmlns:qx"))
            root.append_attribute("xmlns:qx") = ooxml::kQxNs;
        // Reuses the prefix already bound to the markup-compatibility namespace; "mc" is declared
        // only when none is bound.
        std::string mc = ooxml::PrefixOf(root, ooxml::kMcNs);
        if (mc.empty()) {
            mc = "mc";
            if (!root.attribute("xmlns:mc"))
                root.append_attribute("xmlns:mc") = ooxml::kMcNs;
        }
        const std::string ignorable = mc + ":Ignorable";
        pugi::xml_attribute attr = root.attribute(ignorable.c_str());
        if (!attr)
            attr = root.append_attribute(ignorable.c_str());
        // Spaces on both sides make the search match whole names: "w14 wp14" becomes "w14 wp14
        // qx", and an empty list becomes "qx".
        const std::string list = std::string(" ") + attr.value() + " ";
        if (list.find(" qx ") == std::string::npos)
            attr.set_value((std::string(attr.value()) + (*attr.value() ? " qx" : "qx")).c_str());
        m_typedDeclared = true;
    }
    // The run is marked once; a repeated call leaves it as it is.
    if (!run.attribute(ooxml::kTypedAttr))
        run.append_attribute(ooxml::kTypedAttr) = "1";
}

pugi::xml_node Document::Style(const std::string& id) const {
    const auto it = m_styleIndex.find(id);
    return it == m_styleIndex.end() ? pugi::xml_node() : it->second;
}

std::string Document::ParagraphStyle(pugi::xml_node paragraph) const {
    std::string pStyle = paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value();
    // With no w:pStyle, the paragraph style marked w:default (1, true or on) applies; if several
    // are marked, the last one met in the index wins.
    if (pStyle.empty())
        for (const auto& [id, style] : m_styleIndex) {
            const std::string_view isDefault = style.attribute("w:default").value();
            if (std::string_view(style.attribute("w:type").value()) == "paragraph" &&
                (isDefault == "1" || isDefault == "true" || isDefault == "on"))
                pStyle = id;
        }
    return pStyle;
}

// The property elements that bear on a paragraph, most specific first: its own w:pPr, each style
// up the w:basedOn chain, then the document defaults.
std::vector<pugi::xml_node> Document::ParagraphPropertyLevels(pugi::xml_node paragraph) const {
    std::vector<pugi::xml_node> levels;
    if (const pugi::xml_node own = paragraph.child("w:pPr"))
        levels.push_back(own);
    std::set<std::string> seen; // a style based on itself must not loop
    // The chain ends at an empty basedOn, a style that is absent, or an id already seen.
    for (std::string id = ParagraphStyle(paragraph); !id.empty() && seen.insert(id).second;) {
        const pugi::xml_node style = Style(id);
        if (!style)
            break;
        if (const pugi::xml_node props = style.child("w:pPr"))
            levels.push_back(props);
        id = style.child("w:basedOn").attribute("w:val").value();
    }
    if (const pugi::xml_node defaults =
            m_styles.document_element().child("w:docDefaults").child("w:pPrDefault").child("w:pPr"))
        levels.push_back(defaults);
    return levels;
}

// Asks look about each rPr in order of precedence and stops at the first one that answers true.
// The order is the run's own formatting (when ownFormatting is set), the run style chain, the
// paragraph style chain, then the document defaults. Returns whether any level answered.
template <typename Look>
bool Document::Resolve(pugi::xml_node run, pugi::xml_node paragraph, bool ownFormatting,
                       Look look) const {
    const pugi::xml_node rPr = run.child("w:rPr");
    if (ownFormatting && rPr && look(rPr))
        return true;
    const auto chain = [&](std::string id) {
        std::set<std::string> seen; // a style based on itself must not loop
        while (!id.empty() && seen.insert(id).second) {
            const pugi::xml_node style = Style(id);
            // A missing style ends its chain without an answer.
            if (!style)
                return false;
            if (pugi::xml_node props = style.child("w:rPr"); props && look(props))
                return true;
            id = style.child("w:basedOn").attribute("w:val").value();
        }
        return false;
    };
    // With no rPr the style id is empty, so this chain is skipped.
    if (chain(rPr.child("w:rStyle").attribute("w:val").value()))
        return true;
    if (chain(ParagraphStyle(paragraph)))
        return true;
    const pugi::xml_node defaults =
        m_styles.document_element().child("w:docDefaults").child("w:rPrDefault").child("w:rPr");
    return defaults && look(defaults);
}

bool Document::EffectiveBold(pugi::xml_node run, pugi::xml_node paragraph) const {
    bool bold = false;
    // The first level that holds w:b decides, even when it turns bold off.
    Resolve(run, paragraph, true, [&](pugi::xml_node rPr) {
        const pugi::xml_node b = rPr.child("w:b");
        if (b)
            bold = ooxml::OnOff(b);
        return bool(b);
    });
    return bold;
}

// Works as EffectiveBold does, but skips the run's direct formatting, giving what the styles alone
// make of the run.
bool Document::StyledBold(pugi::xml_node run, pugi::xml_node paragraph) const {
    bool bold = false;
    Resolve(run, paragraph, false, [&](pugi::xml_node rPr) {
        const pugi::xml_node b = rPr.child("w:b");
        if (b)
            bold = ooxml::OnOff(b);
        return bool(b);
    });
    return bold;
}

std::string Document::EffectiveFont(pugi::xml_node run, pugi::xml_node paragraph) const {
    std::string font;
    Resolve(run, paragraph, true, [&](pugi::xml_node rPr) {
        const pugi::xml_node f = rPr.child("w:rFonts");
        // w:ascii is preferred over w:hAnsi; a level that names neither lets the search go on.
        font = f.attribute("w:ascii") ? f.attribute("w:ascii").value()
                                      : f.attribute("w:hAnsi").value();
        return !font.empty();
    });
    return font;
}

int Document::EffectiveSize(pugi::xml_node run, pugi::xml_node paragraph) const {
    // w:sz counts half-points, so 20, the value used when nothing sets it, is 10 pt. A missing or
    // non-positive size lets lower levels decide.
    int size = 20;
    Resolve(run, paragraph, true, [&](pugi::xml_node rPr) {
        const pugi::xml_attribute sz = rPr.child("w:sz").attribute("w:val");
        if (sz && sz.as_int() > 0)
            size = sz.as_int();
        return sz && sz.as_int() > 0;
    });
    return size;
}

// Appending ------------------------------------------------------------------------------

pugi::xml_node Document::AppendDocument(const Document& other) {
    // Notes and comments live in parts of their own that are not carried over: their
    // references would be left pointing at nothing, which other programs refuse to open.
    Walk(other.Body(), [&](pugi::xml_node n) {
        // other.Body() reads the other document's set-aside content back into its tree, so this
        // walk and the copy below see its whole body.
        if (Is(n, "w:footnoteReference") || Is(n, "w:endnoteReference") ||
            Is(n, "w:commentReference"))
            throw Error(ErrorCode::NotSupported,
                        "The document " + other.Path().string() +
                            " has footnotes, endnotes or comments, which cannot be inserted.");
    });
    // Every part the append may read is read now, so a damaged one fails the append before
    // this document has changed.
    for (const std::string& part : other.m_package.Parts())
        if (EndsWith(part, ".rels") || IsHeaderOrFooter(other.m_types.Of(part))) {
            // Parsed only so that a damaged part fails here; the result is dropped.
            pugi::xml_document xml;
            ooxml::Parse(xml, other.m_package.Get(part), part);
        }
    pugi::xml_node body = LiveBody();
    pugi::xml_node sect = body.child("w:sectPr");
    // The body child that holds the selection, which must stay in the tree.
    pugi::xml_node held = m_selection->Paragraph();
    // Climbs from the selection's paragraph, which may be nested, to the body child that holds it.
    while (held && held.parent() != body)
        held = held.parent();
    // Only the first append counts the ids already in use; later appends go on from the highest
    // numbers RenumberIds has handed out.
    if (!m_idsCounted) {
        Walk(Body(), [&](pugi::xml_node n) {
            if (IsDrawingId(n))
                m_lastDrawingId = std::max(m_lastDrawingId, Number(n.attribute("id")));
            else if (IsBookmark(n))
                m_lastBookmarkId = std::max(m_lastBookmarkId, Number(n.attribute("w:id")));
        });
        m_idsCounted = true;
    }

    // The current last section ends with the last paragraph. An empty paragraph left at the
    // end (by an earlier append) is dropped rather than carry the break onto a page of its own.
    pugi::xml_node last;
    // Finds the last element child other than the body w:sectPr, or null for an empty body.
    for (pugi::xml_node c = body.last_child(); c && !last; c = c.previous_sibling())
        if (c.type() == pugi::node_element && !Is(c, "w:sectPr"))
            last = c;
    const auto hasBreak = [](pugi::xml_node p) { return bool(p.child("w:pPr").child("w:sectPr")); };
    if (Is(last, "w:p") && IsEmptyParagraph(last) && !hasBreak(last)) {
        const pugi::xml_node prev = PreviousBlock(last);
        // The empty paragraph is dropped only when a plain paragraph before it can carry the
        // break; otherwise it becomes the carrier itself.
        if (Is(prev, "w:p") && !hasBreak(prev)) {
            if (last == held)
                held = pugi::xml_node(); // the caller places the selection anew
            body.remove_child(last);
            last = prev;
        }
    }
    pugi::xml_node carrier = last;
    if (!Is(carrier, "w:p") || hasBreak(carrier))
        carrier = last ? body.insert_child_after("w:p", last) : body.prepend_child("w:p");
    pugi::xml_node pPr = carrier.child("w:pPr");
    if (!pPr)
        pPr = carrier.prepend_child("w:pPr");
    pugi::xml_node brk = ooxml::ChildInOrder(pPr, "w:sectPr", ooxml::kParagraphPropertyOrder);
    // The body section properties move into the carrier, so the section they describe now ends
    // there; with none to move, the carrier holds an empty w:sectPr.
    if (sect) {
        CopyInto(brk, sect);
        body.remove_child(sect);
    }

    ImportNamespaces(other);
    ImportState state;
    // Copies each of other's body children except its section properties, then rewrites its ids,
    // style and list references and relationship ids to this document's; state keeps the mapping
    // consistent across children.
    for (pugi::xml_node c : other.Body().children()) {
        if (c.type() != pugi::node_element || Is(c, "w:sectPr"))
            continue;
        pugi::xml_node copy = body.append_copy(c);
        RenumberIds(copy, state);
        ImportStyles(other, copy, state);
        ImportNumbering(other, copy, state);
        ImportReferences(other, copy, state);
    }
    // The empty paragraph after the copy is returned to the caller; the new body w:sectPr after it
    // takes the other document's section properties.
    pugi::xml_node end = body.append_child("w:p");
    pugi::xml_node newSect = body.append_child("w:sectPr");
    if (pugi::xml_node theirs = other.BodySectionProperties()) {
        CopyInto(newSect, theirs);
        ImportReferences(other, newSect, state);
    }
    // The appended section always starts on a new page; w:val is removed before it is set, so only
    // one remains.
    pugi::xml_node type = ooxml::ChildInOrder(newSect, "w:type", ooxml::kSectionPropertyOrder);
    type.remove_attribute("w:val");
    type.append_attribute("w:val") = "nextPage";
    // Nothing before the paragraph that ends the previous section is reached again by a
    // further append or by typing at the end.
    SetAside(carrier, held);
    return end;
}

void Document::ImportNamespaces(const Document& other) {
    pugi::xml_node mine = m_main.document_element();
    const pugi::xml_node theirs = other.m_main.document_element();
    // Only declarations this document lacks are added; a prefix it already binds keeps its value.
    for (pugi::xml_attribute a : theirs.attributes())
        if (std::strncmp(a.name(), "xmlns:", 6) == 0 && !mine.attribute(a.name()))
            mine.append_attribute(a.name()) = a.value();
    const std::string theirMc = ooxml::PrefixOf(theirs, ooxml::kMcNs);
    const std::string myMc = ooxml::PrefixOf(mine, ooxml::kMcNs);
    // Unless both documents have a markup-compatibility prefix, the Ignorable lists are not
    // merged.
    if (theirMc.empty() || myMc.empty())
        return;
    const std::string theirList = theirs.attribute((theirMc + ":Ignorable").c_str()).value();
    pugi::xml_attribute list = mine.attribute((myMc + ":Ignorable").c_str());
    if (theirList.empty())
        return;
    if (!list)
        list = mine.append_attribute((myMc + ":Ignorable").c_str());
    std::string value = list.value();
    size_t pos = 0;
    // Splits on single spaces and adds each name not yet listed: "w14" merged with "w14 qx" gives
    // "w14 qx".
    while (pos < theirList.size()) {
        const size_t end = std::min(theirList.find(' ', pos), theirList.size());
        const std::string prefix = theirList.substr(pos, end - pos);
        if (!prefix.empty() && (" " + value + " ").find(" " + prefix + " ") == std::string::npos)
            value += (value.empty() ? "" : " ") + prefix;
        pos = end + 1;
    }
    list.set_value(value.c_str());
    // If qx arrived as ignorable and this document binds qx to its namespace, MarkTyped has
    // nothing left to declare.
    if ((" " + value + " ").find(" qx ") != std::string::npos &&
        std::strcmp(mine.attribute("xmlns:qx").value(), ooxml::kQxNs) == 0)
        m_typedDeclared = true;
}

void Document::ImportStyles(const Document& other, pugi::xml_node node, ImportState& state) {
    // A worklist of style ids: first the ones the node names, then the w:basedOn, w:next and
    // w:link of each copied style.
    std::vector<std::string> wanted;
    Walk(node, [&](pugi::xml_node n) {
        if (Is(n, "w:pStyle") || Is(n, "w:rStyle") || Is(n, "w:tblStyle"))
            wanted.emplace_back(n.attribute("w:val").value());
    });
    while (!wanted.empty()) {
        const std::string id = wanted.back();
        wanted.pop_back();
        // A style this document already has is kept and the other's is not copied, so styles with
        // the same id take this document's formatting. The index check also ends loops between
        // styles.
        if (id.empty() || m_styleIndex.count(id))
            continue;
        const pugi::xml_node style = other.Style(id);
        if (!style)
            continue;
        // The styles part is created when the first style has to be copied.
        if (m_stylesPart.empty()) {
            m_stylesPart = AddPart("styles.xml", kStylesContentType, ooxml::kStylesType);
            m_styles.append_child("w:styles").append_attribute("xmlns:w") = ooxml::kMainNs;
        }
        const pugi::xml_node copy = m_styles.document_element().append_copy(style);
        m_styleIndex.emplace(id, copy);
        m_stylesChanged = true;
        // The copied style may name a list in its paragraph properties, which is mapped the same
        // way as body content.
        ImportNumbering(other, copy, state); // a list style
        for (const char* link : {"w:basedOn", "w:next", "w:link"})
            wanted.emplace_back(style.child(link).attribute("w:val").value());
    }
}

void Document::RenumberIds(pugi::xml_node node, ImportState& state) {
    Walk(node, [&](pugi::xml_node n) {
        // Every drawing gets a new id above every one used so far.
        if (IsDrawingId(n)) {
            n.attribute("id").set_value(++m_lastDrawingId);
        } else if (IsBookmark(n)) {
            pugi::xml_attribute id = n.attribute("w:id");
            // The first time an old id is seen it takes the next number; its partner start or end
            // then finds that number in the map.
            const auto [it, added] = state.bookmarks.try_emplace(id.value(), 0);
            if (added)
                it->second = ++m_lastBookmarkId;
            id.set_value(it->second);
        }
    });
}

std::string Document::AddPart(const std::string& file, const char* contentType,
                              const char* relType) {
    // The name goes in the main part's folder, with a number in front until it is free:
    // "word/styles.xml", then "word/2styles.xml", "word/3styles.xml".
    std::string name = PartFolder(m_mainPart) + file;
    for (int k = 2; m_package.Has(name) || name == m_mainPart; ++k)
        name = PartFolder(m_mainPart) + std::to_string(k) + file;
    // An empty placeholder claims the name; Save writes the caller's tree into it once the part is
    // marked changed.
    m_package.Set(name, std::string());
    m_types.SetOverride(name, contentType);
    m_typesChanged = true;
    AddRelationship({NewRelationshipId(), relType, opc::RelativeTarget(m_mainPart, name), false});
    return name;
}

void Document::ImportNumbering(const Document& other, pugi::xml_node node, ImportState& state) {
    Walk(node, [&](pugi::xml_node n) {
        // Only a w:numId inside w:numPr is a list reference.
        if (Is(n, "w:numId") && Is(n.parent(), "w:numPr")) {
            pugi::xml_attribute val = n.attribute("w:val");
            if (val && std::string_view(val.value()) != "0") // 0: no list
                val.set_value(ImportNum(other, val.value(), state).c_str());
        }
    });
}

// Other's list numId as a list of this document's, with its definition copied under new ids;
// "0" (no list) when other does not define it.
std::string Document::ImportNum(const Document& other, const std::string& numId,
                                ImportState& state) {
    // A numId already mapped in this append returns the same list.
    if (const auto it = state.nums.find(numId); it != state.nums.end())
        return it->second;
    const pugi::xml_node theirs = other.m_numbering.document_element();
    const pugi::xml_node num = theirs.find_child_by_attribute("w:num", "w:numId", numId.c_str());
    const std::string abstractId = num.child("w:abstractNumId").attribute("w:val").value();
    const pugi::xml_node abstract =
        theirs.find_child_by_attribute("w:abstractNum", "w:abstractNumId", abstractId.c_str());
    // A list the other document does not define, or whose definition is missing, becomes "0", no
    // list, and is remembered that way.
    if (!num || !abstract)
        return state.nums.emplace(numId, "0").first->second;
    if (m_numberingPart.empty()) {
        m_numberingPart = AddPart("numbering.xml", kNumberingContentType, ooxml::kNumberingType);
        m_numbering.append_child("w:numbering").append_attribute("xmlns:w") = ooxml::kMainNs;
    }
    pugi::xml_node mine = m_numbering.document_element();
    // Gives one above the highest numeric id of that element: ids 1, 3 and 7 give "8".
    const auto next = [&](const char* element, const char* attribute) {
        long highest = 0;
        for (pugi::xml_node c : mine.children(element))
            highest = std::max(highest, std::strtol(c.attribute(attribute).value(), nullptr, 10));
        return std::to_string(highest + 1);
    };
    auto mapped = state.abstractNums.find(abstractId);
    // Each abstract definition is copied once per append, and every list of other that shares it
    // shares the copy.
    if (mapped == state.abstractNums.end()) {
        // Definitions come before the lists that use them.
        const std::string id = next("w:abstractNum", "w:abstractNumId");
        // Falls back to w:numIdMacAtCleanup, then to the end of the part, so the copy stays ahead
        // of that element.
        pugi::xml_node before = mine.child("w:num");
        if (!before)
            before = mine.child("w:numIdMacAtCleanup");
        pugi::xml_node copy =
            before ? mine.insert_copy_before(abstract, before) : mine.append_copy(abstract);
        copy.attribute("w:abstractNumId").set_value(id.c_str());
        copy.remove_child("w:nsid"); // the identity of other's list, which this one is not
        for (pugi::xml_node lvl : copy.children("w:lvl"))
            lvl.remove_child("w:lvlPicBulletId"); // picture bullets stay behind
        mapped = state.abstractNums.emplace(abstractId, id).first;
    }
    const std::string id = next("w:num", "w:numId");
    // A new list goes before w:numIdMacAtCleanup when there is one, and at the end otherwise.
    pugi::xml_node after = mine.child("w:numIdMacAtCleanup");
    pugi::xml_node copy = after ? mine.insert_copy_before(num, after) : mine.append_copy(num);
    copy.attribute("w:numId").set_value(id.c_str());
    // Points the copied list at this document's copy of its definition.
    copy.child("w:abstractNumId").attribute("w:val").set_value(mapped->second.c_str());
    m_numberingChanged = true;
    return state.nums.emplace(numId, id).first->second;
}

// The lowest free "rIdN" from the count of relationships up. The ids in use are indexed once and
// the search goes on from where it stopped, as ids are only ever added: a long append stays
// linear.
std::string Document::NewRelationshipId() {
    if (!m_relIdsIndexed) {
        for (const opc::Relationship& r : m_rels)
            m_relIds.insert(r.id);
        m_relIdsIndexed = true;
    }
    // The search starts no lower than one past the relationship count. With rId1 to rId3 and rId5,
    // it begins at 5, finds it taken and returns rId6; numbers already passed are not tried again.
    m_nextRelNumber = std::max(m_nextRelNumber, m_rels.size() + 1);
    for (;; ++m_nextRelNumber) {
        std::string id = "rId" + std::to_string(m_nextRelNumber);
        if (!m_relIds.count(id))
            return id;
    }
}

void Document::AddRelationship(opc::Relationship r) {
    // The index is updated only once it has been built; until then, building it will read every
    // relationship anyway.
    if (m_relIdsIndexed)
        m_relIds.insert(r.id);
    m_rels.push_back(std::move(r));
    m_relsChanged = true;
}

void Document::ImportReferences(const Document& other, pugi::xml_node node, ImportState& state) {
    // If other binds no prefix to the relationships namespace, nothing in its content can name a
    // relationship.
    const std::string theirs = ooxml::PrefixOf(other.m_main.document_element(), ooxml::kRelNs);
    if (theirs.empty())
        return;
    pugi::xml_node root = m_main.document_element();
    // Uses this document's prefix for that namespace, declaring "r" when there is none.
    std::string mine = ooxml::PrefixOf(root, ooxml::kRelNs);
    if (mine.empty()) {
        mine = "r";
        if (!root.attribute("xmlns:r"))
            root.append_attribute("xmlns:r") = ooxml::kRelNs;
    }
    const std::string theirPrefix = theirs + ":";
    Walk(node, [&](pugi::xml_node n) {
        for (pugi::xml_attribute a = n.first_attribute(); a;) {
            // Taken first, since a may be removed below.
            pugi::xml_attribute next = a.next_attribute();
            // Only attributes under other's relationship prefix are ids to translate.
            if (std::strncmp(a.name(), theirPrefix.c_str(), theirPrefix.size()) != 0) {
                a = next;
                continue;
            }
            const std::string oldId = a.value();
            auto found = state.ids.find(oldId);
            if (found == state.ids.end()) {
                if (!state.theirRelsIndexed) {
                    for (const opc::Relationship& r : other.m_rels)
                        state.theirRels.try_emplace(r.id, &r); // the first of a repeated id
                    state.theirRelsIndexed = true;
                }
                const auto theirRel = state.theirRels.find(oldId);
                const opc::Relationship* rel =
                    theirRel == state.theirRels.end() ? nullptr : theirRel->second;
                opc::Relationship copy;
                if (rel) {
                    copy = *rel;
                    std::string part;
                    // An internal target is imported as a part of ours and addressed from our main
                    // part; an external one is copied as it is.
                    if (!copy.external) {
                        part = ImportPart(other, opc::ResolveTarget(other.m_mainPart, rel->target),
                                          state);
                        copy.target = opc::RelativeTarget(m_mainPart, part);
                    }
                    // Only now: importing the part may itself relate a new styles or numbering
                    // part, which takes an id of its own.
                    copy.id = copy.external || !part.empty() ? NewRelationshipId() : std::string();
                }
                if (!copy.id.empty())
                    AddRelationship(copy);
                found = state.ids.emplace(oldId, copy.id).first;
            }
            if (found->second.empty()) {
                // Unresolved in other: left as it was, it could name a part of ours.
                n.remove_attribute(a);
            } else if (theirs == mine) {
                a.set_value(found->second.c_str());
            } else {
                // Renames the attribute to our prefix in place: a new one is inserted before it
                // and the old one is removed, so x:id becomes r:id.
                const std::string name = mine + ":" + (a.name() + theirPrefix.size());
                n.insert_attribute_before(name.c_str(), a) = found->second.c_str();
                n.remove_attribute(a);
            }
            a = next;
        }
    });
}

std::string Document::ImportPart(const Document& other, const std::string& part,
                                 ImportState& state) {
    // Each part is copied once per append. Its name is recorded before the part's own
    // relationships are followed, so a cycle of parts ends here.
    if (const auto it = state.parts.find(part); it != state.parts.end())
        return it->second;
    // A target that other lacks maps to "", which drops the references to it.
    if (!other.m_package.Has(part))
        return state.parts.emplace(part, std::string()).first->second;
    std::string name = part;
    // On a clash, _2, _3 and so on go before the extension, so "word/header1.xml" becomes
    // "word/header1_2.xml"; when the only dot is in a folder name, the number goes at the end.
    if (m_package.Has(name) || name == m_mainPart) {
        const size_t slash = part.rfind('/');
        const size_t dot = part.rfind('.');
        const size_t cut = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                               ? part.size()
                               : dot;
        for (int k = 2; m_package.Has(name) || name == m_mainPart; ++k)
            name = part.substr(0, cut) + "_" + std::to_string(k) + part.substr(cut);
    }
    state.parts.emplace(part, name);
    const std::string type = other.m_types.Of(part);
    // Headers and footers name styles and lists as the body does, so they are parsed and mapped;
    // other parts are copied byte for byte.
    if (IsHeaderOrFooter(type)) {
        pugi::xml_document xml;
        ooxml::Parse(xml, other.m_package.Get(part), part);
        ImportStyles(other, xml.document_element(), state);
        ImportNumbering(other, xml.document_element(), state);
        m_package.Set(name, ooxml::Serialise(xml));
    } else {
        m_package.Set(name, other.m_package.Get(part));
    }
    // An override is written only when the type our package would give differs.
    if (!type.empty() && m_types.Of(name) != type) {
        m_types.SetOverride(name, type);
        m_typesChanged = true;
    }
    std::vector<opc::Relationship> rels;
    // The part's relationships keep their ids, so its content needs no rewriting; only internal
    // targets are imported and rebased on the new name.
    for (opc::Relationship r : opc::ReadRelationships(other.m_package, part)) {
        if (!r.external) {
            const std::string target = ImportPart(other, opc::ResolveTarget(part, r.target), state);
            if (target.empty())
                continue; // to a part other lacks
            r.target = opc::RelativeTarget(name, target);
        }
        rels.push_back(std::move(r));
    }
    if (!rels.empty())
        m_package.Set(opc::RelsPartName(name), opc::WriteRelationships(rels));
    return name;
}

} // namespace qx3::docx
