// The export's wrapper over the document engine: values, replacements, cursor work and the
// one-report-per-object failure handling.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>

#include "Application.h"
#include "Document.h"
#include "DocxError.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "Package.h"
#include "PageSpace.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "Text.h"
#include "TextFit.h"
#include "clsMSWord.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// How the reader shows the two tick boxes of Wingdings.
const std::string kTick = "\xE2\x98\x91";  // U+2611
const std::string kEmpty = "\xE2\x98\x90"; // U+2610

// Writes the given body into a temporary sheet and opens it in a clsMSWord. The tests then drive
// the word object and look at the messages it left in services.
struct Fixture {
    explicit Fixture(const std::string& body) {
        WriteDocx(path, body);
        word.OpenDocument(path);
    }
    // Saves and quits before reading, so the content checked is what reached the file on disk, not
    // what the object still holds.
    docx::DocumentContent Close() {
        word.SaveAndClose();
        word.Quit();
        return docx::ReadContent(path);
    }
    // Closes the sheet on the way, so it can be called only once per fixture, and only where the
    // first block of the first sheet is a paragraph.
    docx::ParagraphContent FirstParagraph() { return Close().sheets[0].blocks[0].paragraph; }

    RecordingServices services;
    TempDir dir;
    // Initialised from dir, so dir must stay declared above path: members are built in the order
    // they are declared.
    std::string path = dir.file("sheet.docx");
    clsMSWord word;
};

} // namespace

// Each case opens a fresh one-paragraph sheet and types one value with SetText, whose second to
// fourth arguments are the case's tick, money and blank flags; bold stays off. A value that comes
// out blank is shown as a single space, never as nothing. Money rounds half away from zero, so
// -1234.565 becomes -1,234.57. It rounds straight to pence once, so 1.00495 gives 1.00, where
// rounding first to 1.005 would give 1.01.
TEST(clsMSWordTest, SetTextTurnsValuesIntoWhatThePageShows) {
    struct Case {
        const char* name;
        std::string text;
        bool tick, money, blank;
        std::string shown;
        bool wingdings;
    };
    // Blank-if-zero matches only some spellings of zero. "00:00", "0" and "0.00" are blanked,
    // while "0:00" and "000" are kept as typed.
    const std::vector<Case> cases = {
        {"tick True", "True", true, false, true, kTick, true},
        {"tick False", "False", true, false, true, kEmpty, true},
        {"tick of another text", "Yes", true, false, true, "Yes", true},
        {"empty money, blank if zero", "", false, true, true, " ", false},
        {"blank money, blank if zero", "   ", false, true, true, " ", false},
        {"money", "12", false, true, false, "12.00", false},
        {"zero money", "0", false, true, false, "0.00", false},
        {"grouped money", "1234.5", false, true, false, "1,234.50", false},
        {"negative money rounds half away", "-1234.565", false, true, false, "-1,234.57", false},
        {"money with separators", " 1,000 ", false, true, false, "1,000.00", false},
        {"money rounds to pence once", "1.00495", false, true, false, "1.00", false},
        {"money rounds to pence once, far places", "-2.0049999", false, true, false, "-2.00",
         false},
        {"zero time blank", "00:00", false, false, true, " ", false},
        {"0:00 is not zero", "0:00", false, false, true, "0:00", false},
        {"000 is not zero", "000", false, false, true, "000", false},
        {"0.00 blank", "0.00", false, false, true, " ", false},
        {"0 blank", "0", false, false, true, " ", false},
        {"0 kept without the flag", "0", false, false, false, "0", false},
        {"paragraphs become line breaks, tabs spaces", "one\r\ntwo\tthree", false, false, true,
         "one\ntwo three", false},
    };
    for (const Case& c : cases) {
        Fixture f(P());
        f.word.SetText(c.text, c.tick, c.money, c.blank, false);
        const docx::ParagraphContent p = f.FirstParagraph();
        EXPECT_EQ(p.text, c.shown) << c.name;
        // An ASSERT here stops the whole test, not just this case, because the check on runs[0]
        // below would otherwise read past an empty vector.
        ASSERT_FALSE(p.runs.empty()) << c.name;
        EXPECT_EQ(p.runs[0].font == "Wingdings", c.wingdings) << c.name;
        EXPECT_TRUE(f.services.messages.empty()) << c.name;
    }
}

