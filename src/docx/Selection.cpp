/*
 * Keeps a cursor as one paragraph node plus the offsets [m_start, m_end) into the characters
 * ReadParagraph reads from it, and edits the document through it. Every move works out a target
 * paragraph and offset and ends in Place, which collapses the range and drops any pending
 * formatting. Bold, font and size set on a collapsed cursor are only held as pending values. Every
 * typing method goes through InsertWith, which captures the formatting next to the cursor, deletes
 * the selected characters, inserts the new runs, marks them typed and moves the cursor past them.
 */
#include "Selection.h"

#include <algorithm>
#include <vector>

#include "Direction.h"
#include "Document.h"
#include "DocxError.h"
#include "Ooxml.h"
#include "Paragraph.h"
#include "Text.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

// A run's w:rPr must be its first child, so a missing one is prepended rather than appended.
pugi::xml_node RunProperties(pugi::xml_node run) {
    pugi::xml_node rPr = run.child("w:rPr");
    return rPr ? rPr : run.prepend_child("w:rPr");
}

// Writes both w:sz and w:szCs so complex-script text gets the same size; 24 half-points is 12
// points.
void SetSize(pugi::xml_node run, int halfPoints) {
    const pugi::xml_node rPr = RunProperties(run);
    for (const char* which : {"w:sz", "w:szCs"}) {
        pugi::xml_node sz = ooxml::ChildInOrder(rPr, which, ooxml::kRunPropertyOrder);
        // Reusing the attribute when present keeps it from appearing twice on the element.
        pugi::xml_attribute val = sz.attribute("w:val");
        (val ? val : sz.append_attribute("w:val")).set_value(halfPoints);
    }
}

void SetFont(pugi::xml_node run, const std::string& name) {
    pugi::xml_node fonts =
        ooxml::ChildInOrder(RunProperties(run), "w:rFonts", ooxml::kRunPropertyOrder);
    // Theme attributes override the explicit font names beside them, so they are removed or the
    // new name would not take effect; w:eastAsia is left as it was.
    for (const char* theme : {"w:asciiTheme", "w:hAnsiTheme", "w:cstheme"})
        fonts.remove_attribute(theme);
    for (const char* which : {"w:ascii", "w:hAnsi", "w:cs"}) {
        pugi::xml_attribute a = fonts.attribute(which);
        (a ? a : fonts.append_attribute(which)).set_value(name.c_str());
    }
}

// Bold as word processors read it: w:b for the letters of most scripts, w:bCs for those of the
// complex scripts (right to left, Thai, Khmer ...), which print bold only by it. Writes the
// run's own bold, on or off, or none where it is what its styles give (styled).
void WriteBold(pugi::xml_node rPr, bool on, bool styled) {
    // Both elements are removed first. When the wanted value equals the styled one nothing is
    // written back, so the style shows through. Otherwise a bare element means on and w:val="0"
    // means off; for example, styled bold turned off gives <w:b w:val="0"/> and <w:bCs
    // w:val="0"/>.
    for (const char* name : {"w:b", "w:bCs"}) {
        rPr.remove_child(name);
        if (on == styled)
            continue;
        pugi::xml_node b = ooxml::ChildInOrder(rPr, name, ooxml::kRunPropertyOrder);
        if (!on)
            b.append_attribute("w:val") = "0";
    }
}

// The slot of a run's fonts a fallback face is named in, and the hint a word processor writes
// beside it.
const char* SlotName(FontSlot slot) {
    // East Asian stretches go in w:eastAsia; every other slot goes in w:cs.
    return slot == FontSlot::EastAsian ? "w:eastAsia" : "w:cs";
}
const char* HintOf(FontSlot slot) {
    return slot == FontSlot::EastAsian ? "eastAsia" : "cs";
}

