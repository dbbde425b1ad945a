// The selection: finding, typing, moving by lines and cells, backspace and pages.
#include <gtest/gtest.h>

#include "Application.h"
#include "DocxError.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "TempDir.h"

using namespace qx3::docx;
using namespace qx3::test;

namespace {

// A document made from body XML, opened in an engine; Saved() reads it back.
class Doc {
public:
    // Writes the body into doc.docx inside its own temporary folder and opens that file; Open
    // hands back a reference, kept as a pointer so Saved() can later save the same open document
    // over the same path.
    explicit Doc(const std::string& body) {
        WriteDocx(m_dir.file("doc.docx"), body);
        m_doc = &m_app.Open(m_dir.file("doc.docx"));
    }
    // Every call returns the application's selection, so a move or typing done through one call is
    // where the next call starts.
    Selection& sel() { return m_app.GetSelection(); }
    // Saves over doc.docx and parses that file again, so the result holds every edit made so far
    // while the open document stays usable for further edits, as the symbol test does between its
    // checks.
    DocumentContent Saved() {
        m_doc->Save();
        return ReadContent(m_dir.file("doc.docx"));
    }
    // Shorthand for the texts of the saved file; in the expectations below each body paragraph
    // gives one entry and a table gives one entry per cell, row by row.
    std::vector<std::string> Texts() { return Saved().Texts(); }

private:
    // Members are destroyed in reverse order, so m_app and its document go before the temporary
    // folder that holds their file.
    TempDir m_dir;
    Application m_app;
    // Set by the constructor from the reference Open returns, and used only while m_app is alive.
    Document* m_doc = nullptr;
};

using Strings = std::vector<std::string>;

// "{a", a symbol character, "}{b}" in runs of their own.
const std::string kSymbolBetween =
    "<w:p><w:r><w:t>{a</w:t></w:r><w:r><w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/></w:r>"
    "<w:r><w:t>}{b}</w:t></w:r></w:p>";

// The UTF-8 texts that the two symbols inserted in ASymbolIsOneCharacterToTypeReadAndDelete read
// back as.
const std::string kTicked = "\xE2\x98\x91"; // U+2611
const std::string kEmpty = "\xE2\x98\x90";  // U+2610

} // namespace