// The tags are filled as ticks through DoReplace, whose third to fifth arguments are tick, money
// and blank. Text is then typed at the cursor after the second tick and taken off again.
TEST(clsMSWordTest, TicksAreSymbolCharactersTakenWholeByBackspace) {
    Fixture f(P("{a} {b}"));
    f.word.DoReplace("{a}", "True", true, false, true);
    f.word.DoReplace("{b}", "False", true, false, true);
    f.word.SetText("x", false, false, true, false);
    f.word.TypeBackSpace();
    // The first backspace removes the typed "x", the second the empty box as one character. Typing
    // False as a tick then puts the empty box back, so the page still reads tick, space, empty
    // box.
    f.word.TypeBackSpace(); // the empty box, whole
    f.word.SetText("False", true, false, true, false);
    f.word.SaveAndClose();
    const std::string xml = docx::Package::Read(f.path).Get("word/document.xml");
    // The ticks must be stored as Wingdings symbol elements with their character codes. The two
    // byte sequences checked below must not appear as plain text in the XML.
    EXPECT_NE(xml.find("<w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<w:sym w:font=\"Wingdings\" w:char=\"F0A8\"/>"), std::string::npos);
    EXPECT_EQ(xml.find("\xC3\xBE"), std::string::npos);
    EXPECT_EQ(xml.find("\xC2\xA8"), std::string::npos);
    EXPECT_EQ(docx::ReadContent(f.path).Texts(), Strings{kTick + " " + kEmpty});
    EXPECT_TRUE(f.services.messages.empty());

    // A tick is no amount of money: reported, nothing typed.
    Fixture money(P("{m}"));
    // Tick and money together: "True" is no number, so SetText fails inside DoReplace, one report
    // is made, and the tag is left untouched.
    money.word.DoReplace("{m}", "True", true, true, true);
    EXPECT_EQ(money.FirstParagraph().text, "{m}");
    ASSERT_EQ(money.services.messages.size(), 1u);
    EXPECT_NE(money.services.messages[0].message.find("Subroutine: SetText"), std::string::npos);
}

TEST(clsMSWordTest, OpeningASecondDocumentClosesTheFirstUnsavedAndSaysSo) {
    RecordingServices services;
    TempDir dir;
    WriteDocx(dir.file("a.docx"), P("{x}"));
    WriteDocx(dir.file("b.docx"), P("{x}"));
    clsMSWord word;
    word.OpenDocument(dir.file("a.docx"));
    word.DoReplace("{x}", "typed into a", false, false, true);
    // Opening b while a is still open closes a without saving it. This is the one reported
    // failure, error 1016 from OpenDocument.
    word.OpenDocument(dir.file("b.docx")); // a was never saved and closed
    word.DoReplace("{x}", "typed into b", false, false, true);
    word.SaveAndClose();
    // With nothing open this fails too, but no second message appears, because the object has
    // already shown its one report.
    word.DoReplace("{x}", "nothing open", false, false, true);
    word.Quit();
    EXPECT_EQ(docx::ReadContent(dir.file("a.docx")).Texts(), Strings{"{x}"});
    EXPECT_EQ(docx::ReadContent(dir.file("b.docx")).Texts(), Strings{"typed into b"});
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& m = services.messages[0].message;
    EXPECT_NE(m.find("Error Number: 1016\n"), std::string::npos);
    EXPECT_NE(m.find("a.docx was still open"), std::string::npos);
    EXPECT_NE(m.find("Subroutine: OpenDocument"), std::string::npos);
    EXPECT_TRUE(word.ErrorShown());
}

TEST(clsMSWordTest, AfterAFailedSaveTheNextSheetIsFilledNotTheOldOne) {
    RecordingServices services;
    TempDir dir;
    WriteDocx(dir.file("1.docx"), P("{x}"));
    WriteDocx(dir.file("2.docx"), P("{x}"));
    clsMSWord word;
    word.OpenDocument(dir.file("1.docx"));
    word.DoReplace("{x}", "one", false, false, true);
    std::filesystem::remove(dir.file("1.docx"));
    // A folder now stands where the file was, so writing the sheet back fails. The next
    // OpenDocument must start cleanly on 2.docx rather than keep the old sheet.
    std::filesystem::create_directory(dir.file("1.docx")); // the save cannot replace a folder
    word.SaveAndClose();
    word.OpenDocument(dir.file("2.docx"));
    word.DoReplace("{x}", "two", false, false, true);
    word.SaveAndClose();
    word.Quit();
    EXPECT_EQ(docx::ReadContent(dir.file("2.docx")).Texts(), Strings{"two"});
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].message.find("Subroutine: SaveAndClose"), std::string::npos);
}