// Names the face a stretch of complex-script or east Asian text prints in, in the slot of the
// run's fonts its script takes, as a word processor writes it: a printing machine that has the
// face prints what was measured, where it would otherwise fall back to a face of its own. A
// complex-script run is marked as one (w:cs), by which some word processors alone take its
// slot.
void NameFallbackFace(pugi::xml_node rPr, const FallbackStretch& stretch) {
    // The slot's theme attribute is removed because it would override the face named here.
    pugi::xml_node fonts = ooxml::ChildInOrder(rPr, "w:rFonts", ooxml::kRunPropertyOrder);
    fonts.remove_attribute(stretch.slot == FontSlot::EastAsian ? "w:eastAsiaTheme" : "w:cstheme");
    for (const auto& [name, value] : {std::pair{"w:hint", HintOf(stretch.slot)},
                                      std::pair{SlotName(stretch.slot), stretch.family.c_str()}}) {
        pugi::xml_attribute a = fonts.attribute(name);
        (a ? a : fonts.append_attribute(name)).set_value(value);
    }
    // Only a complex-script stretch gets the w:cs element; an east Asian one sets just its slot
    // and hint.
    if (stretch.slot == FontSlot::ComplexScript)
        ooxml::ChildInOrder(rPr, "w:cs", ooxml::kRunPropertyOrder);
}

// Typing after a run that names a fallback face: what is typed takes the run's own face back in
// that slot, and is no complex-script run unless what it holds makes it one again.
void UnnameFallbackFace(pugi::xml_node rPr) {
    // A missing w:rFonts gives an empty hint, so properties with no fallback face named are
    // returned unchanged.
    pugi::xml_node fonts = rPr.child("w:rFonts");
    const std::string_view hint = fonts.attribute("w:hint").value();
    if (hint != "cs" && hint != "eastAsia")
        return;
    const char* slot = SlotName(hint == "cs" ? FontSlot::ComplexScript : FontSlot::EastAsian);
    fonts.remove_attribute("w:hint");
    // The run's own face is taken from w:ascii, falling back to w:hAnsi; with neither present the
    // slot is removed.
    const pugi::xml_attribute own =
        fonts.attribute("w:ascii") ? fonts.attribute("w:ascii") : fonts.attribute("w:hAnsi");
    if (own)
        fonts.attribute(slot).set_value(own.value());
    else
        fonts.remove_attribute(slot);
    if (hint == "cs")
        rPr.remove_child("w:cs");
}

// The nearest w:tr above the cell, or an empty node when there is none, including for an empty
// cell node.
pugi::xml_node CellRow(pugi::xml_node cell) {
    for (pugi::xml_node n = cell.parent(); n; n = n.parent())
        if (Is(n, "w:tr"))
            return n;
    return {};
}

// A cell's paragraphs joined by spaces.
std::string CellText(pugi::xml_node cell) {
    std::string text;
    for (pugi::xml_node p : cell.children("w:p"))
        text += (text.empty() ? "" : " ") + PlainText(p);
    return text;
}

// Counts node itself as contained, so a cell contains itself.
bool Contains(pugi::xml_node ancestor, pugi::xml_node node) {
    for (pugi::xml_node n = node; n; n = n.parent())
        if (n == ancestor)
            return true;
    return false;
}

// The characters typing puts into a document, from UTF-8 text (see Selection::TypeText).
std::u32string Typeable(std::string_view text) {
    // CR LF collapses to a single manual break, and a lone CR, a lone LF or a \v each becomes one.
    // Tabs and whatever IsTextChar accepts are kept, and everything else is dropped; for example
    // "a\r\nb\rc" becomes "a\vb\vc".
    const std::u32string in = DecodeUtf8(text);
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (c == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n')
            continue;
        if (c == U'\r' || c == U'\n' || c == U'\v')
            out.push_back(U'\v');
        else if (c == U'\t' || IsTextChar(c))
            out.push_back(c);
    }
    return out;
}

} // namespace

// A new selection starts collapsed at offset 0 of the body's first paragraph.
Selection::Selection(Document& doc) : m_doc(doc) {
    HomeStory();
}

// Pending formatting belongs to one cursor position, so any move clears it.
void Selection::Place(pugi::xml_node paragraph, std::size_t offset) {
    m_para = paragraph;
    m_start = m_end = offset;
    m_pendingBold.reset();
    m_pendingFont.reset();
    m_pendingSize.reset();
}

