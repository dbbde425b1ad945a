// Stepping through the story from a place in it gives what the whole lists give, through the
// wrappers the lists look into and past the things they leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DocxFixture.h"
#include "Paragraph.h"

using namespace qx3::docx;
using namespace qx3::test;

namespace {

using Nodes = std::vector<pugi::xml_node>;

// Wraps content in a w:tc; kBody places such cells directly in rows, inside w:sdt content and
// inside w:customXml.
std::string Cell(const std::string& content) {
    return "<w:tc>" + content + "</w:tc>";
}

// Content controls and custom XML around blocks, rows and cells; a second content of a
// control (which the lists leave out); a row without cells, a cell without paragraphs, a table
// without rows and a table inside a cell.
const std::string kBody =
    P("a") + "<w:sdt><w:sdtPr/><w:sdtContent>" + P("b") + Table(1, 2, "t") +
    "</w:sdtContent><w:sdtContent>" + P("left out") + Table(1, 1, "left out") +
    "</w:sdtContent></w:sdt>"
    "<w:customXml><w:tbl><w:tblPr/>"
    "<w:tr>" +
    Cell(P("c1")) + "<w:sdt><w:sdtContent>" + Cell(P("c2")) + "</w:sdtContent><w:sdtContent>" +
    Cell(P("left out")) + "</w:sdtContent></w:sdt>" + "<w:customXml>" + Cell(P("c3")) +
    "</w:customXml></w:tr>"
    "<w:tr><w:trPr/></w:tr>"
    "<w:customXml><w:tr>" +
    Cell(Table(2, 2, "n") + P("c4")) + "<w:tc><w:tcPr/></w:tc>" +
    Cell("<w:sdt><w:sdtContent>" + P("c5") + "</w:sdtContent></w:sdt>") +
    "</w:tr></w:customXml>"
    "<w:sdt><w:sdtContent><w:tr>" +
    Cell(P("c6")) +
    "</w:tr></w:sdtContent></w:sdt>"
    "</w:tbl></w:customXml>"
    "<w:tbl><w:tblPr/></w:tbl>" +
    P("z");

// Every descendant of root with the given qualified name, in document order, found with the XPath
// ".//name"; the prefix is part of the name matched.
Nodes All(pugi::xml_node root, const char* name) {
    Nodes out;
    for (pugi::xpath_node n : root.select_nodes((std::string(".//") + name).c_str()))
        out.push_back(n.node());
    return out;
}

bool Has(const Nodes& list, pugi::xml_node n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Walks up from the parent, so a table node yields its enclosing table, not itself, and a cell of
// the table nested in a cell maps to that nested table. Returns a null node when no ancestor is a
// table.
pugi::xml_node NearestTable(pugi::xml_node n) {
    for (n = n.parent(); n; n = n.parent())
        if (std::string_view(n.name()) == "w:tbl")
            return n;
    return {};
}

class StoryTest : public ::testing::Test {
protected:
    // Wraps kBody in a w:document declaring the w namespace and keeps the body node, which refers
    // into m_xml and so stays valid while the fixture lives.
    void SetUp() override {
        const std::string xml = std::string("<w:document xmlns:w=\"") + kWordNs + "\"><w:body>" +
                                kBody + "</w:body></w:document>";
        ASSERT_TRUE(m_xml.load_string(xml.c_str()));
        body = m_xml.document_element().child("w:body");
    }
    pugi::xml_node body;

private:
    pugi::xml_document m_xml;
};

} // namespace

// Every w:tc in the tree, listed or not: IsListedCell must say whether its nearest table lists it,
// so cells of the second sdtContent are unlisted. A listed cell's CellAfter is the next in that
// list, null after the last, and FirstParagraphIn agrees with ParagraphsIn, null for the cell
// without paragraphs.
TEST_F(StoryTest, CellStepsFollowTheTablesCellList) {
    for (pugi::xml_node tc : All(body, "w:tc")) {
        const Nodes cells = TableCells(NearestTable(tc));
        const auto at = std::find(cells.begin(), cells.end(), tc);
        ASSERT_EQ(IsListedCell(tc), at != cells.end()) << PlainText(FirstParagraphIn(tc));
        if (at != cells.end()) {
            EXPECT_EQ(CellAfter(tc), at + 1 == cells.end() ? pugi::xml_node() : *(at + 1));
        }
        EXPECT_EQ(FirstParagraphIn(tc),
                  ParagraphsIn(tc).empty() ? pugi::xml_node() : ParagraphsIn(tc).front());
    }
    EXPECT_FALSE(IsListedCell(pugi::xml_node()));
}

// The third argument false steps backwards, so each line's neighbours both ways must match the
// list. Then every paragraph and row anywhere is checked: only listed ones are lines, which leaves
// out paragraphs in cells, rows of the nested table and all of the second sdtContent.
TEST_F(StoryTest, LineStepsFollowTheBodysLines) {
    const Nodes lines = Lines(body);
    ASSERT_EQ(lines.size(), 8u); // a, b, one row, four rows (one without cells), z
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(IsLine(lines[i], body)) << i;
        EXPECT_EQ(LineAfter(lines[i], body),
                  i + 1 < lines.size() ? lines[i + 1] : pugi::xml_node());
        EXPECT_EQ(LineAfter(lines[i], body, false), i > 0 ? lines[i - 1] : pugi::xml_node());
    }
    for (pugi::xml_node n : All(body, "w:p"))
        EXPECT_EQ(IsLine(n, body), Has(lines, n)) << PlainText(n);
    for (pugi::xml_node n : All(body, "w:tr"))
        EXPECT_EQ(IsLine(n, body), Has(lines, n));
}

// The 15 paragraphs include those in cells and in the nested table but none from the second
// sdtContent; each one's ParagraphAfter must be the next in the list, null after "z".
TEST_F(StoryTest, ParagraphStepsFollowTheParagraphList) {
    const Nodes paragraphs = ParagraphsIn(body);
    ASSERT_EQ(paragraphs.size(), 15u);
    EXPECT_EQ(FirstParagraphIn(body), paragraphs.front());
    for (size_t i = 0; i < paragraphs.size(); ++i)
        EXPECT_EQ(ParagraphAfter(paragraphs[i], body),
                  i + 1 < paragraphs.size() ? paragraphs[i + 1] : pugi::xml_node())
            << PlainText(paragraphs[i]);
    for (pugi::xml_node n : All(body, "w:p"))
        EXPECT_EQ(IsParagraphIn(n, body), Has(paragraphs, n)) << PlainText(n);
    EXPECT_FALSE(IsParagraphIn(pugi::xml_node(), body));
}
