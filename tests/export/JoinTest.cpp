// Sheets filled through the wrapper the way the page exporters fill them, then joined into one
// document: every sheet on its own page in order, every placeholder filled, nothing lost.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "DocxReader.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "clsMSWord.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// Runs the wrapper calls the page exporters make, on copies of the test templates. `work` holds
// the filled sheets and `dir` the joined document. `sheets` lists each copied sheet in the order
// it was made, and that order is the order Combine joins them in.
class ExportRun {
public:
    // Copies template `templ` into `work` as "<sheet>.docx", replacing any earlier copy, and
    // records the path. A sheet is therefore joined at the point in the run where it was copied,
    // whether or not it is filled later.
    std::string Copy(const std::string& templ, const std::string& sheet) {
        const std::string path = work.file(sheet + ".docx");
        std::filesystem::copy_file(std::string(QX3_TEST_TEMPLATES_DIR) + "/" + templ + ".docx", path,
                                   std::filesystem::copy_options::overwrite_existing);
        sheets.push_back(path);
        return path;
    }

    void TextPage() {
        clsMSWord word;
        word.OpenDocument(Copy("Example Page", "1(1)"));
        word.DoReplace("{title}", "Mrs", false, false, true);
        // The values carry an ampersand, braces and a "\r\n" break, so the test can check they are
        // written as typed: the braces stay and the break reads back as "\n".
        word.DoReplace("{surname}", "O'Brien & {Sons}", false, false, true);
        word.DoReplace("{address}", "1 High Street\r\nLeeds", false, false, true);
        word.DoReplace("{ref}", "", false, false, true);
        word.DoReplace("{or}", "", false, false, true);
        word.SaveAndClose();
        word.Quit();
    }

    // The table procedure: 5 rows on the first sheet, 8 on each continuation sheet.
    void TablePage(int items) {
        // Numbers the table's sheets "2(1)", "2(2)" and so on; once the loop ends it also tells
        // whether any continuation sheet was made.
        int counter = 1;
        clsMSWord word;
        const std::string first = Copy("Example Table Page", "2(1)");
        word.OpenDocument(first);
        word.MoveCursorDown(3);
        bool firstSheet = true;
        int onSheet = 0;
        for (int i = 1; i <= items; ++i) {
            // The first sheet takes 5 rows and each continuation 8, and a new sheet is only opened
            // when the next item needs one. With 15 items, 2(1) holds 1-5, 2(2) holds 6-13 and
            // 2(3) holds 14-15, so counter ends at 3.
            if ((firstSheet && onSheet == 5) || onSheet == 8) {
                // The first sheet's {or} is skipped here because its text depends on whether any
                // continuation follows. It is filled once every row is typed.
                if (!firstSheet)
                    word.DoReplace("{or}", "(" + std::to_string(counter) + ")", false, false, true);
                firstSheet = false;
                ++counter;
                word.SaveAndClose();
                word.OpenDocument(Copy("Example Table Cont", "2(" + std::to_string(counter) + ")"));
                word.MoveCursorDown(1);
                onSheet = 0;
            }
            word.SetText(std::to_string(i), false, false, true, false);
            word.MoveCursorRight(1);
            // "{total}" is typed into each description on purpose. The later replacement of
            // {total} on the first sheet must leave the typed rows alone, and the test expects
            // every row to keep it.
            word.SetText("Item " + std::to_string(i) + " {total}", false, false, true, false);
            word.MoveCursorRight(1);
            word.SetText("01/02/2024", false, false, true, false);
            word.MoveCursorRight(1);
            // The amount is typed with the money flag set. For example, 1200 reads back as
            // "1,200.00".
            word.SetText(std::to_string(i * 100), false, true, true, false);
            word.MoveSursorToNextLine();
            ++onSheet;
        }
        // Fills the {or} of the sheet still open when it is a continuation; with 15 items that is
        // "(3)" on 2(3).
        if (!firstSheet)
            word.DoReplace("{or}", "(" + std::to_string(counter) + ")", false, false, true);
        word.SaveAndClose();
        // The first sheet is reopened for its heading tags once the sheet count is known. {or}
        // becomes "(1)" only when continuations exist, and is blank when all rows fit, as the
        // second test expects.
        word.OpenDocument(first);
        word.DoReplace("{ref}", "REF/1", false, false, true);
        word.DoReplace("{date}", "14/12/2024", false, false, true);
        word.DoReplace("{total}", "1234.5", false, true, true);
        // The first argument is true only for these two, and they read back as a ticked and an
        // unticked box.
        word.DoReplace("{1}", "True", true, false, true);
        word.DoReplace("{2}", "False", true, false, true);
        word.DoReplace("{or}", counter < 2 ? "" : "(1)", false, false, true);
        word.SaveAndClose();
        word.Quit();
    }

