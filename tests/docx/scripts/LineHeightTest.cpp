// Lines of letters that reach past the template face's line (stacked accents, Vietnamese
// capitals, the marks of Thai, Khmer and Burmese) measured with the faces that print them, the
// setup fonts and Noto's faces of those scripts: each line as tall as it needs to stand as clear
// of the lines and rules beside it as a line of the face's own letters does; and a character
// the face lacks at least as wide as the face's missing-glyph box, which prints it where no
// face has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3::docx;

namespace {

// The tests' figures are of these faces: skipped where the package is not installed.
#define QX3_REQUIRE_SCRIPT_FACES()                                                                 \
    do {                                                                                           \
        QX3_REQUIRE_TEMPLATE_FACE();                                                               \
        if (!std::filesystem::exists(std::filesystem::path(QX3_SCRIPT_FONTS_DIR) /                 \
                                     "NotoSansThai-Regular.ttf"))                                  \
            GTEST_SKIP() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";     \
    } while (false)

// A word processor sets a line of exact spacing with four fifths of it above the baseline.
constexpr double kAbove = 0.8;
// How far Tahoma's own letters go past that share of a line an em tall: up to its ascent, an
// em, and down to its descent, 0.207 em; and how much the printed figures may be out (a pixel at
// 720 dpi on text of 20 pt is 0.005 em).
constexpr double kOrdinaryPastAbove = 1.0 - kAbove;
constexpr double kOrdinaryPastBelow = 0.207 - (1 - kAbove);
constexpr double kPrintedError = 0.03;

} // namespace

TEST(LineHeightTest, ALineIsAsTallAsTheInkItPrints) {
    QX3_REQUIRE_SCRIPT_FACES();
    // How far each text's ink reaches above and below its baseline, in ems, as LibreOffice
    // printed it with these fonts (measured on its PDF at 720 dpi).
    struct Case {
        const char* name;
        const char* text;
        double above, below;
    };
    const Case cases[] = {
        {"the face's own letters",
         "\xC3\x89gypte \xC3\x85sa \xC3\x87"
         "elik gjpqy",
         0.975, 0.210},
        {"accents stacked above", "A\xCC\x88\xCC\x81 a\xCC\x82\xCC\x83 O\xCC\x82\xCC\x81\xCC\x88",
         1.170, 0.010},
        {"accents stacked below", "q\xCC\xA3\xCC\xB0 Z\xCC\xA7\xCC\xA8 g\xCC\xA3\xCC\xA4", 0.715,
         0.600},
        {"Vietnamese capitals with two marks",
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
    const int ordinary = LineHeight(18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string text = DecodeUtf8(c.text);
        const int twips = LineHeight(text, 18);
        const double line = twips / 180.0; // in ems of 9 pt
        // As clear of the lines and rules beside it as the face's own letters are...
        EXPECT_LE(c.above - kAbove * line, kOrdinaryPastAbove + kPrintedError) << twips;
        EXPECT_LE(c.below - (1 - kAbove) * line, kOrdinaryPastBelow + kPrintedError) << twips;
        // ... and no taller than that takes: ordinary text keeps the face's pitch.
        const double least = std::max({1.0, (c.above - kOrdinaryPastAbove) / kAbove,
                                       (c.below - kOrdinaryPastBelow) / (1 - kAbove)});
        EXPECT_LE(line, least + 0.15) << twips;
        if (least == 1.0) {
            EXPECT_EQ(twips, ordinary);
        }
        // A box made for its lines at the face's pitch holds them only where they keep it.
        const int lines = LinesNeeded(text, 1500, 18);
        EXPECT_GE(lines, 2);
        EXPECT_EQ(TextFits(text, 1500, RowHeightForLines(lines, 18), 18), twips == ordinary);
        EXPECT_TRUE(TextFits(text, 1500, lines * twips + kRowFrame, 18));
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
    for (const auto& [begin, end] : pieces) {
        const std::u32string_view piece = std::u32string_view(text).substr(begin, end - begin);
        const int line = LineHeight(piece, 18);
        EXPECT_LE(LinesNeeded(piece, width, 18) * line, box - kRowFrame);
        if (line == LineHeight(18) && end < text.size()) {
            EXPECT_EQ(LinesNeeded(piece, width, 18), 6);
        }
    }
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) {
        return LineHeight(std::u32string_view(text).substr(p.first, p.second - p.first), 18) >
               LineHeight(18);
    }));
}

TEST(LineHeightTest, ACharacterTheFaceLacksIsMeasuredAtLeastAsItsMissingGlyphBox) {
    QX3_REQUIRE_SCRIPT_FACES();
    // Where no face has it, LibreOffice prints it as Tahoma's box: an em wide, three quarters
    // of an em tall, nothing below the baseline (printed and measured on its PDF). Where these
    // faces print it narrower, it is still measured that wide, so that a document exported here
    // prints the same lines where they are missing.
    constexpr int kBoxWidth = 180; // twips at 9 pt
    constexpr double kBoxAbove = 0.75;
    const char* const characters[] = {
        "\xE0\xB8\x81", // Thai ko kai
        "\xE0\xB8\xB5", // a Thai vowel mark
        "\xE1\x9E\x80", // Khmer ka
        "\xE1\x80\x80", // Burmese ka
        "\xE1\xBB\x91", // Vietnamese o with circumflex and acute, of a fallback face
        "\xE0\xA4\x95", // Devanagari ka
        "\xD7\xA9",     // Hebrew shin
        "\xEF\xB7\xBD", // a ligature no face here has
    };
    for (const char* c : characters) {
        SCOPED_TRACE(c);
        std::u32string ten;
        for (int i = 0; i < 10; ++i)
            ten += DecodeUtf8(c);
        EXPECT_GE(TextWidth(ten, 18), 10 * kBoxWidth);
        EXPECT_GE(kAbove * LineHeight(ten, 18), kBoxAbove * 180);
    }
    // What the face has keeps its own width.
    EXPECT_LT(TextWidth(U"iiiiiiiiii", 18), 10 * kBoxWidth / 2);
}