// Reads the paragraph again on each call; the offsets index its characters, objects counting as
// one each.
std::string Selection::Text() const {
    const ParagraphText pt = ReadParagraph(m_para);
    return EncodeUtf8(std::u32string_view(pt.chars).substr(m_start, m_end - m_start));
}

bool Selection::InTable() const {
    return bool(EnclosingCell(m_para));
}

void Selection::HomeStory() {
    Place(FirstParagraphIn(m_doc.Body()), 0);
}

void Selection::EndStory() {
    // The end is always in the tree: what an append set aside lies before it.
    const pugi::xml_node last = LastParagraphIn(m_doc.LiveBody());
    Place(last, ReadParagraph(last).chars.size());
}

// Negative counts move up. The walk stops at the first or last line, and the return value is the
// number of lines actually moved. It returns 0 without moving when lines is 0 or when the cursor's
// line is not one of Lines(body).
int Selection::MoveDown(int lines) {
    const pugi::xml_node body = m_doc.Body();
    const pugi::xml_node line = LineOf(m_para, body);
    if (lines == 0 || !IsLine(line, body))
        return 0;
    // Step by step from here: a long table is not listed whole for each move.
    const bool down = lines > 0;
    // Widened before negating so that lines equal to INT_MIN does not overflow.
    const long long wanted = down ? lines : -static_cast<long long>(lines);
    pugi::xml_node target = line;
    int moved = 0;
    for (; moved < wanted; ++moved) {
        const pugi::xml_node next = LineAfter(target, body, down);
        if (!next)
            break;
        target = next;
    }
    if (Is(target, "w:p")) {
        Place(target, 0);
    } else {
        size_t column = 0;
        // A column is kept only when moving from a row: the index of the cell holding the cursor.
        // Starting from a paragraph, the target row is entered at its first cell.
        if (Is(line, "w:tr")) {
            const std::vector<pugi::xml_node> cells = RowCells(line);
            for (size_t c = 0; c < cells.size(); ++c)
                if (Contains(cells[c], m_para))
                    column = c;
        }
        const std::vector<pugi::xml_node> cells = RowCells(target);
        const pugi::xml_node p = cells.empty()
                                     ? pugi::xml_node()
                                     : FirstParagraphIn(cells[std::min(column, cells.size() - 1)]);
        if (!p)
            throw Error(ErrorCode::NotADocument, "A table row of the document has no cell.");
        Place(p, 0);
    }
    return moved;
}

// Steps through the TableCells order, so moving past a row's end continues on the next row. The
// walk stops at the table's last cell. A zero or negative count moves the cursor to the start of
// its own cell's first paragraph.
int Selection::MoveRightCells(int cells) {
    const pugi::xml_node cell = EnclosingCell(m_para);
    // This also throws when the cursor is in no cell at all, because EnclosingCell then gives an
    // empty node.
    if (!IsListedCell(cell))
        throw Error(ErrorCode::NotInTable, "The cursor is not in a table.");
    pugi::xml_node target = cell;
    int moved = 0;
    for (; moved < cells; ++moved) {
        const pugi::xml_node next = CellAfter(target);
        if (!next)
            break;
        target = next;
    }
    const pugi::xml_node p = FirstParagraphIn(target);
    if (!p)
        throw Error(ErrorCode::NotADocument, "A table cell of the document has no paragraph.");
    Place(p, 0);
    return moved;
}

void Selection::NextCell() {
    const pugi::xml_node cell = EnclosingCell(m_para);
    // Outside a table, or at the table's last listed cell, there is no next cell and this throws.
    const pugi::xml_node next = IsListedCell(cell) ? CellAfter(cell) : pugi::xml_node();
    if (!next)
        throw Error(ErrorCode::NoNextCell, "There is no table cell after this one.");
    const pugi::xml_node p = FirstParagraphIn(next);
    if (!p)
        throw Error(ErrorCode::NotADocument, "A table cell of the document has no paragraph.");
    Place(p, 0);
}