    // Copies the first sheet to Claim1.docx and appends every other sheet after it in order.
    // `sheets` must hold at least one path, since front() is read. Both tests assert that the
    // result has exactly one section per file.
    std::string Combine() {
        const std::string output = dir.file("Claim1.docx");
        std::filesystem::copy_file(sheets.front(), output);
        clsMSWord word;
        word.OpenDocument(output);
        for (size_t i = 1; i < sheets.size(); ++i)
            word.InsertFileAtEnd(sheets[i]);
        word.TypeBackSpace();
        word.SaveAndClose();
        word.Quit();
        return output;
    }

    // Its messages are expected to stay empty through every run.
    RecordingServices services;
    TempDir dir;
    TempDir work;
    std::vector<std::string> sheets;
};

// Gives each table row as its cells 0, 1 and 3 joined by "|", leaving out cell 2, the date. Every
// row must have at least four cells. Empty rows come out as "||" and the heading row as
// "No.|Description|Amount".
Strings Cells(const docx::SheetContent& sheet) {
    Strings out;
    for (const docx::BlockContent& b : sheet.blocks)
        if (b.isTable)
            for (const auto& row : b.table.rows)
                out.push_back(row[0].Text() + "|" + row[1].Text() + "|" + row[3].Text());
    return out;
}

} // namespace

TEST(JoinTest, SheetsJoinInOrderOnPagesOfTheirOwn) {
    ExportRun run;
    run.TextPage();
    // One text sheet plus three table sheets (5 + 8 + 2 rows) make the four asserted next.
    run.TablePage(15);
    ASSERT_EQ(run.sheets.size(), 4u);
    const docx::DocumentContent joined = docx::ReadContent(run.Combine());
    EXPECT_TRUE(run.services.messages.empty());

    ASSERT_EQ(joined.sheets.size(), 4u);
    const auto& s = joined.sheets;
    EXPECT_FALSE(s[0].landscape);
    EXPECT_TRUE(s[1].landscape);
    EXPECT_FALSE(s[2].landscape);
    EXPECT_FALSE(s[3].landscape);
    EXPECT_EQ(s[1].marginLeft, 850);
    // Each sheet after the first must begin its own section on a new page.
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_EQ(s[i].startType, "nextPage");

    EXPECT_EQ(s[0].Texts(),
              (Strings{"Example page  ", "", "Title: Mrs", "Surname: O'Brien & {Sons}",
                       "Address:\t1 High Street\nLeeds\n(as held on file)", "Claim reference  "}));
    // Block 3 is the surname line.
    EXPECT_EQ(s[0].blocks[3].paragraph.runs.back().bold, true); // the tag's boldness kept

    const Strings firstSheet = s[1].Texts();
    EXPECT_EQ(firstSheet[0], "Example table page (1)");
    EXPECT_EQ(firstSheet[1], "Reference: REF/1\tDate: 14/12/2024");
    EXPECT_EQ(firstSheet.back(), "Agreed: \xE2\x98\x91 Yes \xE2\x98\x90 No"); // U+2611, U+2610
    // The typed "1234.5" is shown with a thousands comma and two decimals.
    EXPECT_EQ(firstSheet[firstSheet.size() - 2], "Total\t1,234.50");

    Strings rows;
    // Collects the filled rows of every table sheet, dropping blank rows and each sheet's heading,
    // so rows split across sheets must still run 1 to 15 in order.
    for (size_t i = 1; i < s.size(); ++i)
        for (const std::string& r : Cells(s[i]))
            if (r != "||" && r != "No.|Description|Amount")
                rows.push_back(r);
    Strings expected;
    for (int i = 1; i <= 15; ++i) {
        // Gives i × 100 with a thousands comma: 9 gives "900", and 12 gives "1," + "2" + "00" =
        // "1,200". ".00" is then appended.
        const std::string amount =
            i < 10 ? std::to_string(i) + "00" : "1," + std::to_string(i - 10) + "00";
        expected.push_back(std::to_string(i) + "|Item " + std::to_string(i) + " {total}|" + amount +
                           ".00");
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Cells(s[2]).size(), 8u); // the continuation sheet is full
    EXPECT_EQ(s[2].Texts()[0], "Example table continued (2)");
    EXPECT_EQ(s[3].Texts()[0], "Example table continued (3)");

    // Every placeholder filled: what is left in braces was typed as a value.
    for (const std::string& text : joined.Texts())
        for (const std::string& t : Tags(text))
            EXPECT_TRUE(t == "{Sons}" || t == "{total}") << text;
}

TEST(JoinTest, ATableThatFitsMakesOneSheetAndTheJoinOfOneSheetIsThatSheet) {
    ExportRun run;
    // Exactly 5 items fill the first sheet, and the new-sheet check only fires before a sixth, so
    // no continuation is copied.
    run.TablePage(5);
    ASSERT_EQ(run.sheets.size(), 1u);
    const docx::DocumentContent joined = docx::ReadContent(run.Combine());
    ASSERT_EQ(joined.sheets.size(), 1u);
    EXPECT_EQ(joined.sheets[0].Texts()[0], "Example table page  ");
    EXPECT_EQ(Cells(joined.sheets[0]).size(), 6u);
    EXPECT_TRUE(run.services.messages.empty());
}
