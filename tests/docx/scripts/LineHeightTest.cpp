// Lines of letters that reach past the template face's letters (stacked accents, Vietnamese
// capitals, the marks of Thai, Khmer and Burmese) measured with the faces that print them, the
// setup fonts and Noto's faces of those scripts: each line's ink stands clear of the ink of the
// line above it as they print, with a gap that shows, in a box, in a paragraph of its own and
// typed one line under another; ordinary text keeps the face's pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3::docx;

namespace {

// A word processor sets a line of exact spacing with four fifths of it above the baseline.
constexpr double kAbove = 0.8;
// How far Tahoma's own letters go past that share of a line an em tall: up to its ascent, an
// em, and down to its descent, 0.207 em; the least gap between two lines' ink that shows; and
// how much the printed figures may be out (a pixel at 720 dpi on text of 20 pt is 0.005 em).
constexpr double kOrdinaryPastAbove = 1.0 - kAbove;
constexpr double kOrdinaryPastBelow = 0.207 - (1 - kAbove);
constexpr double kVisibleGap = 0.02;
constexpr double kPrintedError = 0.03;

// How far each text's ink reaches above and below its baseline, in ems, as LibreOffice printed
// it with these fonts (measured on its PDF at 720 dpi).
struct Ink {
    const char* name;
    const char* text;
    double above, below;
};
const Ink kInks[] = {
    {"ordinary letters", "Leeds gjpqy bdfhkl 0123456789 (Attended)", 0.768, 0.210},
    {"the face's accented capitals",
     "\xC3\x89gypte \xC3\x85sa \xC3\x87"
     "elik gjpqy",
     0.975, 0.210},
    {"accents stacked above", "A\xCC\x88\xCC\x81 a\xCC\x82\xCC\x83 O\xCC\x82\xCC\x81\xCC\x88",
     1.170, 0.010},
    {"accents stacked below", "q\xCC\xA3\xCC\xB0 Z\xCC\xA7\xCC\xA8 g\xCC\xA3\xCC\xA4", 0.715,
     0.600},
    {"Vietnamese capitals with two marks over descenders and dots below",
     "\xE1\xBB\x90 \xE1\xBB\x84 \xE1\xBA\xAC \xE1\xBB\xA2 Nguy\xE1\xBB\x85n Th\xE1\xBB\x8B "
     "\xC3\x81nh",
     1.050, 0.210},
    {"Thai",
     "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB\xE0\xB8\x8D\xE0"
     "\xB9\x88 \xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9"
     "\x88 \xE0\xB8\x81\xE0\xB8\xB9\xE0\xB9\x89 \xE0\xB8\x8E\xE0\xB8\xB5\xE0\xB8\x81"
     "\xE0\xB8\xB2 \xE0\xB8\xA4\xE0\xB9\x85\xE0\xB8\xA9\xE0\xB8\xB5",
     1.010, 0.265},
    {"Khmer",
     "\xE1\x9E\x9F\xE1\x9F\x92\xE1\x9E\x8F\xE1\x9F\x92\xE1\x9E\x9A\xE1\x9E\xB8 "
     "\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x9A\xE1\x9E\xBB\xE1\x9E\x98\xE1\x9E\xA0\xE1"
     "\x9F\x8A\xE1\x9E\xBB\xE1\x9E\x93 \xE1\x9E\x96\xE1\x9F\x92\xE1\x9E\x9A\xE1\x9F"
     "\x87\xE1\x9E\x9A\xE1\x9E\xB6\xE1\x9E\x87\xE1\x9E\xB6\xE1\x9E\x8E\xE1\x9E\xB6"
     "\xE1\x9E\x85\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x9A",
     0.875, 0.270},
    {"Burmese",
     "\xE1\x80\x99\xE1\x80\xBC\xE1\x80\x94\xE1\x80\xBA\xE1\x80\x99\xE1\x80\xAC "
     "\xE1\x80\x95\xE1\x80\xBC\xE1\x80\x8A\xE1\x80\xBA\xE1\x80\x91\xE1\x80\xB1\xE1"
     "\x80\xAC\xE1\x80\x84\xE1\x80\xBA\xE1\x80\x85\xE1\x80\xAF \xE1\x80\x9E\xE1\x80"
     "\x99\xE1\x80\xB9\xE1\x80\x99\xE1\x80\x90",
     1.005, 0.495},
};

// The text typed twice, one line under the other.
std::u32string TwoLines(const Ink& c) {
    return DecodeUtf8(std::string(c.text) + "\n" + c.text);
}

// The least distance between the baselines of two lines of it that keeps their ink apart with
// a gap that shows, and the most that takes beside the face's pitch, in ems.
double Apart(const Ink& c) {
    return c.below + c.above + kVisibleGap - kPrintedError;
}
double Ample(const Ink& c) {
    return std::max(1.0, c.below + c.above + 0.03) + kPrintedError;
}

} // namespace