// Outside a table, this goes to the start of the current paragraph. Inside one, it goes to the
// first paragraph of the row's first cell, staying in the current paragraph if the row has none.
void Selection::HomeRow() {
    const pugi::xml_node cell = EnclosingCell(m_para);
    if (!cell) {
        Place(m_para, 0);
        return;
    }
    const std::vector<pugi::xml_node> cells = RowCells(CellRow(cell));
    const pugi::xml_node p = cells.empty() ? pugi::xml_node() : FirstParagraphIn(cells.front());
    Place(p ? p : m_para, 0);
}

bool Selection::Find(std::string_view text) {
    // Both the needle and the text are case-folded before comparing, so matching ignores case as
    // FoldCase defines it.
    std::u32string needle = DecodeUtf8(SanitizeText(text));
    if (needle.empty())
        return false;
    for (char32_t& c : needle)
        c = FoldCase(c);
    const pugi::xml_node body = m_doc.Body();
    const pugi::xml_node first = FirstParagraphIn(body);
    if (!first)
        return false;
    // From the selection to the end, then from the start round to the selection's paragraph
    // (from the first paragraph when the selection is in none of the body's).
    const pugi::xml_node start = IsParagraphIn(m_para, body) ? m_para : first;
    // A non-collapsed selection is searched from its end, so a repeated Find does not select the
    // same match again.
    const size_t from = IsCollapsed() ? m_start : m_end;
    // With a printable ASCII first character, TextHoldsAscii can rule out a paragraph without
    // reading it.
    const bool asciiStart = needle.front() >= 0x20 && needle.front() < 0x7F;
    ParagraphText pt;
    // Where the needle starts in paragraph at or after begin, or npos.
    const auto findIn = [&](pugi::xml_node paragraph, size_t begin) -> size_t {
        if (asciiStart && !TextHoldsAscii(paragraph, needle.front()))
            return std::u32string::npos;
        ReadParagraph(paragraph, pt);
        // An object (a symbol, a picture) is one character that no text matches.
        const auto matches = [&](size_t j, char32_t c) {
            // Characters the engine typed never match. An object character matches only when it
            // stands as a literal U+FFFC inside a w:t, not when it stands for a picture or symbol.
            return !pt.typed[j] && FoldCase(pt.chars[j]) == c &&
                   (pt.chars[j] != kObjectChar || Is(pt.pieces[j].item, "w:t"));
        };
        // Matches never span paragraphs.
        for (size_t i = begin; i + needle.size() <= pt.chars.size(); ++i) {
            size_t k = 0;
            while (k < needle.size() && matches(i + k, needle[k]))
                ++k;
            if (k == needle.size())
                return i;
        }
        return std::u32string::npos;
    };
    pugi::xml_node paragraph = start;
    // The first pass starts at the cursor's offset and later paragraphs are searched from 0,
    // wrapping from the end to the first paragraph. The start paragraph is searched a second time
    // from 0, so a match before the cursor is found last. For example, with the cursor at 5 and
    // the only "ab" at 2 in that same paragraph, the whole story is walked before it is selected.
    for (bool started = false;; started = true) {
        if (const size_t at = findIn(paragraph, started ? 0 : from); at != std::u32string::npos) {
            Place(paragraph, at);
            m_end = at + needle.size();
            return true;
        }
        if (started && paragraph == start)
            return false;
        paragraph = ParagraphAfter(paragraph, body);
        if (!paragraph)
            paragraph = first;
    }
}

