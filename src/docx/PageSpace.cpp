#include "PageSpace.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "Document.h"
#include "Ooxml.h"
#include "Paragraph.h"
#include "TextFit.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

// Where a page gives none, a word processor takes a Letter page with margins of an inch.
constexpr int kDefaultPageWidth = 12240;
constexpr int kDefaultPageHeight = 15840;
constexpr int kDefaultMargin = 1440;
// Tab stops where a paragraph sets none: every half inch, at most (other word processors set
// them closer).
constexpr int kDefaultTabStop = 720;

int Twips(pugi::xml_node node, const char* name, int fallback = 0) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? a.as_int() : fallback;
}

// The first of the paragraph's property levels whose `property` has `attribute`.
pugi::xml_attribute Resolved(const std::vector<pugi::xml_node>& levels, const char* property,
                             const char* attribute) {
    for (pugi::xml_node level : levels)
        if (pugi::xml_attribute a = level.child(property).attribute(attribute))
            return a;
    return {};
}

int ResolvedTwips(const std::vector<pugi::xml_node>& levels, const char* property,
                  std::initializer_list<const char*> attributes) {
    for (pugi::xml_node level : levels)
        for (const char* name : attributes)
            if (pugi::xml_attribute a = level.child(property).attribute(name))
                return a.as_int();
    return 0;
}

// Lines relative to the start of the text area (the left margin, or a cell's text start).
LineExtent Extent(const std::vector<pugi::xml_node>& levels, int width) {
    LineExtent e;
    e.indent = ResolvedTwips(levels, "w:ind", {"w:left", "w:start"});
    e.end = width - ResolvedTwips(levels, "w:ind", {"w:right", "w:end"});
    e.firstLine = e.indent;
    for (pugi::xml_node level : levels) {
        const pugi::xml_node ind = level.child("w:ind");
        if (ind.attribute("w:hanging")) {
            e.firstLine = e.indent - ind.attribute("w:hanging").as_int();
            break;
        }
        if (ind.attribute("w:firstLine")) {
            e.firstLine = e.indent + ind.attribute("w:firstLine").as_int();
            break;
        }
    }
    // Tab stops add up from the defaults to the paragraph's own; a "clear" takes one away.
    std::map<int, bool> stops;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        for (pugi::xml_node tab : level->child("w:tabs").children("w:tab")) {
            const int pos = Twips(tab, "w:pos");
            if (std::string_view(tab.attribute("w:val").value()) == "clear")
                stops.erase(pos);
            else
                stops[pos] = true;
        }
    for (const auto& [pos, set] : stops)
        e.tabs.push_back(pos);
    return e;
}

// How a paragraph's text is set: the size of its largest text, its mark's included (an empty
// paragraph is as tall as its mark), in the face of that text, bold where any of the text is.
struct Setting {
    int halfPoints = 0;
    Typeface face;
};

Setting SettingOf(const Document& doc, pugi::xml_node p, const ParagraphText& text) {
    pugi::xml_document holder;
    pugi::xml_node mark = holder.append_child("w:r");
    pugi::xml_node rPr = mark.append_child("w:rPr");
    for (pugi::xml_node c : p.child("w:pPr").child("w:rPr").children())
        rPr.append_copy(c);
    const auto faceOf = [&](pugi::xml_node run) {
        Typeface face;
        if (std::string family = doc.EffectiveFont(run, p); !family.empty())
            face.family = std::move(family);
        face.bold = doc.EffectiveBold(run, p);
        return face;
    };
    Setting setting{doc.EffectiveSize(mark, p), faceOf(mark)};
    bool bold = false;
    pugi::xml_node last;
    for (const Piece& piece : text.pieces) {
        if (piece.run == last)
            continue;
        const int size = doc.EffectiveSize(piece.run, p);
        const Typeface face = faceOf(piece.run);
        bold = bold || face.bold;
        // The text's face rather than the mark's.
        if (!last || size > setting.halfPoints)
            setting = {std::max(size, setting.halfPoints), face};
        last = piece.run;
    }
    setting.face.bold = setting.face.bold || bold;
    return setting;
}

// The lines one stretch of a paragraph between line breaks takes, starting at `start`.
int StretchLines(std::u32string_view stretch, int start, const LineExtent& e,
                 const Setting& setting) {
    const int halfPoints = setting.halfPoints;
    const Typeface& face = setting.face;
    const int wrapped = e.end - std::max(start, e.indent);
    if (stretch.find(U'\t') == std::u32string_view::npos)
        return LinesNeeded(stretch, wrapped, halfPoints, face);
    // On one line, each tab goes on to the next stop: a set one, the indent, or a default one.
    long long x = start;
    size_t tabs = 0;
    for (size_t from = 0;;) {
        const size_t tab = stretch.find(U'\t', from);
        x += TextWidth(stretch.substr(from, tab - from), halfPoints, face);
        if (tab == std::u32string_view::npos)
            break;
        ++tabs;
        const auto set = std::upper_bound(e.tabs.begin(), e.tabs.end(), x);
        long long next = (x / kDefaultTabStop + 1) * kDefaultTabStop;
        if (set != e.tabs.end())
            next = *set;
        if (e.indent > x)
            next = std::min<long long>(next, e.indent);
        x = next;
        from = tab + 1;
    }
    if (x <= e.end)
        return 1;
    // Longer than a line: each tab may carry what follows it onto a line of its own.
    std::u32string spaced(stretch);
    std::replace(spaced.begin(), spaced.end(), U'\t', U' ');
    return LinesNeeded(spaced, wrapped, halfPoints, face) + static_cast<int>(tabs);
}

