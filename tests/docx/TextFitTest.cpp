// Fitting a text to a table cell of fixed size: the normal size when it fits, smaller down to
// the floor, then its lines run together, then cut with an ellipsis; and an estimate that never takes printed text for
// shorter than it is.
#include <gtest/gtest.h>

#include <string>

#include "Text.h"
#include "TextFit.h"

using namespace qx3::docx;

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(TextFitTest, ATextIsSetAtTheLargestSizeThatFitsItsCellElseCut) {
    struct Case {
        const char* name;
        std::string text;
        int width;          // twips of text
        int rowLines;       // lines of the normal size the row is made for
        int normal;         // half-points
        int size;           // expected
        std::string fitted; // expected text, "…" at the end when cut; "" for the text itself
    };
    const int kFloor = 12;
    const std::vector<Case> cases = {
        {"a description of its full allowance at the normal size",
         "Copying the bundle for the hearing.", 5584, 1, 16, 16, ""},
        {"too wide for the normal size: a smaller one", "Independent social worker", 2184, 1, 16,
         14, ""},
        {"two lines where the row has room for them", "Leeds City Council Legal Services", 2184, 2,
         16, 16, ""},
        {"blank", " ", 500, 1, 16, 16, ""},
        {"never below a normal size under the floor", "1.00", 1000, 1, 10, 10, ""},
        {"lines the row holds keep their breaks", "Flat 2\r\nLeeds", 5000, 2, 16, 16, ""},
        {"lines the row holds only smaller keep their breaks", "one\ntwo\nthree\nfour", 5000, 3,
         16, kFloor, ""},
        {"lines no size holds are run together", "one\ntwo\nthree", 5000, 1, 16, 16,
         "one, two, three"},
        {"run together without blank lines, spaces or a second comma",
         "Flat 2,\r\n\r\n  1 High St \r\nLeeds;\r\nLS1 1AA\r\n", 5000, 1, 16, 16,
         "Flat 2, 1 High St, Leeds; LS1 1AA"},
        {"run together and still too long: cut", Repeat("Mill Lane\r\n", 40), 2000, 1, 16, kFloor,
         "Mill Lane, Mill Lane, Mill L" + kEllipsis},
        {"a word longer than the line breaks where the lines end", Repeat("W", 40), 2000, 2, 16,
         kFloor, Repeat("W", 31) + kEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = RowHeightForLines(c.rowLines, c.normal);
        const CellFit fit = FitCellText(c.text, c.width, height, c.normal, kFloor);
        EXPECT_EQ(fit.halfPoints, c.size);
        EXPECT_EQ(fit.text, c.fitted.empty() ? c.text : c.fitted);
        EXPECT_EQ(fit.cut, c.fitted.ends_with(kEllipsis));
    }
}

TEST(TextFitTest, AVeryLongTextIsCutToWhatFitsAtTheFloor) {
    const std::string text = Repeat("Photocopying of the trial bundle ", 300).substr(0, 10000);
    const int height = RowHeightForLines(2, 16);
    const CellFit fit = FitCellText(text, 5584, height, 16, 12);
    EXPECT_TRUE(fit.cut);
    EXPECT_EQ(fit.halfPoints, 12);
    ASSERT_GT(fit.text.size(), kEllipsis.size());
    EXPECT_EQ(fit.text.substr(fit.text.size() - kEllipsis.size()), kEllipsis);
    const std::string kept = fit.text.substr(0, fit.text.size() - kEllipsis.size());
    EXPECT_EQ(text.rfind(kept, 0), 0u) << "the start of the text, as it was";
    EXPECT_LE(LinesNeeded(DecodeUtf8(fit.text), 5584, 12), LinesInRow(height, 12));
    // Not cut shorter than it need be: a few more characters no longer fit.
    EXPECT_GT(LinesNeeded(DecodeUtf8(text.substr(0, kept.size() + 8) + kEllipsis), 5584, 12),
              LinesInRow(height, 12));
}

TEST(TextFitTest, TheEstimateIsNeverNarrowerOrShorterThanPrintedText) {
    // Widths at 8 pt in the wider of the faces that print the templates' text, or of the face
    // that prints what they lack: Chinese at an em and a gap of 0.2 em where it meets other
    // text, the widest emoji (1.6 em), the per mille signs (up to 1.74 em).
    struct Measured {
        const char* text;
        int twips;
    };
    const Measured measured[] = {
        {"Independent social worker", 2124},
        {"Family Proceedings", 1558},
        {"WWWWWWWWWW", 1583},
        {"1,234,567.89", 1069},
        {"Leeds City Council Legal Services", 2684},
        {"mmmm wwww MMMM", 1801},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 480},
        {"\u4E2Dab\u4E2D12\u4E2D", 956},
        {"\xF0\x9F\x98\xB4\xF0\x9F\x98\xB4\xF0\x9F\x98\xB4", 770},
        {"\xE2\x80\xB1\xE2\x80\xB0", 501},
    };
    for (const Measured& m : measured) {
        SCOPED_TRACE(m.text);
        EXPECT_GE(LinesNeeded(DecodeUtf8(m.text), m.twips - 1, 16), 2);
        // Safe, not wasteful: within a third of the measured width.
        EXPECT_EQ(LinesNeeded(DecodeUtf8(m.text), m.twips * 4 / 3, 16), 1);
    }
    // A line at least as tall as the taller face's, 1.207 em; one with Chinese as the common
    // faces that print it, 1.45 em.
    for (int halfPoints = 10; halfPoints <= 24; ++halfPoints) {
        EXPECT_GE(LineHeight(halfPoints) * 1000, halfPoints * 10 * 1207) << halfPoints;
        EXPECT_EQ(LineHeightOf(U"Leeds \u2030 \U0001F634", halfPoints), LineHeight(halfPoints));
        EXPECT_GE(LineHeightOf(U"Leeds \u4E2D", halfPoints) * 1000, halfPoints * 10 * 1450);
    }
    EXPECT_EQ(LinesInRow(RowHeightForLines(3, 16), 16), 3);
}