// Each case opens a fresh document, so Find starts from its beginning. A match selects the
// document's own text whatever the needle's case, a paragraph boundary ends any match, and a
// symbol counts as one character that neither the needle's letters nor the object character match,
// though text on either side of it is still found.
TEST(SelectionTest, FindIgnoresCaseSpansRunsAndNeverParagraphs) {
    struct Case {
        const char* name;
        std::string body;
        std::string needle;
        bool found;
        std::string selected;
    };
    const std::vector<Case> cases = {
        {"one run", P("Name {surname} here"), "{surname}", true, "{surname}"},
        {"other case", P("Name {SurName}"), "{surname}", true, "{SurName}"},
        {"spread over runs", P({"a {su", "rn", "ame} b"}), "{SURNAME}", true, "{surname}"},
        {"a first letter of another case alone in its run", P({"x", "S", "urname"}), "surname",
         true, "Surname"},
        {"split by a paragraph", P("{sur") + P("name}"), "{surname}", false, ""},
        {"inside a table", P("x") + Table(1, 2, "{cell}"), "{cell}", true, "{cell}"},
        {"accented letters", P("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9", true,
         "\xC3\x89T\xC3\x89"},
        {"absent", P("nothing"), "{x}", false, ""},
        {"a symbol is one character no text matches", kSymbolBetween, "{a}", false, ""},
        {"nor its stand-in character", kSymbolBetween, "{a\xEF\xBF\xBC}", false, ""},
        {"found on either side of a symbol", kSymbolBetween, "}{b}", true, "}{b}"},
        {"empty needle", P("nothing"), "", false, ""},
    };
    for (const Case& c : cases) {
        // A new Doc per case, so no selection or edit from one case reaches the next.
        Doc doc(c.body);
        EXPECT_EQ(doc.sel().Find(c.needle), c.found) << c.name;
        // Only a successful Find is checked for what it selected; what a failed Find leaves
        // selected is no part of these cases.
        if (c.found) {
            EXPECT_EQ(doc.sel().Text(), c.selected) << c.name;
        }
    }
}

// MoveDown(1) starts the search in the second paragraph, so the first Find takes its {a} and
// "first" replaces it. From the top, Find takes the first paragraph's {a}; typing "{a}" over it
// leaves a tag that a later Find from the top no longer matches. From the end of the story, Find
// wraps round to "one", matched case-blind, giving "{a} 1" and "first two".
TEST(SelectionTest, FindStartsAtTheSelectionWrapsAndSkipsTypedText) {
    Doc doc(P("{a} one") + P("{a} two"));
    doc.sel().MoveDown(1);
    ASSERT_TRUE(doc.sel().Find("{a}"));
    doc.sel().TypeText("first");
    // A value that looks like a tag is text, not a place to fill.
    doc.sel().HomeStory();
    ASSERT_TRUE(doc.sel().Find("{a}"));
    doc.sel().TypeText("{a}");
    doc.sel().HomeStory();
    EXPECT_FALSE(doc.sel().Find("{a}"));
    doc.sel().EndStory(); // from the end round to the start
    ASSERT_TRUE(doc.sel().Find("ONE"));
    doc.sel().TypeText("1");
    EXPECT_EQ(doc.Texts(), (Strings{"{a} 1", "first two"}));
}

// Typing over a found tag takes the run it replaces: "12.00" lands in the bold run, so the first
// paragraph keeps three runs and " end" stays plain. Bold() also reports a paragraph style's bold,
// and SetBold(false) before typing overrides it. In the third paragraph the font set before typing
// carries on into the next run, while bold changes per run.
TEST(SelectionTest, TypingOverTheSelectionTakesItsFormatting) {
    Doc doc("<w:p><w:r><w:t>Total </w:t></w:r><w:r><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr>"
            "<w:t>{total}</w:t></w:r><w:r><w:t> end</w:t></w:r></w:p>" +
            P({"{h}"}, "<w:pStyle w:val=\"Heading\"/>") + P("{plain}"));
    ASSERT_TRUE(doc.sel().Find("{total}"));
    EXPECT_TRUE(doc.sel().Bold());
    doc.sel().TypeText("12.00");
    ASSERT_TRUE(doc.sel().Find("{h}"));
    EXPECT_TRUE(doc.sel().Bold()); // from the paragraph's style
    doc.sel().SetBold(false);
    doc.sel().TypeText("heading");
    ASSERT_TRUE(doc.sel().Find("{plain}"));
    EXPECT_FALSE(doc.sel().Bold());
    doc.sel().SetFontName("Wingdings");
    doc.sel().SetBold(true);
    // The bold change between the two typed texts makes two runs: this character bold, "!" not.
    doc.sel().TypeText("\xC3\xBE");
    doc.sel().SetBold(false);
    doc.sel().TypeText("!");
    const DocumentContent c = doc.Saved();
    // Blocks are indexed in body order; with no tables here, blocks 0 to 2 are the three
    // paragraphs.
    const auto& p0 = c.sheets[0].blocks[0].paragraph;
    EXPECT_EQ(p0.text, "Total 12.00 end");
    ASSERT_EQ(p0.runs.size(), 3u);
    EXPECT_EQ(p0.runs[1].text, "12.00");
    EXPECT_TRUE(p0.runs[1].bold);
    EXPECT_FALSE(p0.runs[2].bold);
    const auto& p1 = c.sheets[0].blocks[1].paragraph;
    EXPECT_EQ(p1.text, "heading");
    EXPECT_FALSE(p1.runs[0].bold);
    const auto& p2 = c.sheets[0].blocks[2].paragraph;
    ASSERT_EQ(p2.runs.size(), 2u);
    EXPECT_EQ(p2.runs[0].font, "Wingdings");
    EXPECT_TRUE(p2.runs[0].bold);
    EXPECT_EQ(p2.runs[1].font, "Wingdings"); // the font stays as a word processor leaves it
    EXPECT_FALSE(p2.runs[1].bold);
}

// Paragraph 0 sets bold over a selected tag; paragraph 1 deletes its selected tag, sets bold for
// the text typed next and clears it before " x"; paragraph 2 clears a heading style's bold. The
// saved runs must carry the complex-script bold flag exactly as they carry plain bold.
TEST(SelectionTest, BoldIsWrittenForTheLettersOfEveryScript) {
    // Hebrew, Arabic, Thai and the other complex scripts print bold only by w:bCs.
    Doc doc(P("{a}") + P("{b}") + P({"{c}"}, "<w:pStyle w:val=\"Heading\"/>"));
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    ASSERT_TRUE(doc.sel().Find("{a}"));
    doc.sel().SetBold(true); // over the selection
    doc.sel().TypeText(hebrew);
    ASSERT_TRUE(doc.sel().Find("{b}"));
    // Backspace with a selection removes just the selected tag, leaving an empty place to type
    // into.
    doc.sel().TypeBackSpace();
    doc.sel().SetBold(true); // for what is typed next
    doc.sel().TypeText(hebrew);
    doc.sel().SetBold(false);
    doc.sel().TypeText(" x");
    ASSERT_TRUE(doc.sel().Find("{c}"));
    doc.sel().SetBold(false); // over a style's bold
    doc.sel().TypeText(hebrew);
    const DocumentContent c = doc.Saved();
    // Each paragraph's runs (direction may split them): bold, and bold in the complex scripts'
    // letters, as asked for the Hebrew; " x" not.
    const auto expect = [&](size_t paragraph, bool hebrewBold) {
        SCOPED_TRACE("paragraph " + std::to_string(paragraph));
        for (const RunContent& run : c.sheets[0].blocks[paragraph].paragraph.runs) {
            SCOPED_TRACE(run.text);
            // The only non-ASCII text typed is the Hebrew, so a run whose first byte is 0x80 or
            // above is a Hebrew run; the " x" run starts with a space and must stay plain in both
            // flags.
            const bool bold = hebrewBold && static_cast<unsigned char>(run.text[0]) >= 0x80;
            EXPECT_EQ(run.bold, bold);
            EXPECT_EQ(run.boldComplex, bold);
        }
    };
    expect(0, true);
    expect(1, true);
    expect(2, false);
}

TEST(SelectionTest, SpacesLeftAtTheEdgeOfATextStayWhenSaved) {
    // A text element without xml:space="preserve" loses its leading and trailing blanks in
    // other programs, so whatever an edit leaves at its edges must be marked.
    struct Case {
        const char* name;
        std::string text;
        std::string find; // empty: backspace at the end instead
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a tag at the end", "Name: {x}", "{x}", "Name: v"},
        {"a tag at the start", "{x} end", "{x}", "v end"},
        {"a tag between blanks", " {x} ", "{x}", " v "},
        {"a character deleted before a blank", "ab c", "", "ab "},
    };
    for (const Case& c : cases) {
        // A fresh folder per case; the Application lives only in the inner block, so its edits are
        // saved and it is gone before the file is read back.
        TempDir dir;
        WriteDocx(dir.file("a.docx"), "<w:p><w:r><w:t>" + c.text + "</w:t></w:r></w:p>");
        {
            Application app;
            Document& doc = app.Open(dir.file("a.docx"));
            // An empty find is the fourth case: from the end of "ab c", backspace removes "c" and
            // leaves a trailing blank.
            if (c.find.empty()) {
                app.GetSelection().EndStory();
                app.GetSelection().TypeBackSpace();
            } else {
                ASSERT_TRUE(app.GetSelection().Find(c.find)) << c.name;
                app.GetSelection().TypeText("v");
            }
            doc.Save();
        }
        EXPECT_EQ(ReadContent(dir.file("a.docx")).Texts(), Strings{c.shown}) << c.name;
        // Texts() shows the blanks as this engine's reader sees them; the raw document.xml is
        // parsed as well, and every w:t that begins or ends with a space must carry
        // xml:space="preserve".
        pugi::xml_document xml;
        ASSERT_TRUE(
            xml.load_string(Package::Read(dir.file("a.docx")).Get("word/document.xml").c_str()));
        for (pugi::xpath_node t : xml.select_nodes("//w:t")) {
            const std::string text = t.node().text().get();
            if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
                EXPECT_STREQ(t.node().attribute("xml:space").value(), "preserve")
                    << c.name << ": \"" << text << "\"";
            }
        }
    }
}

