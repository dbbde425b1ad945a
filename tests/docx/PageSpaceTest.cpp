// How much of its page a document fills: paragraphs by their lines at their size and spacing,
// tables by their rows, the text area between the margins, and where a paragraph's lines go.
#include <gtest/gtest.h>

#include "Application.h"
#include "DocxFixture.h"
#include "PageSpace.h"
#include "TempDir.h"
#include "TextFit.h"

using namespace qx3::docx;
using namespace qx3::test;

namespace {

// A paragraph of one run of this size (half-points), with these paragraph properties.
std::string Sized(const std::string& text, int halfPoints, const std::string& pPr = "") {
    // The same size goes on the paragraph mark and on the run, so even an empty paragraph measures
    // at that size.
    const std::string size = "<w:sz w:val=\"" + std::to_string(halfPoints) + "\"/>";
    return "<w:p><w:pPr>" + pPr + "<w:rPr>" + size + "</w:rPr></w:pPr><w:r><w:rPr>" + size +
           "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// A single cell 3000 twips wide, matching the table's one grid column.
std::string Row(const std::string& trPr, const std::string& cell) {
    return "<w:tr>" + trPr + "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + cell +
           "</w:tc></w:tr>";
}

std::string OneColumnTable(const std::string& rows) {
    return "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid>" + rows + "</w:tbl>";
}

} // namespace

TEST(PageSpaceTest, TheBodyTakesItsLinesAndRowsOfThePage) {
    // Sizes are in half-points, so 20 is 10 pt.
    const int line = LineHeight(20); // 10 pt
    const std::string words = "one two three four five six";
    const int twoLines = TextWidth(U"one two three four five", 20); // the text takes two
    // The right indent is subtracted from 11906 - 1440, leaving a line exactly twoLines wide: the
    // first five words fill it and "six" wraps.
    const std::string narrow =
        "<w:ind w:right=\"" + std::to_string(11906 - 1440 - twoLines) + "\"/>";
    const struct {
        const char* name;
        std::string body;
        int height;
    } cases[] = {
        {"an empty paragraph is as tall as its mark", Sized("", 20), line},
        {"a larger size, a taller line", Sized("Heading", 40), LineHeight(40)},
        {"a line break starts a line", Sized("one</w:t><w:br/><w:t>two", 20), 2 * line},
        {"a paragraph narrowed by its indent wraps", Sized(words, 20, narrow), 2 * line},
        {"space before and after, and one and a half lines",
         Sized("x", 20,
               "<w:spacing w:before=\"100\" w:after=\"60\" w:line=\"360\" "
               "w:lineRule=\"auto\"/>"),
         100 + (line * 3 + 1) / 2 + 60},
        {"an exact line spacing",
         Sized("x", 20, "<w:spacing w:line=\"500\" w:lineRule=\"exact\"/>"), 500},
        {"a line a fallback face prints keeps its pitch", Sized("\xE4\xB8\xAD", 20),
         LineHeight(20)},
        {"a line of accents stacked below is as tall as they need",
         Sized("q\xCC\xA3\xCC\xB0 g\xCC\xA3\xCC\xA4", 20),
         LineHeight(U"q\u0323\u0330 g\u0323\u0324", 20)},
        {"and set exactly, as the spacing says",
         Sized("q\xCC\xA3\xCC\xB0", 20, "<w:spacing w:line=\"500\" w:lineRule=\"exact\"/>"), 500},
        {"a row of exact height is that height, whatever it holds",
         OneColumnTable(Row("<w:trPr><w:trHeight w:val=\"700\" w:hRule=\"exact\"/></w:trPr>",
                            Sized("a</w:t><w:br/><w:t>b</w:t><w:br/><w:t>c", 20))),
         700},
        {"another row grows with its cell, borders included",
         OneColumnTable(Row("", Sized("a</w:t><w:br/><w:t>b", 20))), RowHeightForLines(2, 20)},
        {"a row asking for more than its text has that",
         OneColumnTable(Row("<w:trPr><w:trHeight w:val=\"900\"/></w:trPr>", Sized("a", 20))), 900},
        {"blocks add up", Sized("a", 20) + Sized("b", 40), line + LineHeight(40)},
    };
    // Without this the accent case could not be told apart from a plain line.
    ASSERT_GT(LineHeight(U"q\u0323\u0330 g\u0323\u0324", 20),
              line); // stacked accents reach past it
    TempDir dir;
    // Each case rewrites the same file and opens it in a fresh Application.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("page.docx");
        WriteDocx(path, c.body + Section(false));
        Application app;
        const Document& doc = app.Open(path);
        EXPECT_EQ(ContentHeight(doc), c.height);
    }
}

