/*
 * Reads a document back as plain content for checking. ReadContent opens the document and walks
 * the body's blocks in order, turning each paragraph (and each paragraph in each table cell) into
 * its text, its runs and its layout extent. A paragraph that carries section properties closes the
 * current sheet with that section's page setup; the blocks after the last such paragraph form a
 * final sheet set up from the body's own section properties. The Texts methods flatten sheets back
 * into one list of strings.
 */
#include "DocxReader.h"

#include <cctype>
#include <cstdlib>

#include "Document.h"
#include "Ooxml.h"
#include "PageSpace.h"
#include "Paragraph.h"
#include "Text.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

// A vertical tab read from the paragraph is stored as "\n", the manual line break; every other
// character is appended as UTF-8.
void AppendReadable(std::string& out, char32_t c) {
    AppendUtf8(out, c == U'\v' ? U'\n' : c);
}

// The two tick boxes of Wingdings read as the boxes they show; any other symbol as U+FFFC.
char32_t SymbolChar(pugi::xml_node sym) {
    // The font name is lowercased so that any capitalisation of Wingdings matches.
    std::string font = sym.attribute("w:font").value();
    for (char& c : font)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The code is read as hex; a missing or unreadable w:char gives 0, which matches neither box,
    // so it reads as U+FFFC. Both the F0-prefixed and plain forms count, e.g. 0xF0FE and 0xFE are
    // both the ticked box.
    const unsigned long code = std::strtoul(sym.attribute("w:char").value(), nullptr, 16);
    if (font == "wingdings" && (code == 0xF0FE || code == 0xFE))
        return U'\u2611';
    if (font == "wingdings" && (code == 0xF0A8 || code == 0xA8))
        return U'\u2610';
    return kObjectChar;
}

ParagraphContent ReadParagraphContent(const Document& doc, pugi::xml_node p) {
    ParagraphContent content;
    const ParagraphText pt = ReadParagraph(p);
    pugi::xml_node run;
    for (size_t k = 0; k < pt.chars.size(); ++k) {
        const char32_t c =
            Is(pt.pieces[k].item, "w:sym") ? SymbolChar(pt.pieces[k].item) : pt.chars[k];
        AppendReadable(content.text, c);
        // A new RunContent entry starts each time the character's run differs from the previous
        // character's, so consecutive characters of one run share one entry.
        if (pt.pieces[k].run != run) {
            run = pt.pieces[k].run;
            const pugi::xml_node rPr = run.child("w:rPr");
            const pugi::xml_node fonts = rPr.child("w:rFonts");
            // True only when the run's own properties hold the element and its value is on;
            // nothing is looked up in styles for these flags.
            const auto on = [&](const char* name) {
                return rPr.child(name) && ooxml::OnOff(rPr.child(name));
            };
            // Bold and font are resolved through styles and defaults; the script fonts, hint and
            // flags are only what the run itself sets.
            content.runs.push_back({"", doc.EffectiveBold(run, p), doc.EffectiveFont(run, p),
                                    on("w:rtl"), fonts.attribute("w:cs").value(),
                                    fonts.attribute("w:eastAsia").value(),
                                    fonts.attribute("w:hint").value(), on("w:cs"), on("w:bCs")});
        }
        AppendReadable(content.runs.back().text, c);
    }
    content.rightToLeft = IsRightToLeftParagraph(p);
    const LineExtent extent = LineExtentOf(doc, p);
    content.firstLine = extent.firstLine;
    content.indent = extent.indent;
    content.tabs = extent.tabs;
    return content;
}

int Twips(pugi::xml_node n, const char* attribute) {
    // atoi gives 0 for a missing node or attribute, so an absent size or margin reads as 0.
    return std::atoi(n.attribute(attribute).value());
}

void SetPage(SheetContent& sheet, pugi::xml_node sect) {
    const pugi::xml_node size = sect.child("w:pgSz");
    const pugi::xml_node margins = sect.child("w:pgMar");
    sheet.pageWidth = Twips(size, "w:w");
    sheet.pageHeight = Twips(size, "w:h");
    sheet.landscape = std::string_view(size.attribute("w:orient").value()) == "landscape";
    sheet.marginTop = Twips(margins, "w:top");
    sheet.marginRight = Twips(margins, "w:right");
    sheet.marginBottom = Twips(margins, "w:bottom");
    sheet.marginLeft = Twips(margins, "w:left");
    const std::string type = sect.child("w:type").attribute("w:val").value();
    sheet.startType = type.empty() ? "nextPage" : type;
}

} // namespace

std::string CellContent::Text() const {
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i)
        out += (i ? "\n" : "") + paragraphs[i].text;
    return out;
}

std::vector<std::string> SheetContent::Texts() const {
    std::vector<std::string> out;
    for (const BlockContent& b : blocks) {
        if (!b.isTable) {
            out.push_back(b.paragraph.text);
            continue;
        }
        // A table contributes one text per cell, row by row.
        for (const auto& row : b.table.rows)
            for (const CellContent& cell : row)
                out.push_back(cell.Text());
    }
    return out;
}

std::vector<std::string> DocumentContent::Texts() const {
    std::vector<std::string> out;
    for (const SheetContent& s : sheets)
        for (std::string& t : s.Texts())
            out.push_back(std::move(t));
    return out;
}

DocumentContent ReadContent(const std::filesystem::path& path) {
    const std::unique_ptr<Document> doc = Document::Open(path);
    DocumentContent content;
    SheetContent sheet;
    for (pugi::xml_node block : Blocks(doc->Body())) {
        BlockContent b;
        if (Is(block, "w:p")) {
            b.paragraph = ReadParagraphContent(*doc, block);
        } else {
            b.isTable = true;
            for (pugi::xml_node tr : TableRows(block)) {
                std::vector<CellContent>& row = b.table.rows.emplace_back();
                for (pugi::xml_node tc : RowCells(tr)) {
                    CellContent& cell = row.emplace_back();
                    for (pugi::xml_node p : ParagraphsIn(tc))
                        cell.paragraphs.push_back(ReadParagraphContent(*doc, p));
                }
            }
        }
        sheet.blocks.push_back(std::move(b));
        // The paragraph holding the section properties belongs to the sheet it closes: body p1, p2
        // (with sectPr), p3 gives sheets [p1, p2] and [p3].
        if (const pugi::xml_node sect = block.child("w:pPr").child("w:sectPr")) {
            SetPage(sheet, sect);
            content.sheets.push_back(std::move(sheet));
            sheet = SheetContent();
        }
    }
    // The final sheet is always added; with no body section properties, SetPage reads zeros and
    // startType "nextPage".
    SetPage(sheet, doc->BodySectionProperties());
    content.sheets.push_back(std::move(sheet));
    return content;
}

} // namespace qx3::docx