// Each of \v, \n, \r and the pair \r\n becomes one line break, read back as "\n", and typing
// nothing leaves the empty paragraph. Then Find selects "bc" in "abcd", TypeParagraph replaces it
// with a paragraph break ("a" | "d"), X is typed at the new paragraph's start, and the page break
// reads back as "\f".
TEST(SelectionTest, TypingCharactersAndBreaks) {
    struct Case {
        const char* name;
        std::string typed;
        Strings texts;
    };
    const std::vector<Case> cases = {
        {"character 11 is a line break", "a\vb", {"a\nb"}},
        {"so is a line feed or carriage return", "a\r\nb\nc\rd", {"a\nb\nc\nd"}},
        {"a tab outside a table is a tab", "a\tb", {"a\tb"}},
        {"nothing", "", {""}},
    };
    for (const Case& c : cases) {
        Doc doc(P());
        doc.sel().TypeText(c.typed);
        EXPECT_EQ(doc.Texts(), c.texts) << c.name;
    }
    Doc doc(P("abcd"));
    doc.sel().MoveDown(0);
    ASSERT_TRUE(doc.sel().Find("bc"));
    doc.sel().TypeParagraph();
    doc.sel().TypeText("X");
    doc.sel().InsertPageBreak();
    EXPECT_EQ(doc.Texts(), (Strings{"a", "X\fd"}));
}