TEST(PageSpaceTest, ThePageAndAParagraphsLinesAreTakenFromItsProperties) {
    // The fixture's landscape page: 16838 x 11906, margins 500 600 700 800.
    TempDir dir;
    const std::string path = dir.file("page.docx");
    // A hanging indent of 1000 with a left indent of 1000 puts the first line at 0 and the
    // following lines at 1000.
    WriteDocx(path,
              P({"\tItem\tText"}, "<w:tabs><w:tab w:val=\"left\" w:pos=\"400\"/>"
                                  "<w:tab w:val=\"left\" w:pos=\"1000\"/></w:tabs>"
                                  "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>"
                                  "<w:ind w:left=\"1000\" w:right=\"200\" w:hanging=\"1000\"/>") +
                  Sized("plain", 24) + Section(true));
    Application app;
    const Document& doc = app.Open(path);
    const TextArea area = PageTextArea(doc);
    // The fixture's landscape margins are top 500, right 600, bottom 700 and left 800, so the
    // width loses 600 + 800 and the height 500 + 700.
    EXPECT_EQ(area.width, 16838 - 600 - 800);
    EXPECT_EQ(area.height, 11906 - 500 - 700);
    const LineExtent hanging = LineExtentOf(doc, doc.Body().child("w:p"));
    EXPECT_EQ(hanging.firstLine, 0);
    EXPECT_EQ(hanging.indent, 1000);
    // The right indent of 200 shortens the line end from the full text width.
    EXPECT_EQ(hanging.end, area.width - 200);
    EXPECT_EQ(hanging.tabs, (std::vector<int>{400, 1000}));
    const LineExtent plain = LineExtentOf(doc, doc.Body().child("w:p").next_sibling("w:p"));
    EXPECT_EQ(plain.firstLine, 0);
    EXPECT_EQ(plain.indent, 0);
    EXPECT_EQ(plain.end, area.width);
    EXPECT_TRUE(plain.tabs.empty());
    // Its lines exactly as far apart as it sets them, else as tall as its text.
    EXPECT_EQ(LinePitchOf(doc, doc.Body().child("w:p")), 300);
    // With no spacing set, the pitch is the 12 pt line height of its text.
    EXPECT_EQ(LinePitchOf(doc, doc.Body().child("w:p").next_sibling("w:p")), LineHeight(24));
}

TEST(PageSpaceTest, EachSectionIsMeasuredOnItsOwnPage) {
    // A landscape section of one line, then a portrait one of two: as two sheets joined.
    TempDir dir;
    const std::string path = dir.file("joined.docx");
    // The first sectPr sits in paragraph "a"'s properties, closing a one-line landscape section;
    // the body's final sectPr closes the portrait section.
    WriteDocx(path,
              Sized("a", 20, Section(true)) + Sized("b", 20) + Sized("c", 40) + Section(false));
    Application app;
    const Document& doc = app.Open(path);
    const std::vector<SectionFill> fills = SectionFills(doc);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].area.width, 16838 - 600 - 800);
    EXPECT_EQ(fills[0].area.height, 11906 - 500 - 700);
    EXPECT_EQ(fills[0].content, LineHeight(20));
    EXPECT_EQ(fills[1].area.height, 16838 - 2 * 720);
    // The portrait section holds one 10 pt line and one 20 pt line.
    EXPECT_EQ(fills[1].content, LineHeight(20) + LineHeight(40));
    // The whole-document text area matches the last section's, the portrait one.
    EXPECT_EQ(fills[1].area.height, PageTextArea(doc).height);
}