namespace {

// A place where a new page starts: the paragraph and the offset of the first character on that
// page.
struct PageStart {
    pugi::xml_node paragraph;
    size_t offset;
};

// Page starts come in document order from three sources. A w:pageBreakBefore on any paragraph but
// the first starts a page, and so does the character after each \f. The paragraph after a section
// break starts one unless the next section is continuous; a section with no w:type counts as
// starting a page.
std::vector<PageStart> PageStarts(pugi::xml_node body) {
    const std::vector<pugi::xml_node> paragraphs = ParagraphsIn(body);
    // The section type of the section each paragraph belongs to decides whether the section
    // after a break starts a page: find the next break (or the body's own) for each.
    std::vector<PageStart> starts;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const pugi::xml_node p = paragraphs[i];
        const pugi::xml_node pPr = p.child("w:pPr");
        if (i > 0 && pPr.child("w:pageBreakBefore") && ooxml::OnOff(pPr.child("w:pageBreakBefore")))
            starts.push_back({p, 0});
        const ParagraphText pt = ReadParagraph(p);
        for (size_t k = 0; k < pt.chars.size(); ++k)
            if (pt.chars[k] == U'\f')
                starts.push_back({p, k + 1});
        if (pPr.child("w:sectPr") && i + 1 < paragraphs.size()) {
            pugi::xml_node next;
            // The next section's properties are in the next paragraph that carries a w:sectPr, or
            // in the body's own when none follows.
            for (size_t j = i + 1; j < paragraphs.size() && !next; ++j)
                next = paragraphs[j].child("w:pPr").child("w:sectPr");
            if (!next)
                next = body.child("w:sectPr");
            if (std::string_view(next.child("w:type").attribute("w:val").value()) != "continuous")
                starts.push_back({paragraphs[i + 1], 0});
        }
    }
    // Adjacent duplicates are dropped. For example, the paragraph after a non-continuous section
    // break that also has pageBreakBefore is listed twice in a row, but counts once.
    std::vector<PageStart> unique;
    for (const PageStart& s : starts)
        if (unique.empty() || unique.back().paragraph != s.paragraph ||
            unique.back().offset != s.offset)
            unique.push_back(s);
    return unique;
}

} // namespace

int Selection::PageCount() const {
    // The first page needs no break, hence one more than the number of starts.
    return 1 + static_cast<int>(PageStarts(m_doc.Body()).size());
}

void Selection::GoToPage(int page) {
    const std::vector<PageStart> starts = PageStarts(m_doc.Body());
    if (page <= 1 || starts.empty()) {
        HomeStory();
        return;
    }
    // Page 2 is the first start; a page past the last goes to the last start.
    const PageStart& s = starts[std::min(static_cast<size_t>(page - 2), starts.size() - 1)];
    Place(s.paragraph, s.offset);
}

// Formatting ------------------------------------------------------------------------------

pugi::xml_node Selection::SourceRun() const {
    // With a selection, this is the run of its first character. When collapsed, it is the run of
    // the character before the cursor, or of the first character at offset 0. An empty paragraph
    // gives an empty node.
    const ParagraphText pt = ReadParagraph(m_para);
    if (pt.chars.empty())
        return {};
    if (!IsCollapsed())
        return pt.pieces[m_start].run;
    return pt.pieces[m_start > 0 ? m_start - 1 : 0].run;
}

pugi::xml_node Selection::FormatSource(pugi::xml_document& holder) const {
    if (const pugi::xml_node run = SourceRun())
        return run;
    pugi::xml_node mark = holder.append_child("w:r");
    if (pugi::xml_node rPr = m_para.child("w:pPr").child("w:rPr"))
        mark.append_copy(rPr);
    return mark;
}

bool Selection::Bold() const {
    if (IsCollapsed()) {
        if (m_pendingBold)
            return *m_pendingBold;
        pugi::xml_document holder;
        return m_doc.EffectiveBold(FormatSource(holder), m_para);
    }
    const ParagraphText pt = ReadParagraph(m_para);
    // A range counts as bold when any of its characters is.
    for (size_t k = m_start; k < m_end; ++k)
        if (m_doc.EffectiveBold(pt.pieces[k].run, m_para))
            return true;
    return false;
}

void Selection::SetBold(bool on) {
    if (IsCollapsed()) {
        m_pendingBold = on;
        return;
    }
    // IsolateRuns splits at the range's ends so that only the selected characters change.
    for (pugi::xml_node run : IsolateRuns(m_para, m_start, m_end))
        WriteBold(RunProperties(run), on, m_doc.StyledBold(run, m_para));
}

void Selection::SetFontName(const std::string& name) {
    // Kept sanitized whether stored as pending or written at once.
    const std::string clean = SanitizeText(name);
    if (IsCollapsed()) {
        m_pendingFont = clean;
        return;
    }
    for (pugi::xml_node run : IsolateRuns(m_para, m_start, m_end))
        SetFont(run, clean);
}