TEST(clsMSWordTest, SetTextBoldAppliesToTheValueOnly) {
    Fixture f(P());
    // The last argument makes only this value bold. The plain text typed after it lands in a
    // second, non-bold run.
    f.word.SetText("bold", false, false, true, true);
    f.word.SetText(" plain", false, false, true, false);
    const docx::ParagraphContent p = f.FirstParagraph();
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_TRUE(p.runs[0].bold);
    EXPECT_FALSE(p.runs[1].bold);
}

TEST(clsMSWordTest, DoReplaceFillsTheFirstTagWithItsFormatting) {
    struct Case {
        const char* name;
        std::string body;
        std::string tag, text;
        bool money;
        std::string shown;
    };
    // The fifth DoReplace argument is blank-if-zero, always on here. So an empty value leaves a
    // single space in place of the tag, and only the first occurrence is filled.
    const std::vector<Case> cases = {
        {"empty text leaves a space", P("[{x}]"), "{x}", "", false, "[ ]"},
        {"only the first of two", P("{x} and {x}"), "{x}", "v", false, "v and {x}"},
        {"absent tag changes nothing", P("none"), "{x}", "v", false, "none"},
        {"without regard to case", P("{SurName}"), "{surname}", "Smith", false, "Smith"},
        {"across runs", P({"{sur", "name}"}), "{surname}", "Smith", false, "Smith"},
        {"line breaks", P("{x}"), "{x}", "a\r\nb", false, "a\nb"},
        {"empty money blank", P("{x}"), "{x}", "", true, " "},
    };
    for (const Case& c : cases) {
        Fixture f(c.body);
        f.word.DoReplace(c.tag, c.text, false, c.money, true);
        EXPECT_EQ(f.FirstParagraph().text, c.shown) << c.name;
    }
    // A replacement takes the formatting of the run that held its tag. {b} sits in a bold run and
    // {n} in a plain one, so B comes out bold and N plain.
    Fixture bold(
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>{b}</w:t></w:r><w:r><w:t> {n}</w:t></w:r></w:p>");
    bold.word.DoReplace("{b}", "B", false, false, true);
    bold.word.DoReplace("{n}", "N", false, false, true);
    const docx::ParagraphContent p = bold.FirstParagraph();
    EXPECT_EQ(p.text, "B N");
    EXPECT_TRUE(p.runs[0].bold);
    EXPECT_FALSE(p.runs.back().bold);
}

TEST(clsMSWordTest, AValueSetSmallerToFitItsBoxHasItsLinesSetAtItsOwnSize) {
    // A box of one line of 9 pt set exactly, a little too narrow for the value at that size:
    // the value is set smaller, and its lines as far apart as the measure took them.
    const std::string value = "Independent social worker";
    // w:sz counts half-points, so 18 is 9 pt. The cell is given the value's width at that size
    // less 5, plus both side margins, which leaves the text area just short of the value.
    const int width = docx::TextWidth(docx::DecodeUtf8(value), 18) - 5 + 2 * docx::kCellSideMargin;
    Fixture f("<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"" + std::to_string(width) +
              "\"/></w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"" +
              std::to_string(docx::RowHeightForLines(1, 18)) +
              "\" w:hRule=\"exact\"/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) +
              "\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:spacing w:line=\"180\" "
              "w:lineRule=\"exact\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr>"
              "<w:t>{box}</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
              P());
    f.word.DoReplace("{box}", value, false, false, true);
    f.Close();
    // The sheet is reopened through the document engine, because the checks need the raw size and
    // spacing attributes rather than the text ReadContent gives.
    docx::Application app;
    docx::Document& doc = app.Open(f.path);
    const pugi::xml_node p = doc.Body().child("w:tbl").child("w:tr").child("w:tc").child("w:p");
    const int size = p.child("w:r").child("w:rPr").child("w:sz").attribute("w:val").as_int();
    // The value is set one half-point smaller, at 8.5 pt, and the exact line spacing follows the
    // new size instead of staying at 180.
    EXPECT_EQ(size, 17);
    const pugi::xml_node spacing = p.child("w:pPr").child("w:spacing");
    EXPECT_EQ(spacing.attribute("w:line").as_int(), docx::LineHeight(size));
    EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact");
    EXPECT_EQ(docx::LinePitchOf(doc, p), docx::LineHeight(size));
}

TEST(clsMSWordTest, ABoxTypedIntoGrowsWhereItPrintsTallerRatherThanCutItsLines) {
    // A row of two boxes of one line of 9 pt, each value a little too wide: each is fitted to
    // its box, and the row keeps its height at the least, so that a printing machine whose face
    // sets the text taller grows it rather than cut its last line off.
    const std::string value = "Independent social worker";
    // Each of the two cells is made 5 narrower than the value at 9 pt, the same as in the
    // single-box test above.
    const int width = docx::TextWidth(docx::DecodeUtf8(value), 18) - 5 + 2 * docx::kCellSideMargin;
    const int height = docx::RowHeightForLines(1, 18);
    std::string cells;
    for (const char* tag : {"{a}", "{b}"})
        cells += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) +
                 "\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr><w:t>" +
                 tag + "</w:t></w:r></w:p></w:tc>";
    Fixture f("<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"" + std::to_string(width) +
              "\"/><w:gridCol w:w=\"" + std::to_string(width) +
              "\"/></w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"" + std::to_string(height) +
              "\" w:hRule=\"exact\"/></w:trPr>" + cells + "</w:tr></w:tbl>" + P());
    f.word.DoReplace("{a}", value, false, false, true);
    f.word.DoReplace("{b}", value, false, false, true);
    f.Close();
    docx::Application app;
    docx::Document& doc = app.Open(f.path);
    const pugi::xml_node row = doc.Body().child("w:tbl").child("w:tr");
    const pugi::xml_node rowHeight = row.child("w:trPr").child("w:trHeight");
    // The height value is unchanged, but the rule changes from exact to atLeast, so the row can
    // grow and never clip.
    EXPECT_EQ(rowHeight.attribute("w:val").as_int(), height);
    EXPECT_STREQ(rowHeight.attribute("w:hRule").value(), "atLeast");
    for (const pugi::xml_node cell : row.children("w:tc")) // both fitted, the second too
        EXPECT_EQ(
            cell.child("w:p").child("w:r").child("w:rPr").child("w:sz").attribute("w:val").as_int(),
            17);
}