namespace {

// A paragraph's direction as written: "rtl" when it is laid out right to left, else "ltr", then
// its runs, adjacent runs of one kind together, right-to-left text as "R[...]", other as
// "L[...]".
std::string Directions(const ParagraphContent& p) {
    std::string out = p.rightToLeft ? "rtl" : "ltr";
    bool open = false;
    bool last = false;
    for (const RunContent& r : p.runs) {
        // A bracket opens at the first run and wherever the direction flips, closing the one
        // before it; neighbouring runs of one direction share a bracket.
        if (!open || r.rightToLeft != last)
            out += std::string(open ? "]" : "") + (r.rightToLeft ? " R[" : " L[");
        out += r.text;
        open = true;
        last = r.rightToLeft;
    }
    return out + (open ? "]" : "");
}

const std::string kArabicAddress = // شقة 4B، 27 شارع النيل
    "\xD8\xB4\xD9\x82\xD8\xA9 4B\xD8\x8C 27 \xD8\xB4\xD8\xA7\xD8\xB1\xD8\xB9 "
    "\xD8\xA7\xD9\x84\xD9\x86\xD9\x8A\xD9\x84";
const std::string kShaqa = "\xD8\xB4\xD9\x82\xD8\xA9"; // شقة
// شارع النيل
const std::string kNile =
    "\xD8\xB4\xD8\xA7\xD8\xB1\xD8\xB9 \xD8\xA7\xD9\x84\xD9\x86\xD9\x8A\xD9\x84";
const std::string kCairo = "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9"; // القاهرة
// רחוב הרצל
const std::string kHerzl = "\xD7\xA8\xD7\x97\xD7\x95\xD7\x91 \xD7\x94\xD7\xA8\xD7\xA6\xD7\x9C";
const std::string kDira = "\xD7\x93\xD7\x99\xD7\xA8\xD7\x94"; // דירה

} // namespace

