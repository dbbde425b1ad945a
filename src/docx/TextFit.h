#pragma once
// How text sets in a box of fixed size, measured as a word processor sets it: lines break
// where the Unicode line-breaking rules allow (after a space, after a "/" or "-" in a link, ...)
// and, in a stretch longer than a whole line, where the line ends; each character is as wide as
// the face that prints it sets it (Faces.h), and each line as tall as its face's pitch.
//
// Sizes are in half-points (as a document stores them), lengths in twips (1/20 pt). The face is
// the templates' one where a caller names none.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Faces.h"

namespace qx3::docx {

// The templates' table cells: text keeps these margins from a cell's sides, top and bottom, so
// that letters keep clear of the rules around it (the top one room for an accented capital,
// which rises a fifth of an em above its line); and the rules above and below a row take half
// their width each, 5 twips, of its height.
inline constexpr int kCellSideMargin = 108;
inline constexpr int kCellTopMargin = 40;
inline constexpr int kCellBottomMargin = 20;
inline constexpr int kRowBorders = 10;
// The part of a row's height that its lines do not take: its cell margins and rules.
inline constexpr int kRowFrame = kCellTopMargin + kCellBottomMargin + kRowBorders;

// A line break as the measure takes it: '\n', '\r' or '\v'. The characters the one at `at`
// takes: two for a carriage return and line feed pair, else one.
bool IsLineBreak(char32_t c);
size_t LineBreakLength(std::u32string_view text, size_t at);

// The height of one line of text of this size: the face's pitch, which the templates and the
// export write into their paragraphs as exact line spacing, so that it prints so.
int LineHeight(int halfPoints, const Typeface& face = {});
// The exact line spacing a paragraph of this text (or of text[begin, end)) needs: the face's
// pitch, or taller where what it holds reaches above or below the face's own line (stacked
// accents, the marks of Thai, Khmer or Burmese), so that it stands as clear of the lines and
// rules beside it as the face's own letters do. Every measure of a text in a box takes its lines
// so tall, and the export writes that spacing into the paragraph that holds it.
int LineHeight(std::u32string_view text, int halfPoints, const Typeface& face = {});
int LineHeight(std::u32string_view text, size_t begin, size_t end, int halfPoints,
               const Typeface& face = {});
// The width a line must have to hold the text, in twips.
int TextWidth(std::u32string_view text, int halfPoints, const Typeface& face = {});
// The height of a table row that holds `lines` lines of this size, its cell margins and rules
// included, and the lines of this size that a row of `rowHeight` holds.
int RowHeightForLines(int lines, int halfPoints, const Typeface& face = {});
int LinesInRow(int rowHeight, int halfPoints, const Typeface& face = {});

// The lines a text takes when set `width` wide: wrapped where a line may break, a stretch
// longer than a line broken where the line ends, and a new line at each line break ('\n', '\r'
// or '\v').
int LinesNeeded(std::u32string_view text, int width, int halfPoints, const Typeface& face = {});

// True when the text, set `width` wide at this size, takes no more lines than a row of
// `rowHeight` holds, each as tall as the text needs (LineHeight).
bool TextFits(std::u32string_view text, int width, int rowHeight, int halfPoints,
              const Typeface& face = {});

// The text cut into pieces that each fit (as TextFits, each piece's lines as tall as it
// needs), as [begin, end) in characters: each
// the longest start of what is left that fits, cut where a line may break (inside an unbroken
// stretch only when it alone does not fit), with the spaces and line breaks at the cut left
// out. A text that fits is one piece, as it is.
std::vector<std::pair<size_t, size_t>> FittingPieces(std::u32string_view text, int width,
                                                     int rowHeight, int halfPoints,
                                                     const Typeface& face = {});

// The text's lines as it prints `width` wide, as [begin, end) in characters: cut as
// FittingPieces cuts for a box of one line, however tall its lines are.
std::vector<std::pair<size_t, size_t>> PrintedLines(std::u32string_view text, int width,
                                                    int halfPoints, const Typeface& face = {});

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
                    int floorHalfPoints, const Typeface& face = {});

} // namespace qx3::docx
