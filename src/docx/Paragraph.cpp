/*
 * Turns a paragraph's XML into a flat list of characters, where each character remembers the run
 * and element it came from, and edits the XML by those character offsets. ReadParagraph walks
 * runs, including those inside hyperlinks, insertions, content controls and similar wrappers. Text
 * becomes code points, tabs '\t', breaks '\v' or '\f', and objects kObjectChar. The editing
 * functions read the paragraph first, then split runs (and, for SplitParagraph, their wrappers) so
 * that an offset falls on a run boundary. A split moves characters to new runs, so pieces read
 * before it may name the wrong run, which is why IsolateRuns reads again after each split. The
 * block helpers walk bodies, tables, rows and cells through content controls and customXml.
 */
#include "Paragraph.h"

#include <map>
#include <set>

#include "Ooxml.h"
#include "Text.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

// Containers inside a paragraph whose runs are part of its text.
bool IsRunContainer(pugi::xml_node n) {
    // "w:del" is not among these, so runs inside a deletion add no characters.
    static const char* const names[] = {"w:hyperlink", "w:smartTag", "w:customXml",
                                        "w:ins",       "w:moveTo",   "w:fldSimple",
                                        "w:dir",       "w:bdo",      "w:sdtContent"};
    for (const char* name : names)
        if (Is(n, name))
            return true;
    return false;
}

bool IsObject(pugi::xml_node n) {
    // Each of these elements adds exactly one kObjectChar, so it takes one offset however much it
    // holds.
    static const char* const names[] = {"w:sym",
                                        "w:drawing",
                                        "w:pict",
                                        "w:object",
                                        "w:footnoteReference",
                                        "w:endnoteReference",
                                        "w:commentReference",
                                        "w:ruby"};
    for (const char* name : names)
        if (Is(n, name))
            return true;
    return false;
}

// Keeps chars, pieces and typed in step: index k of each describes the same character. begin and
// end are the character's byte span inside a w:t and stay 0 for any other element.
void Add(ParagraphText& pt, char32_t c, pugi::xml_node run, pugi::xml_node item, bool typed,
         std::uint32_t begin = 0, std::uint32_t end = 0) {
    pt.chars.push_back(c);
    pt.pieces.push_back({run, item, begin, end});
    pt.typed.push_back(typed);
}

void CollectRun(pugi::xml_node run, ParagraphText& pt) {
    // Every character of the run gets the same flag, which is whether the run carries
    // ooxml::kTypedAttr.
    const bool typed = run.attribute(ooxml::kTypedAttr);
    for (pugi::xml_node item : run.children()) {
        if (item.type() != pugi::node_element)
            continue;
        if (Is(item, "w:t")) {
            const std::string_view text = item.text().get();
            // NextCodePoint moves i past one code point, so [begin, i) is that character's UTF-8
            // bytes; for "aé" the pieces get (0,1) and (1,3). DeleteRange and SplitRunBefore cut
            // the element at these offsets.
            for (size_t i = 0; i < text.size();) {
                const auto begin = static_cast<std::uint32_t>(i);
                const char32_t c = NextCodePoint(text, i);
                Add(pt, c, run, item, typed, begin, static_cast<std::uint32_t>(i));
            }
        } else if (Is(item, "w:tab") || Is(item, "w:ptab")) {
            Add(pt, U'\t', run, item, typed);
        } else if (Is(item, "w:br")) {
            const std::string_view type = item.attribute("w:type").value();
            // Page and column breaks become '\f'; any other break becomes '\v', like w:cr.
            Add(pt, type == "page" || type == "column" ? U'\f' : U'\v', run, item, typed);
        } else if (Is(item, "w:cr")) {
            Add(pt, U'\v', run, item, typed);
        } else if (Is(item, "w:noBreakHyphen")) {
            Add(pt, 0x2011, run, item, typed);
        } else if (Is(item, "w:softHyphen")) {
            Add(pt, 0x00AD, run, item, typed);
        } else if (IsObject(item)) {
            Add(pt, kObjectChar, run, item, typed);
        }
    }
}

// A w:sdt adds only what its w:sdtContent holds. Elements that are neither runs nor listed
// wrappers, such as w:pPr or bookmarks, add nothing.
void Collect(pugi::xml_node container, ParagraphText& pt) {
    for (pugi::xml_node c : container.children()) {
        if (Is(c, "w:r"))
            CollectRun(c, pt);
        else if (Is(c, "w:sdt"))
            Collect(c.child("w:sdtContent"), pt);
        else if (IsRunContainer(c))
            Collect(c, pt);
    }
}