// Each case replaces {x} with the typed text and compares the paragraph's written direction and
// runs. Spaces next to a right-to-left word stay in its R run, digits and Latin between such words
// get L runs. Only the first letter decides the paragraph: leading digits leave it to the first
// Arabic word, while Latin first keeps the whole text in one L run, Hebrew included.
TEST(SelectionTest, AParagraphWhoseFirstLetterReadsRightToLeftIsLaidOutSo) {
    // Digits and Latin between right-to-left words are runs of their own, unmarked, so that
    // they keep the order they were typed in; left-to-right text is typed as ever.
    struct Case {
        const char* name;
        std::string typed;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"an Arabic address with a flat number", kArabicAddress,
         "rtl R[" + kShaqa + " ] L[4B\xD8\x8C 27] R[ " + kNile + "]"},
        {"a Hebrew address", kHerzl + " 12, " + kDira + " 3A",
         "rtl R[" + kHerzl + " ] L[12] R[, " + kDira + " ] L[3A]"},
        {"digits before the first letter", "12 " + kNile, "rtl L[12] R[ " + kNile + "]"},
        {"a second line", kShaqa + " 4B\r\n" + kCairo + " 11511",
         "rtl R[" + kShaqa + " ] L[4B] R[\n" + kCairo + " ] L[11511]"},
        {"Latin with numbers", "Flat 4B, 27 Nile Street", "ltr L[Flat 4B, 27 Nile Street]"},
        {"Latin first, Hebrew after", "Client " + kHerzl + " 12",
         "ltr L[Client " + kHerzl + " 12]"},
        {"digits only", "12/03/2024", "ltr L[12/03/2024]"},
    };
    for (const Case& c : cases) {
        Doc doc(P("{x}"));
        ASSERT_TRUE(doc.sel().Find("{x}"));
        doc.sel().TypeText(c.typed);
        EXPECT_EQ(Directions(doc.Saved().sheets[0].blocks[0].paragraph), c.written) << c.name;
    }
}

// TypeParagraph copies the direction of the paragraph it splits from, typing digits and a blank
// changes nothing, and the first Latin letter turns the paragraph left to right. SetRightToLeft
// overrides the letter rule either way: forced right to left, "Flat 4B" becomes an L run before
// the Arabic; forced left to right, the Arabic is written as one L run.
TEST(SelectionTest, AParagraphKeepsOrChangesItsDirectionAsItIsTypedOrSet) {
    Doc doc(P());
    doc.sel().TypeText(kShaqa);
    doc.sel().TypeParagraph(); // the new paragraph is laid out as the one it came from
    EXPECT_TRUE(doc.sel().RightToLeft());
    doc.sel().TypeText("12 "); // no letter: it stays so
    EXPECT_TRUE(doc.sel().RightToLeft());
    doc.sel().TypeText("Nile"); // its first letter now reads left to right
    EXPECT_FALSE(doc.sel().RightToLeft());
    doc.sel().TypeParagraph();
    doc.sel().TypeText("Flat 4B " + kCairo);
    doc.sel().SetRightToLeft(true); // set, whatever its first letter
    doc.sel().TypeParagraph();
    doc.sel().TypeText(kCairo);
    doc.sel().SetRightToLeft(false);
    const DocumentContent c = doc.Saved();
    Strings written;
    for (const BlockContent& b : c.sheets[0].blocks)
        written.push_back(Directions(b.paragraph));
    EXPECT_EQ(written, (Strings{"rtl R[" + kShaqa + "]", "ltr L[12 Nile]",
                                "rtl L[Flat 4B] R[ " + kCairo + "]", "ltr L[" + kCairo + "]"}));
}

// Tabs typed in a table move cell by cell in row order, a to d over two rows. A tab in the last
// cell throws Error, and what was typed before stays.
TEST(SelectionTest, ATabMovesToTheNextTableCell) {
    Doc doc(Table(2, 2));
    doc.sel().TypeText("a\tb\tc");
    doc.sel().TypeText("\td");
    EXPECT_THROW(doc.sel().TypeText("\t"), Error); // no cell after the last one
    EXPECT_EQ(doc.Texts(), (Strings{"a", "b", "c", "d"}));
}

