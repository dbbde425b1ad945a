#pragma once
// Inside the engine: a paragraph seen as a string of characters over its runs, the edits the
// selection makes on it, and the walk of a document's story (paragraphs, tables, lines).
//
// Characters: text, a tab ('\t'), a manual line break ('\v'), a page or column break ('\f'),
// and U+FFFC for an object (picture, symbol, note reference). Field codes, deleted text and
// bookmarks are no characters.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace qx3::docx {

inline constexpr char32_t kObjectChar = 0xFFFC;

struct Piece {
    pugi::xml_node run;
    pugi::xml_node item;         // the run's child that holds the character
    std::uint32_t byteBegin = 0; // in a w:t: the character's bytes
    std::uint32_t byteEnd = 0;
};

struct ParagraphText {
    std::u32string chars;
    std::vector<Piece> pieces;
    std::vector<bool> typed; // typed by the engine
};

ParagraphText ReadParagraph(pugi::xml_node p);
// The same into out, whose storage is kept: for reading many paragraphs one after another.
void ReadParagraph(pugi::xml_node p, ParagraphText& out);
std::string PlainText(pugi::xml_node p); // UTF-8
// False when none of the text characters ReadParagraph would read folds (FoldCase) to c, a
// printable ASCII character; much cheaper than reading the paragraph.
bool TextHoldsAscii(pugi::xml_node p, char32_t c);

// Removes the characters [a, b).
void DeleteRange(pugi::xml_node p, size_t a, size_t b);
// Inserts content (characters as above) at offset at as one new run with a copy of rPr
// (may be empty). Returns the run, or an empty node when content is empty.
pugi::xml_node InsertRun(pugi::xml_node p, size_t at, std::u32string_view content,
                         pugi::xml_node rPr);
// Inserts a symbol character (w:sym: the character code of a symbol font, such as F0FE in
// Wingdings) at offset at as one new run with a copy of rPr. Returns the run.
pugi::xml_node InsertSymbolRun(pugi::xml_node p, size_t at, const std::string& font, char16_t code,
                               pugi::xml_node rPr);
// Splits runs so that [a, b) is covered by whole runs, and returns them.
std::vector<pugi::xml_node> IsolateRuns(pugi::xml_node p, size_t a, size_t b);
// Splits p before offset at: a new paragraph with p's properties (but no section break) is put
// before p and takes the characters before at. Returns the new paragraph.
pugi::xml_node SplitParagraph(pugi::xml_node p, size_t at);
// Appends p's content to prev and removes p; prev's section break goes, as the two sections
// become one. Returns the offset in prev where p's content starts.
size_t MergeIntoPrevious(pugi::xml_node prev, pugi::xml_node p);
// True when p has no characters and nothing but properties and empty runs.
bool IsEmptyParagraph(pugi::xml_node p);

// Direction (Direction.cpp). True when p is laid out right to left (w:bidi).
bool IsRightToLeftParagraph(pugi::xml_node p);
// Lays p out right to left, marking each run the engine typed into it right to left (w:rtl)
// where its characters read so, splitting runs where that changes: a stretch of Latin or digits
// among right-to-left words stays a run of its own, unmarked, and reads as it was typed. Or lays
// it out left to right, its typed runs unmarked, as typing left it before.
void SetParagraphDirection(pugi::xml_node p, bool rightToLeft);

// The story: paragraphs and tables in document order, through content controls.
bool IsBlock(pugi::xml_node n); // w:p or w:tbl
// Block children of a body or cell, looking through w:sdt and w:customXml wrappers.
std::vector<pugi::xml_node> Blocks(pugi::xml_node container);
// Every paragraph under node, in document order (tables included).
std::vector<pugi::xml_node> ParagraphsIn(pugi::xml_node node);
pugi::xml_node FirstParagraphIn(pugi::xml_node node);
pugi::xml_node LastParagraphIn(pugi::xml_node node);
// A line is a body paragraph or a row of a table in the body.
std::vector<pugi::xml_node> Lines(pugi::xml_node body);
// The line holding node: its outermost table row, or its body paragraph.
pugi::xml_node LineOf(pugi::xml_node node, pugi::xml_node body);
pugi::xml_node EnclosingCell(pugi::xml_node node); // innermost w:tc, or empty
std::vector<pugi::xml_node> TableRows(pugi::xml_node tbl);
std::vector<pugi::xml_node> RowCells(pugi::xml_node tr);
std::vector<pugi::xml_node> TableCells(pugi::xml_node tbl); // every cell, row by row
pugi::xml_node PreviousBlock(pugi::xml_node n);             // sibling w:p or w:tbl before n

// Steps through the lists above from a place in them, without making the list (Story.cpp).
// True when cell is one that TableCells of its table lists.
bool IsListedCell(pugi::xml_node cell);
// The cell TableCells lists after cell (a listed cell), or empty at the table's last.
pugi::xml_node CellAfter(pugi::xml_node cell);
// True when node is one of Lines(body).
bool IsLine(pugi::xml_node node, pugi::xml_node body);
// The line Lines(body) lists after line (before it, when not forward), or empty at the end.
pugi::xml_node LineAfter(pugi::xml_node line, pugi::xml_node body, bool forward = true);
// True when p is one of ParagraphsIn(root).
bool IsParagraphIn(pugi::xml_node p, pugi::xml_node root);
// The paragraph ParagraphsIn(root) lists after p (a listed paragraph), or empty at the end.
pugi::xml_node ParagraphAfter(pugi::xml_node p, pugi::xml_node root);

} // namespace qx3::docx