int Selection::FontSize() const {
    // Pending size counts only when collapsed. Otherwise the effective size of the source run is
    // reported, which is the selection's first character, not the whole range.
    if (IsCollapsed() && m_pendingSize)
        return *m_pendingSize;
    pugi::xml_document holder;
    return m_doc.EffectiveSize(FormatSource(holder), m_para);
}

Typeface Selection::Face(bool bold) const {
    Typeface face;
    pugi::xml_document holder;
    // A pending font wins over the font found at the cursor; an empty family leaves Typeface's
    // default, and bold is the caller's value, not read from the document.
    const std::string family =
        m_pendingFont ? *m_pendingFont : m_doc.EffectiveFont(FormatSource(holder), m_para);
    if (!family.empty())
        face.family = family;
    face.bold = bold;
    return face;
}

void Selection::SetFontSize(int halfPoints) {
    if (IsCollapsed()) {
        m_pendingSize = halfPoints;
        return;
    }
    for (pugi::xml_node run : IsolateRuns(m_para, m_start, m_end))
        SetSize(run, halfPoints);
}

void Selection::SetExactLineSpacing(int twips) {
    // Affects only the cursor's paragraph; a w:pPr is created first when missing.
    pugi::xml_node pPr = m_para.child("w:pPr");
    if (!pPr)
        pPr = m_para.prepend_child("w:pPr");
    pugi::xml_node spacing = ooxml::ChildInOrder(pPr, "w:spacing", ooxml::kParagraphPropertyOrder);
    // Missing attributes are added before both values are set. The exact rule fixes the line
    // height at the given twips.
    for (const char* name : {"w:line", "w:lineRule"})
        if (!spacing.attribute(name))
            spacing.append_attribute(name);
    spacing.attribute("w:line").set_value(twips);
    spacing.attribute("w:lineRule").set_value("exact");
}

Selection::CellExtent Selection::Cell() const {
    CellExtent extent;
    const pugi::xml_node cell = EnclosingCell(m_para);
    if (!cell)
        return extent;
    const pugi::xml_node width = cell.child("w:tcPr").child("w:tcW");
    const std::string_view type = width.attribute("w:type").value();
    // Only widths in twips (dxa, or no type) are reported; percentage and auto widths leave the
    // default. Negative values become 0.
    if (type.empty() || type == "dxa")
        extent.width = std::max(0, width.attribute("w:w").as_int());
    const pugi::xml_node height = CellRow(cell).child("w:trPr").child("w:trHeight");
    const std::string_view rule = height.attribute("w:hRule").value();
    // A height is reported only for the exact and atLeast rules; negative values become 0.
    if (rule == "exact" || rule == "atLeast")
        extent.height = std::max(0, height.attribute("w:val").as_int());
    return extent;
}

void Selection::LetRowGrow() {
    // Outside a table, every node in this chain is empty and the row's height rule is left as it
    // is.
    pugi::xml_node height = CellRow(EnclosingCell(m_para)).child("w:trPr").child("w:trHeight");
    // Turning exact into atLeast keeps the row's height as a minimum while letting content make it
    // taller.
    if (std::string_view(height.attribute("w:hRule").value()) == "exact")
        height.attribute("w:hRule").set_value("atLeast");
}

std::string Selection::CellBeforeText() const {
    const pugi::xml_node cell = EnclosingCell(m_para);
    if (!cell)
        return {};
    const std::vector<pugi::xml_node> cells = RowCells(CellRow(cell));
    const auto it = std::find(cells.begin(), cells.end(), cell);
    // In the row's first cell, or with no cell, there is nothing before it and the result is
    // empty.
    if (it == cells.begin() || it == cells.end())
        return {};
    return CellText(*(it - 1));
}

