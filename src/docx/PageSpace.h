#pragma once
// How much of its page a document's body fills, measured as TextFit measures text: lines as
// tall and characters as wide as the faces print them, so that the room the estimate leaves on
// a page is there when the document is printed. For a document of one section, as a sheet is,
// or section by section. Lengths in twips.
#include <vector>

#include <pugixml.hpp>

namespace qx3::docx {

class Document;

// The page's text area: its width and height between the margins.
struct TextArea {
    int width = 0;
    int height = 0;
};
TextArea PageTextArea(const Document& doc);

// The height the body's paragraphs and tables take: a paragraph its lines at their size with
// its line spacing and the space before and after it, a table its rows (a row of exact height
// that height, any other its tallest cell's content, and at least the height it asks for).
int ContentHeight(const Document& doc);

// Each section of the body in order, as a sheet joined into a document is: its page's text area
// and the height its paragraphs and tables take.
struct SectionFill {
    TextArea area;
    int content = 0;
};
std::vector<SectionFill> SectionFills(const Document& doc);

// Where a body paragraph's lines go, from the left margin: the start of its first line, the
// start of its other lines (its left indent), their end (the text width less its right
// indent), and its tab stops in order.
struct LineExtent {
    int firstLine = 0;
    int indent = 0;
    int end = 0;
    std::vector<int> tabs;
};
LineExtent LineExtentOf(const Document& doc, pugi::xml_node paragraph);

// The distance between a paragraph's lines as the estimate takes it: exactly its line spacing
// where it sets it so, else the line height of its largest text with its line spacing.
int LinePitchOf(const Document& doc, pugi::xml_node paragraph);

} // namespace qx3::docx