// True for names longer than two characters that end in "Pr", such as "w:rPr" or "w:sdtPr".
// Splitting treats these as properties rather than content.
bool IsPropertyNode(pugi::xml_node n) {
    const std::string_view name = n.name();
    return name.size() > 2 && name.substr(name.size() - 2) == "Pr";
}

pugi::xml_node PreviousElement(pugi::xml_node n) {
    for (n = n.previous_sibling(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

// A run holding only w:rPr (or only non-element nodes) counts as empty.
bool HasContent(pugi::xml_node run) {
    for (pugi::xml_node c : run.children())
        if (c.type() == pugi::node_element && !Is(c, "w:rPr"))
            return true;
    return false;
}

// Without xml:space="preserve", XML readers may drop blanks at the start or end of the w:t text.
void PreserveSpace(pugi::xml_node t) {
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

// Splits the run of pc so that pc's character starts a run; returns that run.
pugi::xml_node SplitRunBefore(const Piece& pc) {
    // A character in the middle of a w:t first splits that element into two copies at its byte
    // offset. For "Hello" with byteBegin 2, the copies hold "He" and "llo", and the character's
    // element is now the second one.
    pugi::xml_node run = pc.run;
    pugi::xml_node item = pc.item;
    if (Is(item, "w:t") && pc.byteBegin > 0) {
        const std::string text = item.text().get();
        pugi::xml_node tail = run.insert_copy_after(item, item);
        item.text().set(text.substr(0, pc.byteBegin).c_str());
        tail.text().set(text.substr(pc.byteBegin).c_str());
        PreserveSpace(item);
        PreserveSpace(tail);
        item = tail;
    }
    // The run already starts at this character when nothing, or only a leading w:rPr, comes before
    // its element. The run is then returned unchanged.
    const pugi::xml_node prev = PreviousElement(item);
    if (!prev || (Is(prev, "w:rPr") && !PreviousElement(prev)))
        return run;
    // Otherwise a new run goes right after this one, with the same attributes and a copy of w:rPr,
    // and takes this element and every sibling after it.
    pugi::xml_node second = run.parent().insert_child_after("w:r", run);
    for (pugi::xml_attribute a : run.attributes())
        second.append_attribute(a.name()) = a.value();
    if (pugi::xml_node rPr = run.child("w:rPr"))
        second.append_copy(rPr);
    for (pugi::xml_node n = item; n;) {
        pugi::xml_node next = n.next_sibling();
        second.append_move(n);
        n = next;
    }
    return second;
}

// Splits the containers between node and p so that node starts each of them; returns the
// child of p that now starts with node.
pugi::xml_node SplitContainersBefore(pugi::xml_node node, pugi::xml_node p) {
    // Climbs from node to the child of p. At each level where any non-property element comes
    // before node, the wrapper is split: a sibling with the same name, attributes and copied
    // property children takes node and what follows. A run in a hyperlink after another run thus
    // ends up heading a second hyperlink with the same attributes.
    while (node.parent() != p) {
        pugi::xml_node parent = node.parent();
        bool first = true;
        for (pugi::xml_node prev = PreviousElement(node); prev; prev = PreviousElement(prev))
            if (!IsPropertyNode(prev))
                first = false;
        if (!first) {
            pugi::xml_node second = parent.parent().insert_child_after(parent.name(), parent);
            for (pugi::xml_attribute a : parent.attributes())
                second.append_attribute(a.name()) = a.value();
            for (pugi::xml_node c : parent.children())
                if (c.type() == pugi::node_element && IsPropertyNode(c))
                    second.append_copy(c);
            for (pugi::xml_node n = node; n;) {
                pugi::xml_node next = n.next_sibling();
                second.append_move(n);
                n = next;
            }
            node = second;
        } else {
            node = parent;
        }
    }
    return node;
}

// Ordinary characters gather into one w:t until a tab or break flushes them. '\f' is always
// written as a page break.
void FillRun(pugi::xml_node run, std::u32string_view content) {
    std::string text;
    const auto flush = [&] {
        if (text.empty())
            return;
        pugi::xml_node t = run.append_child("w:t");
        PreserveSpace(t);
        t.text().set(text.c_str());
        text.clear();
    };
    for (char32_t c : content) {
        if (c == U'\t') {
            flush();
            run.append_child("w:tab");
        } else if (c == U'\v') {
            flush();
            run.append_child("w:br");
        } else if (c == U'\f') {
            flush();
            run.append_child("w:br").append_attribute("w:type") = "page";
        } else {
            AppendUtf8(text, c);
        }
    }
    flush();
}

// Collects p and tbl in document order, looking through content controls and customXml but not
// into tables.
void ForEachBlock(pugi::xml_node container, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node c : container.children()) {
        if (IsBlock(c))
            out.push_back(c);
        else if (Is(c, "w:sdt"))
            ForEachBlock(c.child("w:sdtContent"), out);
        else if (Is(c, "w:customXml"))
            ForEachBlock(c, out);
    }
}

void ForEachChildNamed(pugi::xml_node container, const char* name,
                       std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node c : container.children()) {
        if (Is(c, name))
            out.push_back(c);
        else if (Is(c, "w:sdt"))
            ForEachChildNamed(c.child("w:sdtContent"), name, out);
        else if (Is(c, "w:customXml"))
            ForEachChildNamed(c, name, out);
    }
}

// Recurses into every cell of each table, so paragraphs of nested tables are included, in document
// order.
void CollectParagraphs(pugi::xml_node node, std::vector<pugi::xml_node>& out) {
    std::vector<pugi::xml_node> blocks;
    ForEachBlock(node, blocks);
    for (pugi::xml_node b : blocks) {
        if (Is(b, "w:p")) {
            out.push_back(b);
            continue;
        }
        for (pugi::xml_node tc : TableCells(b))
            CollectParagraphs(tc, out);
    }
}

} // namespace

ParagraphText ReadParagraph(pugi::xml_node p) {
    ParagraphText pt;
    Collect(p, pt);
    return pt;
}

bool TextHoldsAscii(pugi::xml_node p, char32_t c) {
    // The walk of Collect, over text elements only; only an ASCII character folds to an ASCII
    // one, and the byte of an ASCII character stands for nothing else in UTF-8.
    for (pugi::xml_node n : p.children()) {
        // Only the text of w:t counts; c is compared with each folded byte as given.
        if (Is(n, "w:r")) {
            for (pugi::xml_node item : n.children())
                if (Is(item, "w:t"))
                    for (const char* s = item.text().get(); *s != '\0'; ++s)
                        if (FoldCase(static_cast<unsigned char>(*s)) == c)
                            return true;
        } else if (Is(n, "w:sdt")) {
            if (TextHoldsAscii(n.child("w:sdtContent"), c))
                return true;
        } else if (IsRunContainer(n) && TextHoldsAscii(n, c)) {
            return true;
        }
    }
    return false;
}

// clear keeps the vectors' capacity, so reading many paragraphs into one ParagraphText reuses its
// storage.
void ReadParagraph(pugi::xml_node p, ParagraphText& out) {
    out.chars.clear();
    out.pieces.clear();
    out.typed.clear();
    Collect(p, out);
}

std::string PlainText(pugi::xml_node p) {
    return EncodeUtf8(ReadParagraph(p).chars);
}

// Deletes the half-open range [a, b), with b clamped to the length; an empty or reversed range
// changes nothing. The characters of one w:t come in order, so they merge into one byte span.
// Deleting [1,3) of "Hello" cuts bytes 1 to 3 and leaves "Hlo".
void DeleteRange(pugi::xml_node p, size_t a, size_t b) {
    const ParagraphText pt = ReadParagraph(p);
    b = std::min(b, pt.chars.size());
    if (a >= b)
        return;
    // Byte ranges to cut out of text elements, and elements to remove.
    std::map<pugi::xml_node_struct*, std::pair<std::uint32_t, std::uint32_t>> cuts;
    std::vector<pugi::xml_node> removals;
    std::set<pugi::xml_node_struct*> runs;
    for (size_t k = a; k < b; ++k) {
        const Piece& pc = pt.pieces[k];
        runs.insert(pc.run.internal_object());
        if (Is(pc.item, "w:t")) {
            auto [it, added] =
                cuts.try_emplace(pc.item.internal_object(), pc.byteBegin, pc.byteEnd);
            if (!added)
                it->second.second = pc.byteEnd;
        } else {
            removals.push_back(pc.item);
        }
    }
    for (const auto& [raw, range] : cuts) {
        pugi::xml_node t(raw);
        std::string text = t.text().get();
        text.erase(range.first, range.second - range.first);
        // An emptied w:t is removed; a run left with nothing but w:rPr is removed after all cuts.
        if (text.empty()) {
            t.parent().remove_child(t);
        } else {
            t.text().set(text.c_str());
            PreserveSpace(t); // what is left may now start or end with a blank
        }
    }
    for (pugi::xml_node n : removals)
        n.parent().remove_child(n);
    for (pugi::xml_node_struct* raw : runs) {
        pugi::xml_node run(raw);
        if (!HasContent(run))
            run.parent().remove_child(run);
    }
}

namespace {

// A new run at offset at with a copy of rPr (may be empty).
pugi::xml_node NewRunAt(pugi::xml_node p, size_t at, pugi::xml_node rPr) {
    // at is clamped to the length. An empty paragraph gets the run at its end. At the end, or
    // where two runs meet, the new run goes right after the previous character's run, in that
    // run's parent. Anywhere else the run is split and the new run goes before the second half.
    const ParagraphText pt = ReadParagraph(p);
    const size_t n = pt.chars.size();
    at = std::min(at, n);
    pugi::xml_node run;
    if (n == 0) {
        run = p.append_child("w:r");
    } else if (at == n || (at > 0 && pt.pieces[at - 1].run != pt.pieces[at].run)) {
        pugi::xml_node after = pt.pieces[at - 1].run;
        run = after.parent().insert_child_after("w:r", after);
    } else {
        pugi::xml_node before = SplitRunBefore(pt.pieces[at]);
        run = before.parent().insert_child_before("w:r", before);
    }
    // A null or childless rPr leaves the new run without properties.
    if (rPr && rPr.first_child())
        run.append_copy(rPr);
    return run;
}

} // namespace

pugi::xml_node InsertRun(pugi::xml_node p, size_t at, std::u32string_view content,
                         pugi::xml_node rPr) {
    // Empty content inserts nothing and returns a null node.
    if (content.empty())
        return {};
    pugi::xml_node run = NewRunAt(p, at, rPr);
    FillRun(run, content);
    return run;
}

pugi::xml_node InsertSymbolRun(pugi::xml_node p, size_t at, const std::string& font, char16_t code,
                               pugi::xml_node rPr) {
    pugi::xml_node run = NewRunAt(p, at, rPr);
    pugi::xml_node sym = run.append_child("w:sym");
    sym.append_attribute("w:font") = font.c_str();
    // The code becomes four upper-case hex digits, most significant first: 0xF04A is written
    // "F04A".
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string hex = {kHex[(code >> 12) & 0xF], kHex[(code >> 8) & 0xF],
                             kHex[(code >> 4) & 0xF], kHex[code & 0xF]};
    sym.append_attribute("w:char") = hex.c_str();
    return run;
}

// Splits only where b falls inside a run, then at a, which changes nothing when a already starts
// its run. It then reads again and returns, in order, the distinct runs holding [a, b).
std::vector<pugi::xml_node> IsolateRuns(pugi::xml_node p, size_t a, size_t b) {
    ParagraphText pt = ReadParagraph(p);
    b = std::min(b, pt.chars.size());
    if (a >= b)
        return {};
    if (b < pt.chars.size() && pt.pieces[b].run == pt.pieces[b - 1].run) {
        SplitRunBefore(pt.pieces[b]);
        pt = ReadParagraph(p);
    }
    SplitRunBefore(pt.pieces[a]);
    pt = ReadParagraph(p);
    std::vector<pugi::xml_node> runs;
    for (size_t k = a; k < b; ++k)
        if (runs.empty() || runs.back() != pt.pieces[k].run)
            runs.push_back(pt.pieces[k].run);
    return runs;
}

// The new paragraph goes before p with a copy of p's pPr minus sectPr, so section properties stay
// with p; characters before at move to it. For at 0 on a non-empty paragraph it stays empty. When
// at is at or past the end, every child but pPr moves and p is left empty.
pugi::xml_node SplitParagraph(pugi::xml_node p, size_t at) {
    const ParagraphText pt = ReadParagraph(p);
    pugi::xml_node first = p.parent().insert_child_before("w:p", p);
    if (pugi::xml_node pPr = p.child("w:pPr"))
        first.append_copy(pPr).remove_child("w:sectPr");
    if (at == 0 && !pt.chars.empty())
        return first;
    pugi::xml_node stop;
    if (at < pt.chars.size())
        stop = SplitContainersBefore(SplitRunBefore(pt.pieces[at]), p);
    for (pugi::xml_node c = p.first_child(); c && c != stop;) {
        pugi::xml_node next = c.next_sibling();
        if (!Is(c, "w:pPr"))
            first.append_move(c);
        c = next;
    }
    return first;
}

// Returns prev's former length, where p's text now starts. prev loses its sectPr; p's own pPr is
// dropped along with p.
size_t MergeIntoPrevious(pugi::xml_node prev, pugi::xml_node p) {
    const size_t offset = ReadParagraph(prev).chars.size();
    if (pugi::xml_node pPr = prev.child("w:pPr"))
        pPr.remove_child("w:sectPr");
    for (pugi::xml_node c = p.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (!Is(c, "w:pPr"))
            prev.append_move(c);
        c = next;
    }
    p.parent().remove_child(p);
    return offset;
}

// Only pPr, w:proofErr, non-elements and runs without content are passed over; anything else, even
// an empty hyperlink or a bookmark, makes the paragraph non-empty.
bool IsEmptyParagraph(pugi::xml_node p) {
    for (pugi::xml_node c : p.children()) {
        if (c.type() != pugi::node_element || Is(c, "w:pPr") || Is(c, "w:proofErr"))
            continue;
        if (Is(c, "w:r") && !HasContent(c))
            continue;
        return false;
    }
    return true;
}

bool IsBlock(pugi::xml_node n) {
    return Is(n, "w:p") || Is(n, "w:tbl");
}

std::vector<pugi::xml_node> Blocks(pugi::xml_node container) {
    std::vector<pugi::xml_node> out;
    ForEachBlock(container, out);
    return out;
}

std::vector<pugi::xml_node> ParagraphsIn(pugi::xml_node node) {
    std::vector<pugi::xml_node> out;
    if (Is(node, "w:p"))
        out.push_back(node);
    else
        CollectParagraphs(node, out);
    return out;
}

pugi::xml_node LastParagraphIn(pugi::xml_node node) {
    // From the end backwards: the end of a long document is reached without walking it whole.
    if (Is(node, "w:p"))
        return node;
    for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling()) {
        pugi::xml_node found;
        if (Is(c, "w:p"))
            return c;
        // Looks inside tables, rows, cells, customXml and content controls; returns null when the
        // node holds no paragraph.
        if (Is(c, "w:tbl") || Is(c, "w:tr") || Is(c, "w:tc") || Is(c, "w:customXml"))
            found = LastParagraphIn(c);
        else if (Is(c, "w:sdt"))
            found = LastParagraphIn(c.child("w:sdtContent"));
        if (found)
            return found;
    }
    return {};
}