// Each case moves from the document start. MoveDown returns how many lines it actually moved, so
// 50 stops after 5 at "below", and InTable reports whether the line reached is a table row.
TEST(SelectionTest, LinesAreBodyParagraphsAndTableRows) {
    // Lines: 0 "top", 1 "second\nstill second", 2-4 table rows, 5 "below".
    const std::string body = P("top") + P("second") + Table(3, 3) + P("below");
    struct Case {
        const char* name;
        int down;
        int moved;
        bool inTable;
    };
    const std::vector<Case> cases = {
        {"into the next paragraph", 1, 1, false},
        {"into the table's first row", 2, 2, true},
        {"to the last row", 4, 4, true},
        {"below the table", 5, 5, false},
        {"past the end stops at the last line", 50, 5, false},
        {"no move", 0, 0, false},
    };
    for (const Case& c : cases) {
        Doc doc(body);
        EXPECT_EQ(doc.sel().MoveDown(c.down), c.moved) << c.name;
        EXPECT_EQ(doc.sel().InTable(), c.inTable) << c.name;
    }
    // A row keeps the column; the start of the row is its first cell.
    Doc doc(body);
    doc.sel().MoveDown(2);
    doc.sel().TypeText("r1c1");
    EXPECT_EQ(doc.sel().MoveRightCells(2), 2);
    doc.sel().TypeText("r1c3");
    doc.sel().MoveDown(1);
    doc.sel().TypeText("r2c3");
    doc.sel().HomeRow();
    doc.sel().TypeText("r2c1");
    EXPECT_EQ(doc.sel().MoveDown(-3), 3); // up to the top line
    doc.sel().TypeText("top:");
    EXPECT_EQ(doc.Texts(), (Strings{"top:top", "second", "r1c1", "", "r1c3", "r2c1", "", "r2c3", "",
                                    "", "", "below"}));
}

TEST(SelectionTest, CellMovesRunOnThroughRowsAndStopAtTheEnd) {
    Doc doc(P("before") + Table(2, 2));
    // The selection starts in "before", outside any table, so a cell move throws; HomeRow there
    // only goes to the paragraph's start.
    EXPECT_THROW(doc.sel().MoveRightCells(1), Error);
    doc.sel().HomeRow(); // outside a table: the start of the paragraph
    doc.sel().MoveDown(1);
    // From row 1's first cell, two cells right runs on into row 2's first cell; asking five more
    // then reaches only the last cell, so 1 is returned.
    EXPECT_EQ(doc.sel().MoveRightCells(2), 2); // wraps into the second row
    doc.sel().TypeText("third");
    EXPECT_EQ(doc.sel().MoveRightCells(5), 1);
    doc.sel().TypeText("last");
    // The thrown Error carries ErrorCode::NotInTable; reaching ADD_FAILURE means no exception
    // came.
    try {
        Doc outside(P("x"));
        outside.sel().MoveRightCells(1);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::NotInTable);
    }
    EXPECT_EQ(doc.Texts(), (Strings{"before", "", "", "third", "last"}));
}

// Each case moves down c.down lines, to the story's end when toEnd is set, and backspaces once. At
// a paragraph's start the paragraph joins the one before and an empty one simply goes, but nothing
// happens after a table or at the document's start; a w:br counts as a character to delete.
TEST(SelectionTest, BackspaceDeletesJoinsAndStopsAtTables) {
    struct Case {
        const char* name;
        std::string body;
        int down;
        bool toEnd;
        Strings texts;
    };
    const std::vector<Case> cases = {
        {"the character before", P("abc"), 0, true, {"ab"}},
        {"at the start joins to the paragraph before", P("ab") + P("cd"), 1, false, {"abcd"}},
        {"an empty paragraph goes", P("ab") + P(), 1, false, {"ab"}},
        {"nothing after a table", Table(1, 1, "t") + P("x"), 1, false, {"t", "x"}},
        {"nothing at the start of the document", P("ab"), 0, false, {"ab"}},
        {"a break element", "<w:p><w:r><w:t>a</w:t><w:br/></w:r></w:p>", 0, true, {"a"}},
    };
    for (const Case& c : cases) {
        Doc doc(c.body);
        doc.sel().MoveDown(c.down);
        if (c.toEnd)
            doc.sel().EndStory();
        doc.sel().TypeBackSpace();
        EXPECT_EQ(doc.Texts(), c.texts) << c.name;
    }
    // With a selection, backspace deletes just the selected text: "cd" out of "abcdef" leaves
    // "abef".
    Doc doc(P("abcdef"));
    ASSERT_TRUE(doc.sel().Find("cd"));
    doc.sel().TypeBackSpace();
    EXPECT_EQ(doc.Texts(), Strings{"abef"});
}