TEST(LineHeightTest, InABoxEachLineStandsClearOfTheLineAboveAsTheyPrint) {
    QX3_REQUIRE_SCRIPT_FACES();
    const int ordinary = LineHeight(18);
    for (const Ink& c : kInks) {
        SCOPED_TRACE(c.name);
        const std::u32string two = TwoLines(c);
        const CellFit fit = FitCellText(EncodeUtf8(two), 8000, RowHeightForLines(6, 18), 18, 12);
        ASSERT_EQ(fit.halfPoints, 18);
        const double line = fit.lineHeight / 180.0;
        EXPECT_GE(line, Apart(c)) << fit.lineHeight;
        EXPECT_LE(line, Ample(c)) << fit.lineHeight;
        if (c.above + c.below + 0.03 <= 1.0) {
            EXPECT_EQ(fit.lineHeight, ordinary);
        }
        // The first line's ink within the cell's top margin, 40 twips.
        EXPECT_LE(c.above - kAbove * line, 40 / 180.0 + kPrintedError);
        // A box made for two lines at the face's pitch holds them only where they keep it; one
        // with room for both lines as tall as they need, and for the last one's ink above the
        // rule under the row, holds them.
        EXPECT_EQ(TextFits(two, 8000, RowHeightForLines(2, 18), 18), fit.lineHeight == ordinary);
        const int room = std::max(2 * fit.lineHeight + kRowFrame,
                                  static_cast<int>((2 - (1 - kAbove)) * fit.lineHeight +
                                                   (c.below + kPrintedError) * 180) +
                                      kCellTopMargin + kRowBorders + 1);
        EXPECT_TRUE(TextFits(two, 8000, room, 18));
    }
}

TEST(LineHeightTest, ALineTypedUnderAnotherStandsAsClearOfIt) {
    QX3_REQUIRE_SCRIPT_FACES();
    // Each line a paragraph of its own, as the additional information types them: a line's
    // baseline stands a fifth of the upper line's height and four fifths of its own under it.
    for (const Ink& c : kInks) {
        SCOPED_TRACE(c.name);
        const std::u32string two = TwoLines(c);
        const size_t first = two.find(U'\n');
        const int upper = StackedLineHeight(two, 0, 0, 0, 0, first, 18);
        const int lower = StackedLineHeight(two, 0, first, upper, first + 1, two.size(), 18);
        const double apart = ((1 - kAbove) * upper + kAbove * lower) / 180.0;
        EXPECT_GE(apart, Apart(c)) << upper << ", " << lower;
        EXPECT_LE(apart, Ample(c)) << upper << ", " << lower;
    }
}

TEST(LineHeightTest, AParagraphOfItsOwnKeepsItsInkAsTheFacesOwnLettersDo) {
    QX3_REQUIRE_SCRIPT_FACES();
    // One line among other paragraphs: its ink no further past its share of the line than
    // Tahoma's letters go, and no taller than that takes.
    const int ordinary = LineHeight(18);
    for (const Ink& c : kInks) {
        SCOPED_TRACE(c.name);
        const int twips = LineHeight(DecodeUtf8(c.text), 18);
        const double line = twips / 180.0;
        EXPECT_LE(c.above - kAbove * line, kOrdinaryPastAbove + kPrintedError) << twips;
        EXPECT_LE(c.below - (1 - kAbove) * line, kOrdinaryPastBelow + kPrintedError) << twips;
        const double least = std::max({1.0, (c.above - kOrdinaryPastAbove) / kAbove,
                                       (c.below - kOrdinaryPastBelow) / (1 - kAbove)});
        EXPECT_LE(line, least + 0.15) << twips;
        if (least == 1.0) {
            EXPECT_EQ(twips, ordinary);
        }
    }
}

TEST(LineHeightTest, ABoxIsFilledWithLinesAsTallAsEachPieceNeeds) {
    QX3_REQUIRE_SCRIPT_FACES();
    // Latin paragraphs with a Burmese one among them, cut to fit boxes of six ordinary lines:
    // each piece fits with its lines as tall as its own letters need, so the pieces of Latin
    // alone take six lines each.
    std::u32string text;
    for (int i = 0; i < 12; ++i)
        text += U"Attended the client at the office to take instructions on the statement. ";
    text += DecodeUtf8("\xE1\x80\x99\xE1\x80\xBC\xE1\x80\x94\xE1\x80\xBA\xE1\x80\x99\xE1\x80\xAC"
                       " \xE1\x80\x95\xE1\x80\xBC\xE1\x80\x8A\xE1\x80\xBA ");
    for (int i = 0; i < 12; ++i)
        text += U"Attended the client at the office to take instructions on the statement. ";
    const int width = 4000, box = RowHeightForLines(6, 18);
    const auto pieces = FittingPieces(text, width, box, 18);
    ASSERT_GE(pieces.size(), 4u);
    bool tall = false;
    for (const auto& [begin, end] : pieces) {
        const std::u32string_view piece = std::u32string_view(text).substr(begin, end - begin);
        const CellFit fit = FitCellText(EncodeUtf8(piece), width, box, 18, 18);
        EXPECT_FALSE(fit.cut);
        EXPECT_LE(LinesNeeded(piece, width, 18) * fit.lineHeight, box - kRowFrame);
        if (fit.lineHeight == LineHeight(18) && end < text.size()) {
            EXPECT_EQ(LinesNeeded(piece, width, 18), 6);
        }
        tall = tall || fit.lineHeight > LineHeight(18);
    }
    EXPECT_TRUE(tall);
}