TEST(clsMSWordTest, AValueWhoseMarksReachPastTheLineHasItsLinesSetAsFarApartAsItNeeds) {
    // Values whose ink reaches past Tahoma's letters, in a box of three lines and in a paragraph
    // that grows with its text, each set exactly at 9 pt's pitch: the paragraph takes the height
    // the measure gave the value's lines; an ordinary value leaves the pitch as it is.
    const std::string below = "q\xCC\xA3\xCC\xB0 Z\xCC\xA7\xCC\xA8 g\xCC\xA3\xCC\xA4";
    // Accents stacked over capitals, under a line of accents stacked below: set apart.
    const std::string stacked = below + "\r\nA\xCC\x88\xCC\x81 O\xCC\x82\xCC\x81\xCC\x88";
    const int rowHeight = docx::RowHeightForLines(3, 18);
    // The asserts below check the premises first. The fit keeps 9 pt, yet needs a taller line than
    // a plain 9 pt line, and the lower line alone is also taller than plain.
    const docx::CellFit fit =
        docx::FitCellText(stacked, 4000 - 2 * docx::kCellSideMargin, rowHeight, 18, 12);
    ASSERT_EQ(fit.halfPoints, 18);
    ASSERT_GT(fit.lineHeight, docx::LineHeight(18));
    const int alone = docx::LineHeight(docx::DecodeUtf8(below), 18);
    ASSERT_GT(alone, docx::LineHeight(18));
    const std::string exact9 = "<w:pPr><w:spacing w:line=\"180\" w:lineRule=\"exact\"/></w:pPr>"
                               "<w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr><w:t>{v}</w:t></w:r>";
    const std::string box = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid>"
                            "<w:tr><w:trPr><w:trHeight w:val=\"" +
                            std::to_string(rowHeight) +
                            "\" w:hRule=\"exact\"/></w:trPr><w:tc><w:tcPr><w:tcW w:w=\"4000\" "
                            "w:type=\"dxa\"/></w:tcPr><w:p>" +
                            exact9 + "</w:p></w:tc></w:tr></w:tbl>" + P();
    const std::string paragraph = "<w:p>" + exact9 + "</w:p>";
    struct Case {
        const char* name;
        std::string body, value;
        int line;
    };
    // A value in a box expects the pitch the fit chose, while a value in a free paragraph expects
    // the pitch of its own line. "Leeds" leaves the exact 180 as it was in both places.
    const Case cases[] = {
        {"in a box", box, stacked, fit.lineHeight},
        {"in a paragraph", paragraph, below, alone},
        {"ordinary, in a box", box, "Leeds", 180},
        {"ordinary, in a paragraph", paragraph, "Leeds", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.body);
        f.word.DoReplace("{v}", c.value, false, false, true);
        f.Close();
        docx::Application app;
        docx::Document& doc = app.Open(f.path);
        pugi::xml_node p = doc.Body().child("w:p");
        // The box body ends with a paragraph after the table, so Body().child("w:p") would find
        // that one. The cell's paragraph is taken whenever a table is present.
        if (pugi::xml_node tbl = doc.Body().child("w:tbl"))
            p = tbl.child("w:tr").child("w:tc").child("w:p");
        EXPECT_EQ(p.child("w:pPr").child("w:spacing").attribute("w:line").as_int(), c.line);
        EXPECT_EQ(docx::LinePitchOf(doc, p), c.line);
    }
}