std::vector<std::vector<std::string>> Selection::RowsAboveTexts() const {
    // Outside a table, the row is empty, so no table is found and the result is empty.
    const pugi::xml_node row = CellRow(EnclosingCell(m_para));
    pugi::xml_node table = row.parent();
    while (table && !Is(table, "w:tbl"))
        table = table.parent();
    std::vector<std::vector<std::string>> rows;
    if (!table)
        return rows;
    // Collects the cell texts of each row above the cursor's row, in order, stopping at that row.
    for (pugi::xml_node tr : TableRows(table)) {
        if (tr == row)
            break;
        std::vector<std::string>& texts = rows.emplace_back();
        for (pugi::xml_node cell : RowCells(tr))
            texts.push_back(CellText(cell));
    }
    return rows;
}

// Typing ----------------------------------------------------------------------------------

template <typename MakeRuns> void Selection::InsertWith(size_t length, MakeRuns insert) {
    // The formatting is taken before the selection goes, since its runs may go with it.
    pugi::xml_document holder;
    // The formatting is copied from the source run, or from the paragraph mark when the paragraph
    // is empty.
    pugi::xml_node run = holder.append_child("w:r");
    pugi::xml_node rPr = run.append_child("w:rPr");
    if (const pugi::xml_node source = SourceRun()) {
        for (pugi::xml_node c : source.child("w:rPr").children())
            rPr.append_copy(c);
    } else {
        for (pugi::xml_node c : m_para.child("w:pPr").child("w:rPr").children())
            rPr.append_copy(c);
    }
    // Revision marks belong to the text they were made on, not to what is typed now.
    for (const char* mark : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
        rPr.remove_child(mark);
    // Pending values are applied to the copy. They are not cleared afterwards, so further typing
    // at the cursor keeps them until the next Place.
    if (m_pendingFont)
        SetFont(run, *m_pendingFont);
    if (m_pendingSize)
        SetSize(run, *m_pendingSize);
    if (m_pendingBold)
        WriteBold(rPr, *m_pendingBold, m_doc.StyledBold(run, m_para));
    if (!IsCollapsed()) {
        // Deleting only after the capture matters, because the source run may lie inside the
        // deleted range.
        DeleteRange(m_para, m_start, m_end);
        m_end = m_start;
    }
    // Empty nodes returned by the inserter are skipped; every real run is marked as typed.
    for (pugi::xml_node typed : insert(rPr))
        if (typed)
            m_doc.MarkTyped(typed);
    // length counts characters, so the cursor ends just after what was inserted.
    m_start = m_end = m_start + length;
}

std::vector<pugi::xml_node> Selection::InsertTextRuns(std::u32string_view content,
                                                      pugi::xml_node rPr) {
    // A fallback face copied from the run before the cursor is removed first, so it does not
    // spread to text that needs none.
    UnnameFallbackFace(rPr);
    std::vector<FallbackStretch> stretches;
    // Only letters of the complex and east Asian scripts are named in a slot of their own;
    // everything else (Latin, digits, signs, dashes) prints in the run's own fonts.
    if (std::any_of(content.begin(), content.end(),
                    [](char32_t c) { return c >= 0x80 && SlotOf(c) != FontSlot::Other; })) {
        // The face is measured from the properties the new text will have, in a throwaway run.
        pugi::xml_document holder;
        pugi::xml_node run = holder.append_child("w:r");
        run.append_copy(rPr);
        Typeface face;
        if (const std::string family = m_doc.EffectiveFont(run, m_para); !family.empty())
            face.family = family;
        face.bold = m_doc.EffectiveBold(run, m_para);
        stretches = FallbackStretches(content, face);
        std::erase_if(stretches,
                      [](const FallbackStretch& s) { return s.slot == FontSlot::Other; });
    }
    std::vector<pugi::xml_node> runs;
    size_t done = 0;
    // Each piece goes at m_start plus what is already inserted, which keeps the pieces in order;
    // empty spans add no run.
    const auto put = [&](size_t end, pugi::xml_node properties) {
        if (end > done)
            runs.push_back(
                InsertRun(m_para, m_start + done, content.substr(done, end - done), properties));
        done = end;
    };
    // If content "ab" is followed by three Arabic letters and then "c", and the single stretch is
    // [2,5), the runs are [0,2) and [5,6) with rPr, and [2,5) with the face named.
    for (const FallbackStretch& stretch : stretches) {
        put(stretch.begin, rPr);
        // A fresh copy per stretch keeps one stretch's names out of rPr and the other stretches.
        pugi::xml_document named;
        const pugi::xml_node properties = named.append_copy(rPr);
        NameFallbackFace(properties, stretch);
        put(stretch.end, properties);
    }
    put(content.size(), rPr);
    return runs;
}

void Selection::Insert(std::u32string_view content) {
    InsertWith(content.size(), [&](pugi::xml_node rPr) { return InsertTextRuns(content, rPr); });
    FollowDirection(content);
}

void Selection::FollowDirection(std::u32string_view content) {
    // Left-to-right text typed into a left-to-right paragraph changes nothing: the common case
    // reads no paragraph.
    if (!HoldsRightToLeft(content) && !IsRightToLeftParagraph(m_para))
        return;
    // The paragraph's direction follows its first strong character after the insertion;
    // all-neutral text leaves it unchanged.
    const TextDirection direction = FirstStrongDirection(ReadParagraph(m_para).chars);
    if (direction != TextDirection::Neutral)
        SetParagraphDirection(m_para, direction == TextDirection::RightToLeft);
}

bool Selection::RightToLeft() const {
    return IsRightToLeftParagraph(m_para);
}

void Selection::SetRightToLeft(bool on) {
    SetParagraphDirection(m_para, on);
}

void Selection::InsertSymbol(const std::string& font, char16_t code) {
    const std::string clean = SanitizeText(font);
    // A symbol is one object character, so the cursor advances by 1.
    InsertWith(1, [&](pugi::xml_node rPr) {
        return std::vector{InsertSymbolRun(m_para, m_start, clean, code, rPr)};
    });
}

void Selection::TypeText(std::string_view text) {
    const std::u32string content = Typeable(text);
    if (!InTable()) {
        // Typing nothing with a collapsed cursor does nothing. With a selection, the empty insert
        // still deletes the selected text.
        if (!content.empty() || !IsCollapsed())
            Insert(content);
        return;
    }
    size_t begin = 0;
    for (;;) {
        // In a table, each tab moves on to the next cell instead of being typed. For example,
        // "a\tb" types a, moves to the next cell and types b. A tab in the table's last cell
        // throws NoNextCell.
        const size_t tab = std::min(content.find(U'\t', begin), content.size());
        if (tab > begin || !IsCollapsed())
            Insert(std::u32string_view(content).substr(begin, tab - begin));
        if (tab == content.size())
            return;
        NextCell();
        begin = tab + 1;
    }
}

void Selection::TypeParagraph() {
    if (!IsCollapsed()) {
        DeleteRange(m_para, m_start, m_end);
        m_end = m_start;
    }
    // The new paragraph takes the text before the cursor and goes in front, so m_para keeps the
    // rest. Typing at 2 in "hello" leaves "he" before and the cursor at 0 of "llo".
    SplitParagraph(m_para, m_start);
    Place(m_para, 0);
}

void Selection::InsertPageBreak() {
    // A page break is the \f character, which PageStarts counts.
    Insert(U"\f");
}

void Selection::TypeBackSpace() {
    if (!IsCollapsed()) {
        DeleteRange(m_para, m_start, m_end);
        m_end = m_start;
        return;
    }
    if (m_start > 0) {
        // Deletes the single character before the cursor, an object counting as one.
        DeleteRange(m_para, m_start - 1, m_start);
        --m_start;
        m_end = m_start;
        return;
    }
    // Joining happens only when the previous block is a paragraph. After a table, or at the
    // story's start, backspace at offset 0 does nothing.
    const pugi::xml_node prev = PreviousBlock(m_para);
    if (Is(prev, "w:p")) {
        const size_t offset = MergeIntoPrevious(prev, m_para);
        Place(prev, offset);
    }
}

void Selection::InsertFile(const std::filesystem::path& path) {
    const std::unique_ptr<Document> other = Document::Open(path);
    // The cursor lands at offset 0 of the paragraph AppendDocument returns.
    Place(m_doc.AppendDocument(*other), 0);
}

} // namespace qx3::docx