TEST(TextFitTest, ATextIsCutIntoTheLongestPiecesThatEachFitTheirBox) {
    // Words, runs of spaces, blank lines and words longer than a line, over many boxes of
    // three lines: each piece fits, is followed by what would not fit, and the pieces with the
    // blanks between them make the whole text.
    std::u32string text;
    for (int i = 0; i < 400; ++i) {
        text += DecodeUtf8(i % 7 == 0 ? Repeat("w", 45) : i % 5 == 0 ? "Leeds\r\n\r\n" : "word");
        text += i % 3 == 0 ? U"   " : U" ";
    }
    const int width = 3000, height = RowHeightForLines(3, 16);
    const auto pieces = FittingPieces(text, width, height, 16);
    ASSERT_GT(pieces.size(), 20u);
    size_t at = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
        const auto [begin, end] = pieces[p];
        SCOPED_TRACE("piece " + std::to_string(p));
        for (; at < begin; ++at)
            EXPECT_TRUE(text[at] == U' ' || text[at] == U'\r' || text[at] == U'\n');
        const std::u32string_view piece = std::u32string_view(text).substr(begin, end - begin);
        EXPECT_TRUE(TextFits(piece, width, height, 16));
        if (p + 1 < pieces.size()) {
            // The next word, or the next character where a word is broken, does not fit.
            size_t next = pieces[p + 1].first;
            const bool broken = next == end;
            if (!broken)
                while (next < text.size() && text[next] != U' ' && text[next] != U'\r')
                    ++next;
            EXPECT_FALSE(
                TextFits(std::u32string_view(text).substr(begin, (broken ? end + 1 : next) - begin),
                         width, height, 16));
        }
        at = end;
    }
    EXPECT_EQ(pieces.back().second, text.size());
    EXPECT_EQ(FittingPieces(U"fits", width, height, 16),
              (std::vector<std::pair<size_t, size_t>>{{0, 4}}));
}