// Four pages: "one" and "two" end at the page break inside the second paragraph, the paragraph
// carrying w:sectPr ends page 2, "four" fills page 3 and pageBreakBefore opens page 4 at "five".
// GoToPage puts the selection at a page's start, so "2:" lands right after the break inside "two",
// and a page past the last goes to the last.
TEST(SelectionTest, PagesFollowTheExplicitBreaks) {
    Doc doc(P("one") +
            "<w:p><w:r><w:t>two</w:t><w:br w:type=\"page\"/><w:t>three</w:t></w:r></w:p>" +
            "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>end of section</w:t></w:r></w:p>" +
            P("four") + P({"five"}, "<w:pageBreakBefore/>"));
    EXPECT_EQ(doc.sel().PageCount(), 4);
    doc.sel().GoToPage(2);
    doc.sel().TypeText("2:");
    doc.sel().GoToPage(3);
    doc.sel().TypeText("3:");
    doc.sel().GoToPage(9); // beyond the last: the last page
    doc.sel().TypeText("4:");
    EXPECT_EQ(doc.Texts(), (Strings{"one", "two\f2:three", "end of section", "3:four", "4:five"}));
}

TEST(SelectionTest, ASymbolIsOneCharacterToTypeReadAndDelete) {
    // A symbol of another font reads as the object character.
    Doc doc(P("ab") + "<w:p><w:r><w:sym w:font=\"Symbol\" w:char=\"F0B7\"/></w:r></w:p>");
    ASSERT_TRUE(doc.sel().Find("b"));
    // The selected "b" is replaced by two symbols, then "c" follows them.
    doc.sel().InsertSymbol("Wingdings", 0xF0FE);
    doc.sel().InsertSymbol("Wingdings", 0xF0A8);
    doc.sel().TypeText("c");
    EXPECT_EQ(doc.Texts(), (Strings{"a" + kTicked + kEmpty + "c", "\xEF\xBF\xBC"}));
    // Each symbol is one character for backspace: two presses remove "c" and the second symbol,
    // two more the first symbol and "a"; the second paragraph's symbol is never touched.
    doc.sel().TypeBackSpace();
    doc.sel().TypeBackSpace();
    EXPECT_EQ(doc.Texts(), (Strings{"a" + kTicked, "\xEF\xBF\xBC"}));
    doc.sel().TypeBackSpace();
    doc.sel().TypeBackSpace();
    EXPECT_EQ(doc.Texts(), (Strings{"", "\xEF\xBF\xBC"}));
}

// The first row has an exact height of 400 and its cell a width of 2000, both in twentieths of a
// point, and its empty paragraph mark sets size 16 in half-points, which FontSize reports before
// anything is typed; after SetFontSize(12) and typing, it reports 12.
TEST(SelectionTest, ACellTellsItsSizeAndTypingTakesTheSizeSet) {
    Doc doc("<w:tbl><w:tr><w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>"
            "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>"
            "<w:p><w:pPr><w:rPr><w:sz w:val=\"16\"/></w:rPr></w:pPr></w:p></w:tc></w:tr>"
            "<w:tr><w:trPr><w:trHeight w:val=\"400\"/></w:trPr><w:tc><w:p/></w:tc></w:tr>"
            "</w:tbl>" +
            P("after"));
    EXPECT_EQ(doc.sel().Cell().width, 2000);
    EXPECT_EQ(doc.sel().Cell().height, 400);
    EXPECT_EQ(doc.sel().FontSize(), 16);
    doc.sel().SetFontSize(12);
    doc.sel().TypeText("small");
    EXPECT_EQ(doc.sel().FontSize(), 12); // the typed run's own size
    doc.sel().MoveDown(1);
    EXPECT_EQ(doc.sel().Cell().height, 0); // at least 400, not exactly
    EXPECT_EQ(doc.sel().FontSize(), 20);   // nothing sets one
    doc.sel().MoveDown(1);
    EXPECT_EQ(doc.sel().Cell().width, 0); // outside the table
    EXPECT_EQ(doc.Texts(), (Strings{"small", "", "after"}));
}