TEST(clsMSWordTest, ATypedValueIsNeverTakenForATag) {
    Fixture f(P("{a}") + P("{b}") + P("{b}"));
    // The typed "see {b}" is skipped by the next DoReplace, so the first {b} filled is the one in
    // the second paragraph.
    f.word.DoReplace("{a}", "see {b}", false, false, true);
    f.word.DoReplace("{b}", "1", false, false, true);
    f.word.SaveAndClose();
    // Nor after the sheet is opened again, as table pages do with their first sheet.
    f.word.OpenDocument(f.path);
    // After the reopen, the typed text is still not taken for a tag, and only the third
    // paragraph's {b} is left to fill.
    f.word.DoReplace("{b}", "2", false, false, true);
    EXPECT_EQ(f.Close().Texts(), (Strings{"see {b}", "1", "2"}));
}

TEST(clsMSWordTest, TableCellsAreReachedByCursorMoves) {
    Fixture f(P("title") + Table(3, 3) + P("after"));
    // MoveCursorDown(1) steps from the title into the first cell, and MoveCursorRight(1) moves one
    // cell along the row.
    f.word.MoveCursorDown(1);
    f.word.SetText("a1", false, false, true, false);
    f.word.MoveCursorRight(1);
    f.word.SetText("a2", false, false, true, false);
    f.word.MoveSursorToNextLine();
    f.word.SetText("b1", false, false, true, false);
    f.word.NextColumn();
    f.word.SetText("b2", false, false, true, false);
    // Two cells on from b2 pass over b3, which stays empty, and wrap round to c1. MoveColumns(0)
    // then leaves the cursor where it is.
    f.word.MoveColumns(2);
    f.word.SetText("c1", false, false, true, false);
    f.word.MoveColumns(0);
    f.word.MoveSursorToNextLine();
    f.word.MoveSursorToNextLine(); // below the table: the start of the paragraph
    f.word.SetText(">", false, false, true, false);
    // The nine cells read row by row between the title and "after". Empty strings stand for the
    // cells never typed into, and the ">" lands in front of "after".
    EXPECT_EQ(f.Close().Texts(),
              (Strings{"title", "a1", "a2", "", "b1", "b2", "", "c1", "", "", ">after"}));
    EXPECT_TRUE(f.services.messages.empty());
}

TEST(clsMSWordTest, LinesBreaksAndBackspace) {
    Fixture f(P("x"));
    f.word.MoveCursorDown(0);
    // NextLine splits the paragraph at the cursor, which leaves an empty paragraph above and the
    // cursor at the start of "x".
    f.word.NextLine();
    f.word.SetText("1", false, false, false, false);
    f.word.NextColumn(); // outside a table: a tab
    f.word.SetText("2", false, false, false, false);
    f.word.PageBreak();
    f.word.SetText("3", false, false, false, false);
    // The backspace removes only the "3" typed after the page break, so the page break and "x"
    // remain as \f and x.
    f.word.TypeBackSpace();
    EXPECT_EQ(f.Close().Texts(), (Strings{"", "1\t2\fx"}));
}

