// Fitting a text to a table cell of fixed size: the normal size when it fits, smaller down to
// the floor, then its lines run together, then cut with an ellipsis; and a measure that breaks
// and sets text as the word processor prints it with the faces at hand.
#include <gtest/gtest.h>

#include <string>

#include "TestFonts.h"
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

// A pasted link of 21 parts of 34 letters joined by "/", the parts told apart by their letters.
std::string LinkParts() {
    std::string link;
    for (int k = 0; k < 21; ++k) {
        if (k > 0)
            link += '/';
        for (int j = 0; j < 34; ++j)
            link += static_cast<char>('a' + (k * 7 + j) % 26);
    }
    return link;
}

} // namespace

TEST(TextFitTest, ATextIsSetAtTheLargestSizeThatFitsItsCellElseCut) {
    QX3_REQUIRE_TEMPLATE_FACE();
    struct Case {
        const char* name;
        std::string text;
        int width;          // twips of text
        int rowLines;       // lines of the normal size the row is made for
        int normal;         // half-points
        int size;           // expected
        std::string fitted; // expected text; "" for the text itself
    };
    const int kFloor = 12;
    const std::string worker = "Independent social worker";
    const std::vector<Case> cases = {
        {"a description of its full allowance at the normal size",
         "Copying the bundle for the hearing.", 5584, 1, 16, 16, ""},
        {"a little too wide for the normal size: the next size down", worker,
         TextWidth(DecodeUtf8(worker), 16) - 5, 1, 16, 15, ""},
        {"two lines where the row has room for them", "Leeds City Council Legal Services",
         TextWidth(U"Leeds City Council", 16) + 10, 2, 16, 16, ""},
        {"blank", " ", 500, 1, 16, 16, ""},
        {"never below a normal size under the floor", "1.00", 1000, 1, 10, 10, ""},
        {"lines the row holds keep their breaks", "Flat 2\r\nLeeds", 5000, 2, 16, 16, ""},
        {"lines the row holds only smaller keep their breaks", "one\ntwo\nthree\nfour", 5000, 3, 16,
         12, ""},
        {"lines no size holds are run together", "one\ntwo\nthree", 5000, 1, 16, 16,
         "one, two, three"},
        {"run together without blank lines, spaces or a second comma",
         "Flat 2,\r\n\r\n  1 High St \r\nLeeds;\r\nLS1 1AA\r\n", 5000, 1, 16, 16,
         "Flat 2, 1 High St, Leeds; LS1 1AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = RowHeightForLines(c.rowLines, c.normal);
        const CellFit fit = FitCellText(c.text, c.width, height, c.normal, kFloor);
        EXPECT_EQ(fit.halfPoints, c.size);
        EXPECT_EQ(fit.text, c.fitted.empty() ? c.text : c.fitted);
        EXPECT_FALSE(fit.cut);
    }
}

TEST(TextFitTest, WhatFitsNoSizeIsCutToTheLongestStartThatFitsAtTheFloor) {
    // Run together first where it has lines; a word longer than the lines is broken where
    // they end.
    const struct {
        const char* name;
        std::string text;
        std::string kept; // what the fitted text starts from
        int width;
        int rowLines;
    } cases[] = {
        {"lines run together and still too long", Repeat("Mill Lane\r\n", 40),
         Repeat("Mill Lane, ", 39) + "Mill Lane", 2000, 1},
        {"a word longer than the lines", Repeat("W", 60), Repeat("W", 60), 2000, 2},
        {"a long description", Repeat("Photocopying of the trial bundle ", 300).substr(0, 10000),
         Repeat("Photocopying of the trial bundle ", 300).substr(0, 10000), 5584, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = RowHeightForLines(c.rowLines, 16);
        const CellFit fit = FitCellText(c.text, c.width, height, 16, 12);
        EXPECT_TRUE(fit.cut);
        EXPECT_EQ(fit.halfPoints, 12);
        ASSERT_TRUE(fit.text.ends_with(kEllipsis)) << fit.text;
        const std::string start = fit.text.substr(0, fit.text.size() - kEllipsis.size());
        EXPECT_TRUE(c.kept.starts_with(start)) << fit.text;
        EXPECT_TRUE(TextFits(DecodeUtf8(fit.text), c.width, height, 12));
        // Not cut shorter than it need be: a few more characters no longer fit.
        EXPECT_FALSE(TextFits(DecodeUtf8(c.kept.substr(0, start.size() + 8) + kEllipsis), c.width,
                              height, 12));
    }
}

TEST(TextFitTest, TextsBreakAsTheWordProcessorPrintsThem) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Lines as printed in a cell of the width, in Tahoma with the setup script's fallback face,
    // DejaVu Sans.
    const std::string link = LinkParts();
    const struct {
        const char* name;
        std::string text;
        int width;
        int halfPoints;
        bool bold;
        int lines;
    } cases[] = {
        {"a link of 21 parts breaks after a \"/\", two parts where they fit", link, 6184, 18, false,
         16},
        {"the same link of 766 characters with its address and query",
         "https://www.example.org/" + link + "?id=1234", 6184, 18, false, 17},
        {"a \"/\" breaks only where the line also holds the letter after it",
         "https://www.example.org/sbgoddalk/kxmfxkzcqtpm/hodtalajpeww", 2000, 12, false, 3},
        {"a link under a heading line breaks after a \"/\" as on its own", "Ref:\n" + link, 6184,
         18, false, 17},
        {"a link after a word goes on a line of its own and breaks after a \"/\"",
         "see https://www.example.org/" + link, 6184, 18, false, 17},
        // Printed a line shorter: the word processor breaks such a link where its first lines
        // end, never in more lines than here.
        {"a link after a line break, in parts of 20 letters",
         "x\nabcdefghijklmnopqrst/hijklmnopqrstuvwxyza/opqrstuvwxyzabcdefgh/"
         "vwxyzabcdefghijklmno/cdefghijklmnopqrstuv/jklmnopqrstuvwxyzabc",
         3000, 18, false, 7},
        {"a link after a word, in parts of 4 letters",
         "see https://www.example.org/aaaa/bbbb/cccc/dddd/eeee/ffff/gggg/hhhh", 1500, 18, false, 6},
        {"a line breaks after a space rather than after a \"/\"",
         "and/or the client's/solicitor's/agent's letters of 12/03/2024 and 13/03/2024 to/from "
         "the court",
         3000, 18, false, 3},
        {"spaces at the end of a line take no room", "a" + std::string(300, ' ') + "b", 2500, 18,
         false, 2},
        {"after each \"-\", before a digit too",
         "first-second-third-fourth-fifth-sixth-seventh 12-34-56-78", 2000, 18, false, 3},
        {"telephone numbers and references",
         "Tel. 0113-496-0000 or 0113-496-0001, ref. AB-12-345-678", 3000, 14, false, 2},
        {"after a \"?\"; a query is broken where its lines end",
         "https://www.example.org/page?tcfva=vdu&zooau=ahwkvch&wizyd=gcni&pditt=kmhs", 2000, 18,
         false, 5},
        {"a search link", "https://court.example.org/search?q=smith&case=12345&page=2&sort=date",
         2500, 16, false, 3},
        {"a list keeps its lines",
         "1. Call the client\n2. Letter to court\n\u2022 bullet one\n\u2022 bullet two\n\u2013 "
         "dash "
         "item",
         4000, 18, false, 5},
        {"a letter of the fallback face, 1.4 em wide",
         "\u01C4\u01C4\u01C4\u01C4\u01C4\u01C4\u01C4\u01C4 \u01C4emal "
         "\u01C4\u01C4\u01C4\u01C4\u01C4"
         "\u01C4\u01C4",
         3000, 16, false, 2},
        {"characters no face has print as boxes",
         "\uFDFD \uFDFD Opening words \uFDFD\uFDFD\uFDFD\uFDFD", 1500, 18, false, 2},
        {"a three-em dash no face has", "Part one \u2E3B part two \u2E3B\u2E3B\u2E3B part three",
         3000, 18, false, 2},
        {"emoji of the fallback face",
         "Meeting \U0001F600 with client \U0001F600\U0001F600 about the case", 3000, 18, false, 2},
        {"Latin, Arabic, Greek and Cyrillic on one line",
         "Client Ahmed \u0623\u062D\u0645\u062F \u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 "
         "Mr \u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 "
         "\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439\u0442\u0435",
         3500, 18, false, 2},
        {"Chinese, which breaks between any two characters",
         "\u4E2D\u6587\u6D4B\u8BD5\u6587\u672C\u4E2D\u6587\u6D4B\u8BD5\u6587\u672C and English "
         "words",
         3000, 18, false, 2},
        {"bold is wider", "Total of the claim, net and VAT, brought forward from page 8", 3000, 16,
         true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Typeface face;
        face.bold = c.bold;
        EXPECT_EQ(LinesNeeded(DecodeUtf8(c.text), c.width, c.halfPoints, face), c.lines);
    }
    // Bold is measured in the bold face: a line as wide as the regular text is too narrow for it.
    const std::u32string total = U"Total of the claim, net and VAT";
    const int regular = TextWidth(total, 16) + 3;
    EXPECT_EQ(LinesNeeded(total, regular, 16), 1);
    EXPECT_EQ(LinesNeeded(total, regular, 16, {"Tahoma", true}), 2);
}

TEST(TextFitTest, ALineIsAsTallAsItsFacesPitch) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Tahoma sets its lines an em apart, bold too; a row adds its margins and rules.
    for (int halfPoints = 10; halfPoints <= 24; ++halfPoints) {
        EXPECT_EQ(LineHeight(halfPoints), halfPoints * 10);
        EXPECT_EQ(LineHeight(halfPoints, {"Tahoma", true}), halfPoints * 10);
        EXPECT_EQ(RowHeightForLines(3, halfPoints),
                  3 * halfPoints * 10 + kCellTopMargin + kCellBottomMargin + kRowBorders);
        EXPECT_EQ(LinesInRow(RowHeightForLines(3, halfPoints), halfPoints), 3);
        EXPECT_EQ(LinesInRow(RowHeightForLines(3, halfPoints) - 1, halfPoints), 2);
    }
    // A face that is not installed is printed in its stand-in, and measured so.
    const std::string standIn = PrintingFamily({"No Such Face", false});
    ASSERT_FALSE(standIn.empty());
    EXPECT_EQ(LineHeight(18, {"No Such Face", false}), LineHeight(18, {standIn, false}));
    EXPECT_EQ(TextWidth(U"Leeds", 18, {"No Such Face", false}),
              TextWidth(U"Leeds", 18, {standIn, false}));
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
    // A link breaks after its "/"s: each piece ends with one.
    const std::u32string link = DecodeUtf8(LinkParts());
    for (const auto& [begin, end] : FittingPieces(link, 6184, RowHeightForLines(2, 18), 18)) {
        if (end < link.size()) {
            EXPECT_EQ(link[end - 1], U'/');
        }
    }
}