// The distance between the paragraph's lines: exactly its line spacing where it sets it so,
// else its text's line height (taller where its letters reach past the face's line) as its
// spacing takes it (at least a height, or a multiple of the line in 240ths).
int Pitch(const std::vector<pugi::xml_node>& levels, const Setting& setting,
          std::u32string_view text, const LineExtent& e) {
    const int natural = LineHeight(text, setting.halfPoints, setting.face, e.end - e.indent);
    const pugi::xml_attribute line = Resolved(levels, "w:spacing", "w:line");
    if (!line || line.as_int() <= 0)
        return natural;
    const std::string_view rule = Resolved(levels, "w:spacing", "w:lineRule").value();
    if (rule == "exact")
        return line.as_int();
    if (rule == "atLeast")
        return std::max(natural, line.as_int());
    return (natural * line.as_int() + 239) / 240;
}

int ParagraphHeight(const Document& doc, pugi::xml_node p, int width) {
    const std::vector<pugi::xml_node> levels = doc.ParagraphPropertyLevels(p);
    const LineExtent e = Extent(levels, width);
    const ParagraphText text = ReadParagraph(p);
    const Setting setting = SettingOf(doc, p, text);
    const int pitch = Pitch(levels, setting, text.chars, e);
    int height = 0;
    const std::u32string_view chars = text.chars;
    for (size_t from = 0, stretch = 0;; ++stretch) {
        const size_t brk = chars.find_first_of(U"\v\f", from);
        const std::u32string_view part = chars.substr(from, brk - from);
        height += pitch * StretchLines(part, stretch == 0 ? e.firstLine : e.indent, e, setting);
        if (brk == std::u32string_view::npos)
            break;
        from = brk + 1;
    }
    return height + std::max(0, ResolvedTwips(levels, "w:spacing", {"w:before"})) +
           std::max(0, ResolvedTwips(levels, "w:spacing", {"w:after"}));
}

int BlocksHeight(const Document& doc, pugi::xml_node container, int width);

int TableHeight(const Document& doc, pugi::xml_node tbl, int width) {
    int height = 0;
    for (pugi::xml_node tr : TableRows(tbl)) {
        const pugi::xml_node rowHeight = tr.child("w:trPr").child("w:trHeight");
        const int asked = Twips(rowHeight, "w:val");
        if (std::string_view(rowHeight.attribute("w:hRule").value()) == "exact" && asked > 0) {
            height += asked;
            continue;
        }
        const std::vector<pugi::xml_node> cells = RowCells(tr);
        int content = 0;
        for (pugi::xml_node tc : cells) {
            const pugi::xml_node tcW = tc.child("w:tcPr").child("w:tcW");
            const std::string_view type = tcW.attribute("w:type").value();
            const int cellWidth = tcW && (type.empty() || type == "dxa")
                                      ? Twips(tcW, "w:w")
                                      : width / static_cast<int>(cells.size());
            content = std::max(content, BlocksHeight(doc, tc, cellWidth - 2 * kCellSideMargin));
        }
        // The cells' margins and the row's rule come on top of its content.
        height += std::max(asked, content + kRowFrame);
    }
    return height;
}

int BlockHeight(const Document& doc, pugi::xml_node block, int width) {
    return Is(block, "w:tbl") ? TableHeight(doc, block, width) : ParagraphHeight(doc, block, width);
}

int BlocksHeight(const Document& doc, pugi::xml_node container, int width) {
    int height = 0;
    for (pugi::xml_node block : Blocks(container))
        height += BlockHeight(doc, block, width);
    return height;
}

TextArea AreaOf(pugi::xml_node sect) {
    const pugi::xml_node size = sect.child("w:pgSz");
    const pugi::xml_node margins = sect.child("w:pgMar");
    const auto margin = [&](const char* side) {
        return std::abs(Twips(margins, side, kDefaultMargin));
    };
    return {Twips(size, "w:w", kDefaultPageWidth) - margin("w:left") - margin("w:right"),
            Twips(size, "w:h", kDefaultPageHeight) - margin("w:top") - margin("w:bottom")};
}

} // namespace

TextArea PageTextArea(const Document& doc) {
    return AreaOf(doc.BodySectionProperties());
}

int ContentHeight(const Document& doc) {
    return BlocksHeight(doc, doc.Body(), PageTextArea(doc).width);
}

std::vector<SectionFill> SectionFills(const Document& doc) {
    // A section ends with the paragraph that holds its properties; the last one's are the
    // body's own.
    std::vector<SectionFill> fills;
    std::vector<pugi::xml_node> blocks;
    const auto close = [&](pugi::xml_node sect) {
        SectionFill fill{AreaOf(sect), 0};
        for (pugi::xml_node block : blocks)
            fill.content += BlockHeight(doc, block, fill.area.width);
        fills.push_back(fill);
        blocks.clear();
    };
    for (pugi::xml_node block : Blocks(doc.Body())) {
        blocks.push_back(block);
        if (pugi::xml_node sect = block.child("w:pPr").child("w:sectPr"))
            close(sect);
    }
    if (!blocks.empty() || fills.empty())
        close(doc.BodySectionProperties());
    return fills;
}

LineExtent LineExtentOf(const Document& doc, pugi::xml_node paragraph) {
    return Extent(doc.ParagraphPropertyLevels(paragraph), PageTextArea(doc).width);
}

int LinePitchOf(const Document& doc, pugi::xml_node paragraph) {
    const ParagraphText text = ReadParagraph(paragraph);
    const std::vector<pugi::xml_node> levels = doc.ParagraphPropertyLevels(paragraph);
    return Pitch(levels, SettingOf(doc, paragraph, text), text.chars,
                 Extent(levels, PageTextArea(doc).width));
}

} // namespace qx3::docx
