#pragma once
// How much of its page a document's body fills, estimated as TextFit estimates text: every line
// at least as tall and every character at least as wide as printed, so that the room the
// estimate leaves on a page is there when the document is printed. For a document of one
// section, as a sheet is. Lengths in twips.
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

} // namespace qx3::docx
