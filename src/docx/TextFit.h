#pragma once
// How text sets in a box of fixed size, measured as a word processor sets it: lines break
// where the Unicode line-breaking rules allow (after a space, after a "/" or "-" in a link, ...)
// and, in a stretch longer than a whole line, where the line ends; each character cluster is as
// wide as the face that prints it sets it (Faces.h), and each line as tall as the text needs
// (LineHeight).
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
// The exact line spacing a paragraph of this text (or of text[begin, end)) needs, set `width`
// twips wide (with none, broken only at its line breaks), where it stands among other
// paragraphs: the face's pitch, or taller where what it holds reaches further above or below
// than the face's letters, a word processor setting four fifths of an exact line above its
// baseline. Each line's ink then stands clear of the ink of the line above it by the gap the
// face's pitch leaves between lines of its unaccented letters (a capital with two marks under a
// descender, a Thai tone mark over a vowel below), and its first and last lines as clear of
// the paragraphs beside it as the face's own letters are. The export writes that spacing into
// the paragraph. In a box the measure takes the same, but lets the first and last lines' ink
// reach into the cell's margins (TextFits, FitCellText).
int LineHeight(std::u32string_view text, int halfPoints, const Typeface& face = {}, int width = 0);
int LineHeight(std::u32string_view text, size_t begin, size_t end, int halfPoints,
               const Typeface& face = {}, int width = 0);
// The exact line spacing a line text[begin, end) needs where it is typed as a paragraph of its
// own in a stack of such lines, under the one line text[aboveBegin, aboveEnd) spaced
// `aboveHeight` (the stack's first: under none, aboveBegin == aboveEnd): the face's pitch, or
// so tall that its ink stands clear of that line's as lines of one paragraph do; the first as
// clear of what stands above the stack as the face's own letters are.
int StackedLineHeight(std::u32string_view text, size_t aboveBegin, size_t aboveEnd, int aboveHeight,
                      size_t begin, size_t end, int halfPoints, const Typeface& face = {});
// True when some of the text's ink reaches further above or below than the face's letters: its
// lines may need more than the face's pitch (LineHeight).
bool ReachesPastLetters(std::u32string_view text, const Typeface& face = {});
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

// The lines the text takes as it prints here, without the margin for other machines' faces
// (LinesNeeded counts them with it).
int LinesPrinted(std::u32string_view text, int width, int halfPoints, const Typeface& face = {});

// True when the text, set `width` wide at this size, takes no more lines than a row of
// `rowHeight` holds, each as tall as the text needs (LineHeight): its lines within the cell's
// margins, and their ink within the rules around the row.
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
    int lineHeight = 0; // the exact spacing its lines were fitted with (LineHeight)
};

// Fits a text to a cell of text width `width` in a row of height `rowHeight`, its lines as
// tall as it needs (LineHeight): at the normal size when it fits there; else at the largest
// smaller size, in half-point steps, down to `floorHalfPoints`, at which it fits. A text whose
// lines do not fit even at the floor has them run together, ", " between them (a space alone
// after a line ending in ",", ";" or ":", blank lines left out), and is fitted so. What still
// does not fit at the floor is cut to what fits there, with "…" after it.
CellFit FitCellText(std::string_view text, int width, int rowHeight, int normalHalfPoints,
                    int floorHalfPoints, const Typeface& face = {});

} // namespace qx3::docx