TEST(clsMSWordTest, AFailureIsReportedOncePerObjectAndTheWorkGoesOn) {
    RecordingServices services;
    TempDir dir;
    WriteDocx(dir.file("ok.docx"), P("{money} {next}"));
    {
        clsMSWord word;
        // The file does not exist, so opening fails with error 1001. Every later call on this
        // object fails as well, without a further message.
        word.OpenDocument(dir.file("missing.docx"));
        word.DoReplace("{x}", "y", false, false, true); // no document: fails again, silently
        word.SaveAndClose();
        word.Quit();
        EXPECT_TRUE(word.ErrorShown());
    }
    ASSERT_EQ(services.messages.size(), 1u);
    const RecordedMessage& m = services.messages[0];
    // The report has a fixed title, an OK button and no icon. It opens with the fixed sentence and
    // never names Word.
    EXPECT_EQ(m.title, "Document Export Error");
    EXPECT_EQ(m.buttons, mbOK);
    EXPECT_EQ(m.icon, 0);
    EXPECT_EQ(m.message.find("An error has occured during the document export."), 0u);
    EXPECT_NE(m.message.find("stating the following details:\n\nError Number: 1001\n"
                             "Error Description: "),
              std::string::npos);
    EXPECT_NE(m.message.find("\nSubroutine: OpenDocument"), std::string::npos);
    EXPECT_EQ(m.message.find("Word"), std::string::npos);

    // A money value that is no number: reported from SetText, the tag stays, DoReplace and
    // the rest carry on.
    {
        clsMSWord word;
        word.OpenDocument(dir.file("ok.docx"));
        // "12abc" is no number, so this object's one report comes from SetText. The {money} tag
        // stays, and the {next} replacement after it still goes through.
        word.DoReplace("{money}", "12abc", false, true, true);
        word.DoReplace("{next}", "done", false, false, true);
        word.DoReplace("{money}", "bad", false, true, true); // a second failure: no report
        word.SaveAndClose();
        word.Quit();
    }
    // The second object makes its own report, so the count is per object, not per run.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_NE(services.messages[1].message.find("Subroutine: SetText"), std::string::npos);
    EXPECT_EQ(docx::ReadContent(dir.file("ok.docx")).Texts(), Strings{"{money} done"});
}

TEST(clsMSWordTest, UntrappedOperationsPassTheirFailureOn) {
    RecordingServices services;
    TempDir dir;
    WriteDocx(dir.file("a.docx"), P("no table"));
    clsMSWord word;
    // These calls have no error trap, so the docx::Error reaches the caller and no message is
    // shown.
    EXPECT_THROW(word.NextLine(), docx::Error); // nothing open
    word.OpenDocument(dir.file("a.docx"));
    // Outside a table, moving one cell right throws, while moving to the start of the row does
    // not.
    EXPECT_THROW(word.MoveCursorRight(1), docx::Error);
    EXPECT_NO_THROW(word.MoveCursorToStartOfRow());
    EXPECT_EQ(word.VersionNumber(), "1.0");
    EXPECT_EQ(word.VersionString(), "Unknown");
    word.Quit();
    // After Quit, even the version query has nothing to ask and throws.
    EXPECT_THROW(word.VersionString(), docx::Error);
    EXPECT_TRUE(services.messages.empty());
}

TEST(clsMSWordTest, MoneyIsWrittenTheUkWayWhateverTheLocale) {
    // The current C locale is saved so it can be put back. If setlocale gives null, "C" is used
    // instead.
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before ? before : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    std::locale::global(std::locale("de_DE.UTF-8"));
    // The fixture is built after both locales are switched, so opening, typing and reading the
    // sheet back all run under the German settings.
    Fixture f(P());
    f.word.SetText("1234.5", false, true, true, false);
    const std::string shown = f.FirstParagraph().text;
    // Both locales are restored before the check, so a failing EXPECT cannot leave the German
    // locale set for the tests that follow.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(shown, "1,234.50");
}
