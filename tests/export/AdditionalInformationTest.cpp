// The additional information: descriptions measured as they print, each sheet taking the items
// its page has room for and no more, an item kept whole on one sheet when it fits on one, an
// item longer than any sheet spread over as many as it needs, and an item's lines after its
// first set under its text.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>

#include "AdditionalInformation.h"
#include "Application.h"
#include "Document.h"
#include "ExportFixture.h"
#include "ExportRun.h"
#include "ItemsOnSheet.h"
#include "PageSpace.h"
#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// Schedule of time items with these descriptions, in order.
void AddItems(clsQX3Form& claim, const Strings& descriptions) {
    for (const std::string& d : descriptions)
        claim.AddScheduleOfTimeItem()->SetDescription(d);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

Strings Numbers(int from, int to) {
    Strings out;
    for (int i = from; i <= to; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// An item's lines are 9 pt, from the text's tab stop to the right margin: on Claim1 page 6's
// first sheet, which is landscape, and on the portrait sheets.
constexpr int kLandscapeWidth = 16838 - 2 * 850 - 1000;
constexpr int kPortraitWidth = 11906 - 2 * 720 - 1000;

const std::string kChinese = "\xE4\xB8\xAD";   // one character, no face here has it
const std::string kEmoji = "\xF0\x9F\x98\x80"; // printed by the fallback face
// Letters with accents stacked below them: a line of them under another stands about a fifth of
// an em further down than Tahoma's lines do.
const std::string kStacked = "q\xCC\xA3\xCC\xB0 Z\xCC\xA7\xCC\xA8 g\xCC\xA3\xCC\xA4";

} // namespace

TEST(AdditionalInformationTest, ADescriptionPrintsAsTheLinesItTakes) {
    QX3_REQUIRE_TEMPLATE_FACE();
    const std::string list = "Call\r\nLetter\r\nFile review\r\nHearing\r\nNote";
    const struct {
        const char* name;
        std::string text;
        int width;
        Strings lines;
    } cases[] = {
        {"a list of five short lines takes its five lines",
         list,
         kLandscapeWidth,
         {"Call", "Letter", "File review", "Hearing", "Note"}},
        {"a blank line is kept; a lone line feed or return breaks too",
         "one\n\ntwo\rthree",
         kPortraitWidth,
         {"one", "", "two", "three"}},
        {"a tab prints as a space", "a\tb", kPortraitWidth, {"a b"}},
        {"the empty text is one empty line", "", kPortraitWidth, {""}},
        {"words wrap at spaces, as many on a line as fit",
         "Attended court today",
         docx::TextWidth(docx::DecodeUtf8("Attended court"), 18),
         {"Attended court", "today"}},
        {"a word longer than the line breaks where the line ends",
         Repeat("ab", 50),
         docx::TextWidth(docx::DecodeUtf8(Repeat("ab", 20)), 18),
         {Repeat("ab", 20), Repeat("ab", 20), Repeat("ab", 10)}},
        {"59 Chinese characters, which no face here has, print as boxes an em wide: two lines "
         "of a portrait sheet",
         Repeat(kChinese, 59),
         kPortraitWidth,
         {Repeat(kChinese, 52), Repeat(kChinese, 7)}},
        {"59 emoji of the fallback face take two lines of a portrait sheet",
         Repeat(kEmoji, 59),
         kPortraitWidth,
         {Repeat(kEmoji, 44), Repeat(kEmoji, 15)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLineIntoCollection(c.text, c.width, 18), c.lines) << c.name;
}

TEST(AdditionalInformationTest, EachSheetTakesWhatItsPageHasRoomForAndNoMore) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // At 9 pt Tahoma sets a line 180 twips tall, whatever face prints its characters, unless
    // they reach past its line: the top of 6(1) has room for 22 lines, that of 11(1) for 54 and
    // a continuation sheet for 83. An item takes its lines and one for its rule; one that does
    // not fit in what is left waits for the next sheet when it fits on one.
    const std::string link =
        "https://www.judiciary.example/family/" + Repeat("bundle-index-page-", 80) + "final.pdf";
    const struct {
        const char* name;
        std::string form;
        Strings descriptions;
        std::vector<Strings> numbers; // item numbers on each sheet
    } cases[] = {
        {"no additional information", "Claim1", {}, {{}}},
        {"12 short items: 11 fill the top of 6(1)",
         "Claim1",
         Strings(12, "Attendance on the client"),
         {Numbers(1, 11), {"12"}}},
        {"12 short items all go on 11(1)",
         "Claim1A",
         Strings(12, "Attendance on the client"),
         {Numbers(1, 12)}},
        {"lists of five lines: three on 6(1), thirteen on each continuation sheet",
         "Claim1",
         Strings(20, ShortLines(5)),
         {Numbers(1, 3), Numbers(4, 16), Numbers(17, 20)}},
        {"lists of five lines: nine on 11(1)",
         "Claim1A",
         Strings(24, ShortLines(5)),
         {Numbers(1, 9), Numbers(10, 22), Numbers(23, 24)}},
        {"21 lines fill the top of 6(1); 22 wait for 6(2)",
         "Claim1",
         {ShortLines(21), ShortLines(22)},
         {{"1"}, {"2"}}},
        {"60 lines of three characters: each item on a sheet of its own",
         "Claim1A",
         Strings(3, Repeat("Abc\r\n", 59) + "Abc"),
         {{}, {"1"}, {"2"}, {"3"}}},
        {"Chinese lists of three lines: lines no taller, thirteen on 11(1)",
         "Claim1A",
         Strings(15, Repeat(Repeat(kChinese, 10) + "\r\n", 2) + Repeat(kChinese, 10)),
         {Numbers(1, 13), Numbers(14, 15)}},
        {"a long link and a line of emoji",
         "Claim1",
         {link, Repeat(kEmoji, 59), link},
         {{"1", "2"}, {"3"}}},
        {"lists of five lines of accents stacked below, each line after the first set under "
         "the one above as far as its accents reach: seven on 11(1), twelve on a continuation "
         "sheet",
         "Claim1A",
         Strings(20, Repeat(kStacked + "\r\n", 4) + kStacked),
         {Numbers(1, 7), Numbers(8, 19), {"20"}}},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        const bool claim1 = c.form == "Claim1";
        const size_t linesDown = claim1 ? 3 : 2;
        ExportFixture f(c.form, {claim1 ? 6 : 11});
        AddItems(f.claim, c.descriptions);
        f.claim.RenderScheduleOfTimeItemsForExport();
        f.claim.RenderAdditionalInformationItems();

        { // The sheets as the block leaves them, before the page writes its own tags.
            ExportRun run(f.folder.path(), QX3_TEMPLATES_DIR);
            std::string first;
            std::int32_t used = -1;
            if (claim1)
                ExportWordClaim1Page6AdditionalInformation(run, f.claim, 1, first, used);
            else
                ExportWordClaim1aPage11AdditionalInformation(run, f.claim, 1, first);
            ASSERT_EQ(run.ExportSheetList.size(), c.numbers.size());
            EXPECT_EQ(first, run.ExportSheetList.front());
            for (const std::string& sheet : run.ExportSheetList) {
                docx::Application app;
                const docx::Document& doc = app.Open(sheet);
                EXPECT_LE(docx::ContentHeight(doc), docx::PageTextArea(doc).height) << sheet;
            }
            if (claim1) { // what the page moves its table down by, besides the template's lines
                size_t paragraphs = 0;
                ItemsOn(docx::ReadContent(first).sheets.at(0), linesDown, &paragraphs);
                EXPECT_EQ(used, static_cast<std::int32_t>(paragraphs));
            }
        }

        // Complete, but for the Chinese characters, which no font here prints.
        const ExportResult result = f.Export();
        ASSERT_FALSE(result.written.empty());
        for (const ExportProblem& p : result.problems)
            EXPECT_TRUE(ListsAsUnprintable(p, c.descriptions)) << p.sheet << ": " << p.what;
        if (const char* keep = std::getenv("QX3_KEEP_EXPORT"))
            std::filesystem::copy_file(
                f.Output(),
                std::filesystem::path(keep) /
                    ("Additional information " + std::to_string(n + 1) + " " + c.form + ".docx"),
                std::filesystem::copy_options::overwrite_existing);
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        ASSERT_EQ(doc.sheets.size(), c.numbers.size());
        const std::string page = claim1 ? "Claim1 P6" : "Claim1A P11";
        for (size_t s = 0; s < c.numbers.size(); ++s) {
            SCOPED_TRACE("sheet " + std::to_string(s + 1));
            const docx::SheetContent& sheet = doc.sheets[s];
            size_t paragraphs = 0;
            Strings numbers;
            for (const WrittenItem& item : ItemsOn(sheet, linesDown, &paragraphs)) {
                numbers.push_back(item.number);
                EXPECT_TRUE(item.ruled);
                const int width = claim1 && s == 0 ? kLandscapeWidth : kPortraitWidth;
                // The rule runs from the number's tab stop as far as the text may: one dash
                // more would not fit on its line.
                const std::u32string dashes(item.ruleLength, U'\u2014');
                EXPECT_LE(docx::TextWidth(dashes, 18), width + 1000 - 400);
                EXPECT_GT(docx::TextWidth(dashes + U'\u2014', 18), width + 1000 - 400);
                EXPECT_EQ(item.lines,
                          SplitLineIntoCollection(
                              c.descriptions[static_cast<size_t>(std::stoi(item.number) - 1)],
                              width, 18));
            }
            EXPECT_EQ(numbers, c.numbers[s]);
            // A line the printer wraps, or one after the first, starts under the text.
            for (size_t b = linesDown + 1; b < linesDown + 1 + paragraphs; ++b) {
                const docx::ParagraphContent& p = sheet.blocks[b].paragraph;
                EXPECT_EQ(p.tabs, (std::vector<int>{400, 1000}));
                EXPECT_EQ(p.firstLine, 0);
                EXPECT_EQ(p.indent, 1000) << p.text;
            }
            const std::string sheetNumber =
                s == 0 ? (c.numbers.size() > 1 ? "(1)" : " ") : "(" + std::to_string(s + 1) + ")";
            const TagValues tags = ReadTags(WithoutItems(sheet, linesDown),
                                            s == 0 ? page : page + " Additional Info Cont");
            EXPECT_EQ(tags.at("{or}"), sheetNumber);
        }
    }
}

TEST(AdditionalInformationTest, ItemsCarryTheNumbersTheScheduleOfTimePrints) {
    // The block's heading says the items go by their number in the schedule of time: each
    // prints the number its row there prints, whatever order ids the file holds (a file from
    // another program or an earlier version may have gaps). An item without a description, or
    // one the bill leaves out, prints no item of its own but keeps its place in the numbers.
    struct Row {
        int orderId;
        std::string date; // tells the items apart on both pages
        std::string description;
        bool advocacy;
    };
    const struct {
        const char* name;
        std::string form;
        bool excludeNonAdvocacy;
        std::vector<Row> rows; // in the order they are added
        Strings printed;       // "number date", as the additional information prints them
    } cases[] = {
        {"order ids with gaps",
         "Claim1",
         false,
         {{1, "01/02/2024", "one", false},
          {2, "02/02/2024", "two", false},
          {5, "05/02/2024", "five", false}},
         {"1 01/02/2024", "2 02/02/2024", "3 05/02/2024"}},
        {"order ids out of the order the items were added, one without a description",
         "Claim1",
         false,
         {{9, "09/02/2024", "nine", false},
          {3, "03/02/2024", "", false},
          {5, "05/02/2024", "five", false}},
         {"2 05/02/2024", "3 09/02/2024"}},
        {"gaps on Claim1A",
         "Claim1A",
         false,
         {{2, "02/02/2024", "two", false}, {7, "07/02/2024", "seven", false}},
         {"1 02/02/2024", "2 07/02/2024"}},
        {"only advocacy billed, gaps in the order ids",
         "Claim1A",
         true,
         {{1, "01/02/2024", "advocacy", true},
          {4, "04/02/2024", "not billed", false},
          {6, "06/02/2024", "", true},
          {8, "08/02/2024", "also advocacy", true}},
         {"1 01/02/2024", "3 08/02/2024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool claim1 = c.form == "Claim1";
        ExportFixture f(c.form, {claim1 ? 5 : 10, claim1 ? 6 : 11});
        f.claim.SetExcludeNonAdvocacy(c.excludeNonAdvocacy);
        for (const Row& r : c.rows) {
            const auto item = f.claim.AddScheduleOfTimeItem();
            item->SetdDate(r.date);
            item->SetDescription(r.description.empty() ? "" : r.description + " " + r.date);
            item->SetAdvocacy(r.advocacy);
        }
        for (size_t i = 0; i < c.rows.size(); ++i)
            f.claim.ScheduleOfTimeItem(static_cast<std::int32_t>(i + 1))
                ->SetOrderID(c.rows[i].orderId);
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        ASSERT_EQ(doc.sheets.size(), 2u);
        // The schedule of time's rows: number and date.
        std::map<std::string, std::string> numberOfDate;
        for (const docx::BlockContent& b : doc.sheets[0].blocks)
            if (b.isTable)
                for (const auto& row : b.table.rows)
                    if (row.size() > 2 && !row[0].Text().empty() &&
                        std::isdigit(static_cast<unsigned char>(row[0].Text()[0])))
                        numberOfDate[row[2].Text()] = row[0].Text();
        Strings printed;
        for (const WrittenItem& item : ItemsOn(doc.sheets[1], claim1 ? 3 : 2)) {
            const std::string date = item.lines.at(0).substr(item.lines.at(0).rfind(' ') + 1);
            printed.push_back(item.number + " " + date);
            EXPECT_EQ(item.number, numberOfDate[date]) << date;
        }
        EXPECT_EQ(printed, c.printed);
    }
}

TEST(AdditionalInformationTest, EveryLineOfAnItemReadsInTheDirectionOfItsText) {
    // Each printed line is a paragraph of its own: all of an Arabic item's lines and its rule
    // are laid out right to left, a line that starts with Latin too, and the next item, in
    // English, left to right again.
    const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xA7\xD8\xAC\xD8\xB9\xD8\xA9"; // مراجعة
    ExportFixture f("Claim1A", {11});
    AddItems(f.claim, {arabic + " 12\r\nFlat 4B " + arabic, "Attendance\r\n" + arabic});
    ASSERT_TRUE(f.Export().Complete());
    const docx::SheetContent sheet = f.Read().sheets.at(0);
    size_t paragraphs = 0;
    ASSERT_EQ(ItemsOn(sheet, 2, &paragraphs).size(), 2u);
    ASSERT_EQ(paragraphs, 6u);
    std::vector<bool> rightToLeft;
    for (size_t b = 3; b < 3 + paragraphs; ++b)
        rightToLeft.push_back(sheet.blocks[b].paragraph.rightToLeft);
    EXPECT_EQ(rightToLeft, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST(AdditionalInformationTest, AnItemLongerThanAnySheetFillsWhatIsLeftAndGoesOnOverTheNext) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // 150 lines fit on no sheet: after a short item the top of 6(1) takes 19 of them, each
    // continuation sheet 82 and a rule, and the rest goes before the next item. A pasted link
    // of 20,000 characters goes on over sheets in the same way, broken where lines end.
    const std::string link = "https://www.example.org/" + Repeat("a1b2c3/", 2854);
    const struct {
        const char* name;
        std::string form;
        Strings descriptions;
        size_t spread;                  // the index of the long item
        std::vector<Strings> numbers;   // item numbers on each sheet
        std::vector<size_t> linesShown; // of the long item, on each sheet; empty: not counted
    } cases[] = {
        {"a list of 150 lines",
         "Claim1",
         {"short", ShortLines(150, 'L'), "after"},
         1,
         {{"1", "2"}, {"2"}, {"2", "3"}},
         {19, 82, 49}},
        {"a list of 100 lines on Claim1A",
         "Claim1A",
         {ShortLines(100, 'M')},
         0,
         {{"1"}, {"1"}},
         {53, 47}},
        {"a long link", "Claim1A", {"short", link}, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool claim1 = c.form == "Claim1";
        const size_t linesDown = claim1 ? 3 : 2;
        ExportFixture f(c.form, {claim1 ? 6 : 11});
        AddItems(f.claim, c.descriptions);
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        if (!c.numbers.empty()) {
            ASSERT_EQ(doc.sheets.size(), c.numbers.size());
        }
        ASSERT_GE(doc.sheets.size(), 2u);
        const std::string number = std::to_string(c.spread + 1);
        const std::string joint = c.descriptions[c.spread] == link ? "" : "\r\n";
        std::string shown; // the long item's lines, joined as the description joins them
        std::vector<size_t> linesShown;
        for (size_t s = 0; s < doc.sheets.size(); ++s) {
            SCOPED_TRACE("sheet " + std::to_string(s + 1));
            Strings numbers;
            for (const WrittenItem& item : ItemsOn(doc.sheets[s], linesDown)) {
                numbers.push_back(item.number);
                EXPECT_TRUE(item.ruled);
                if (item.number != number)
                    continue;
                linesShown.push_back(item.lines.size());
                for (const std::string& line : item.lines) {
                    shown += (shown.empty() ? "" : joint) + line;
                    EXPECT_EQ(docx::LinesNeeded(docx::DecodeUtf8(line),
                                                claim1 && s == 0 ? kLandscapeWidth : kPortraitWidth,
                                                18),
                              1)
                        << line;
                }
            }
            if (!c.numbers.empty()) {
                EXPECT_EQ(numbers, c.numbers[s]);
            }
            if (s > 0) {
                EXPECT_EQ(ReadTags(WithoutItems(doc.sheets[s], linesDown),
                                   (claim1 ? "Claim1 P6" : "Claim1A P11") +
                                       std::string(" Additional Info Cont"))["{or}"],
                          "(" + std::to_string(s + 1) + ")");
            }
        }
        EXPECT_EQ(shown, c.descriptions[c.spread]);
        if (!c.linesShown.empty()) {
            EXPECT_EQ(linesShown, c.linesShown);
        }
    }
}

TEST(AdditionalInformationTest, AMissingContinuationTemplateEndsTheBlockAndSpoilsTheRun) {
    ExportFixture f("Claim1A", {11});
    AddItems(f.claim, {ShortLines(30), ShortLines(30)});
    TempDir templates;
    for (const auto& e : std::filesystem::directory_iterator(QX3_TEMPLATES_DIR))
        if (e.path().stem() != "Claim1A P11 Additional Info Cont")
            std::filesystem::copy_file(e.path(), std::filesystem::path(templates.path()) /
                                                     e.path().filename());
    const ExportResult result = f.Export(templates.path());
    EXPECT_TRUE(result.written.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].sheet, "11(2)");
    EXPECT_TRUE(f.Leftovers().empty());
}