// Gives top-level paragraphs, and each row of a top-level table in place of that table, in order.
std::vector<pugi::xml_node> Lines(pugi::xml_node body) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node b : Blocks(body)) {
        if (Is(b, "w:p"))
            out.push_back(b);
        else
            for (pugi::xml_node tr : TableRows(b))
                out.push_back(tr);
    }
    return out;
}

// The loop keeps overwriting line up to body, so a node inside a nested table maps to the row of
// the outermost table. A node outside any row maps to itself.
pugi::xml_node LineOf(pugi::xml_node node, pugi::xml_node body) {
    pugi::xml_node line = node;
    for (pugi::xml_node n = node; n && n != body; n = n.parent())
        if (Is(n, "w:tr"))
            line = n;
    return line;
}

// Starts at the parent, so a w:tc passed in yields the cell around it, not itself.
pugi::xml_node EnclosingCell(pugi::xml_node node) {
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
        if (Is(n, "w:tc"))
            return n;
    return {};
}

// Also takes cells that sit inside a content control or customXml in the row.
std::vector<pugi::xml_node> RowCells(pugi::xml_node tr) {
    std::vector<pugi::xml_node> out;
    ForEachChildNamed(tr, "w:tc", out);
    return out;
}

std::vector<pugi::xml_node> TableRows(pugi::xml_node tbl) {
    std::vector<pugi::xml_node> rows;
    ForEachChildNamed(tbl, "w:tr", rows);
    return rows;
}

std::vector<pugi::xml_node> TableCells(pugi::xml_node tbl) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node tr : TableRows(tbl))
        ForEachChildNamed(tr, "w:tc", out);
    return out;
}

// Skips non-block siblings such as bookmarks, but returns null at a content control or customXml
// wrapper without looking inside it, and at the start of the container.
pugi::xml_node PreviousBlock(pugi::xml_node n) {
    for (pugi::xml_node prev = PreviousElement(n); prev; prev = PreviousElement(prev)) {
        if (IsBlock(prev))
            return prev;
        if (Is(prev, "w:sdt") || Is(prev, "w:customXml"))
            return {};
    }
    return {};
}

} // namespace qx3::docx
