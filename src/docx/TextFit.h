#pragma once
// How text sets in a table cell of fixed size, estimated without the fonts at hand. Every
// character is taken at least as wide, and every line at least as tall, as in the sans-serif
// faces a document's text is shown in: the templates' face and the wider face that stands in
// for it where it is not installed. So text that the estimate fits into a cell fits there when
// the document is printed, whichever of them prints it.
//
// Sizes are in half-points (as a document stores them), lengths in twips (1/20 pt).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx3::docx {

// A line break as the measure takes it: '\n', '\r' or '\v'. The characters the one at `at`
// takes: two for a carriage return and line feed pair, else one.
bool IsLineBreak(char32_t c);
size_t LineBreakLength(std::u32string_view text, size_t at);

// The height of one line of text of this size.
int LineHeight(int halfPoints);
// The height of a line holding this text: taller than LineHeight where a character of the text
// is one that the templates' faces lack (Chinese, Japanese, Korean, and most scripts beyond
// Latin, Greek, Cyrillic, Hebrew and Arabic), since the face that prints it sets taller lines.
int LineHeightOf(std::u32string_view text, int halfPoints);
// The width the text takes set on one line, in twips.
int TextWidth(std::u32string_view text, int halfPoints);
// The height of a table row that holds `lines` lines of this size, and the lines of this size
// that a row of `rowHeight` holds (its borders taken off).
int RowHeightForLines(int lines, int halfPoints);
int LinesInRow(int rowHeight, int halfPoints);

// The lines a text takes when set `width` wide: wrapped at spaces, a word longer than a line
// broken where the line ends, and a new line at each line break ('\n', '\r' or '\v').
int LinesNeeded(std::u32string_view text, int width, int halfPoints);

// True when the text, set `width` wide at this size, takes no more lines than a row of
// `rowHeight` holds.
bool TextFits(std::u32string_view text, int width, int rowHeight, int halfPoints);

// The text cut into pieces that each fit (as TextFits), as [begin, end) in characters: each
// the longest start of what is left that fits, cut where a line may end (before a space or a
// line break; inside a word only when one word alone does not fit), with the spaces and line
// breaks at the cut left out. A text that fits is one piece, as it is.
std::vector<std::pair<size_t, size_t>> FittingPieces(std::u32string_view text, int width,
                                                     int rowHeight, int halfPoints);

struct CellFit {
    int halfPoints = 0;
    std::string text; // what goes into the cell: the text itself, or its start and "…"
    bool cut = false;
};

// Fits a text to a cell of text width `width` in a row of height `rowHeight`: at the normal
// size when it fits there; else at the largest smaller size, in half-point steps, down to
// `floorHalfPoints`, at which it fits. A text whose lines do not fit even at the floor has them
// run together, ", " between them (a space alone after a line ending in ",", ";" or ":", blank
// lines left out), and is fitted so. What still does not fit at the floor is cut to what fits
// there, with "…" after it.
CellFit FitCellText(std::string_view text, int width, int rowHeight, int normalHalfPoints,
                    int floorHalfPoints);

} // namespace qx3::docx
