// The additional information: descriptions wrapped into lines, items kept whole on a sheet when
// they fit, continuation sheets numbered in order, and an item longer than any sheet spread
// over as many sheets as it needs.
#include <gtest/gtest.h>

#include "AdditionalInformation.h"
#include "ExportFixture.h"
#include "ExportRun.h"
#include "ItemsOnSheet.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// Schedule of time items with these descriptions, in order.
void AddItems(clsQX3Form& claim, const Strings& descriptions) {
    for (const std::string& d : descriptions)
        claim.AddScheduleOfTimeItem()->SetDescription(d);
}

} // namespace

TEST(AdditionalInformationTest, SplitLineIntoCollection) {
    std::string tenWords;
    for (int i = 0; i < 10; ++i)
        tenWords += (i ? " " : "") + std::string(10, static_cast<char>('a' + i));
    const std::string word59(59, 'x');
    const std::string word60(60, 'y');
    std::string accented59;
    for (int i = 0; i < 59; ++i)
        accented59 += "\xC3\xA9"; // 59 characters, 118 bytes
    const struct {
        const char* name;
        std::string text;
        Strings lines;
    } cases[] = {
        {"ten words of ten letters: five words a line, not 65 characters",
         tenWords,
         {tenWords.substr(0, 54), tenWords.substr(55)}},
        {"a word of 59 characters fits", word59, {word59}},
        {"a word of 60 characters stands alone after an empty line", word60, {"", word60}},
        {"a long word after a short one", "ab " + word60, {"ab", word60}},
        {"the empty text gives one empty line", "", {""}},
        {"two spaces make an empty word, kept inside the line", "a  b", {"a  b"}},
        {"line breaks stay inside words", "one\r\ntwo three", {"one\r\ntwo three"}},
        {"characters are counted, not bytes", accented59, {accented59}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLineIntoCollection(c.text, 60), c.lines) << c.name;
}

TEST(AdditionalInformationTest, ItemsStayWholeAndStartTheNextSheetWhenTheyDoNotFit) {
    // Claim1 page 6 has 10 lines on its first sheet, Claim1A page 11 has 25; an item takes its
    // lines and one for the rule, and one line of the sheet must stay free.
    const struct {
        const char* name;
        std::string form;
        std::vector<int> lines;       // wrapped lines of each item
        std::vector<Strings> numbers; // item numbers on each sheet
        std::int32_t linesUsed;       // on the first sheet (Claim1)
    } cases[] = {
        {"no additional information", "Claim1", {}, {{}}, 0},
        {"items of 3 and 4 lines fit; one of 1 line starts 6(2)",
         "Claim1",
         {3, 4, 1},
         {{"1", "2"}, {"3"}},
         9},
        {"an item of 8 lines fits on the first sheet", "Claim1", {8}, {{"1"}}, 9},
        {"an item of 9 lines goes to 6(2), leaving the first sheet empty",
         "Claim1",
         {9, 1},
         {{}, {"1", "2"}},
         0},
        {"the last item is the one that does not fit", "Claim1", {2, 2, 5}, {{"1", "2"}, {"3"}}, 6},
        {"Claim1A: 23 lines fit on 11(1)", "Claim1A", {23}, {{"1"}}, 0},
        {"Claim1A: 24 lines go to 11(2)", "Claim1A", {24}, {{}, {"1"}}, 0},
        {"48 lines fill a continuation sheet; the next item starts another",
         "Claim1",
         {9, 48, 1},
         {{}, {"1"}, {"2"}, {"3"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool claim1 = c.form == "Claim1";
        ExportFixture f(c.form, {claim1 ? 6 : 11});
        for (size_t i = 0; i < c.lines.size(); ++i)
            f.claim.AddScheduleOfTimeItem()->SetDescription(
                Wrapping(c.lines[i], static_cast<char>('a' + i)));
        f.claim.RenderScheduleOfTimeItemsForExport();
        f.claim.RenderAdditionalInformationItems();

        if (claim1) { // what the block tells the page
            ExportRun run(f.folder.path(), QX3_TEMPLATES_DIR);
            std::string first;
            std::int32_t used = -1;
            ExportWordClaim1Page6AdditionalInformation(run, f.claim, 1, first, used);
            EXPECT_EQ(used, c.linesUsed);
            EXPECT_EQ(run.ExportSheetList.size(), c.numbers.size());
            EXPECT_EQ(first, run.ExportSheetList.front());
            EXPECT_EQ(run.ExportSheetCounter, static_cast<std::int32_t>(c.numbers.size()));
        }

        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        ASSERT_EQ(doc.sheets.size(), c.numbers.size());
        const std::string page = claim1 ? "Claim1 P6" : "Claim1A P11";
        for (size_t s = 0; s < c.numbers.size(); ++s) {
            const std::vector<WrittenItem> items = ItemsOn(doc.sheets[s], claim1 ? 3 : 2);
            Strings numbers;
            for (const WrittenItem& item : items) {
                numbers.push_back(item.number);
                EXPECT_TRUE(item.ruled);
                const int n = std::stoi(item.number);
                EXPECT_EQ(item.lines,
                          SplitLineIntoCollection(Wrapping(c.lines[static_cast<size_t>(n - 1)],
                                                           static_cast<char>('a' + n - 1)),
                                                  60));
            }
            EXPECT_EQ(numbers, c.numbers[s]) << "sheet " << s + 1;
            const std::string sheetNumber =
                s == 0 ? (c.numbers.size() > 1 ? "(1)" : " ") : "(" + std::to_string(s + 1) + ")";
            const TagValues tags = ReadTags(WithoutItems(doc.sheets[s], claim1 ? 3 : 2),
                                            s == 0 ? page : page + " Additional Info Cont");
            EXPECT_EQ(tags.at("{or}"), sheetNumber) << "sheet " << s + 1;
        }
    }
}

TEST(AdditionalInformationTest, ItemsCarryTheirOwnNumbers) {
    // Claim1 numbers an item by its OrderID, Claim1A by its number in the bill; an item without
    // a description leaves a gap.
    ExportFixture c1("Claim1", {6});
    AddItems(c1.claim, {"first", "", "third", "fourth"});
    ASSERT_TRUE(c1.Export().Complete());
    Strings numbers;
    for (const WrittenItem& item : ItemsOn(c1.Read().sheets.at(0), 3))
        numbers.push_back(item.number + " " + item.lines.at(0));
    EXPECT_EQ(numbers, (Strings{"1 first", "3 third", "4 fourth"}));

    ExportFixture c1a("Claim1A", {11});
    c1a.claim.SetExcludeNonAdvocacy(true);
    AddItems(c1a.claim, {"advocacy", "not billed", "", "also advocacy"});
    for (int i : {1, 3, 4})
        c1a.claim.ScheduleOfTimeItem(i)->SetAdvocacy(true);
    ASSERT_TRUE(c1a.Export().Complete());
    numbers.clear();
    for (const WrittenItem& item : ItemsOn(c1a.Read().sheets.at(0), 2))
        numbers.push_back(item.number + " " + item.lines.at(0));
    EXPECT_EQ(numbers, (Strings{"1 advocacy", "3 also advocacy"}));
}

TEST(AdditionalInformationTest, AnItemLongerThanAnySheetIsSpreadOverAsManyAsItNeeds) {
    // 120 lines need 121, and a continuation sheet has 50: the item goes on over sheets of 48
    // lines and a rule each, its number on every one, and the run ends.
    ExportFixture f("Claim1", {6});
    AddItems(f.claim, {"short", Wrapping(120, 'L'), "after"});
    ASSERT_TRUE(f.Export().Complete());
    const docx::DocumentContent doc = f.Read();
    ASSERT_EQ(doc.sheets.size(), 4u);
    EXPECT_EQ(ItemsOn(doc.sheets[0], 3).size(), 1u); // "short"
    Strings all;
    std::vector<size_t> perSheet;
    for (size_t s = 1; s < 4; ++s) {
        const std::vector<WrittenItem> items = ItemsOn(doc.sheets[s], 3);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].number, "2");
        EXPECT_TRUE(items[0].ruled);
        perSheet.push_back(items[0].lines.size());
        all.insert(all.end(), items[0].lines.begin(), items[0].lines.end());
        if (s == 3) {
            ASSERT_EQ(items.size(), 2u);
            EXPECT_EQ(items[1].number, "3");
        }
        EXPECT_EQ(
            ReadTags(WithoutItems(doc.sheets[s], 3), "Claim1 P6 Additional Info Cont")["{or}"],
            "(" + std::to_string(s + 1) + ")");
    }
    EXPECT_EQ(perSheet, (std::vector<size_t>{48, 48, 24}));
    EXPECT_EQ(all, SplitLineIntoCollection(Wrapping(120, 'L'), 60));

    // The same on Claim1A, where the first sheet has room for 25 lines.
    ExportFixture a("Claim1A", {11});
    AddItems(a.claim, {Wrapping(49, 'M')});
    ASSERT_TRUE(a.Export().Complete());
    const docx::DocumentContent docA = a.Read();
    ASSERT_EQ(docA.sheets.size(), 3u);
    EXPECT_TRUE(ItemsOn(docA.sheets[0], 2).empty());
    EXPECT_EQ(ItemsOn(docA.sheets[1], 2).at(0).lines.size(), 48u);
    EXPECT_EQ(ItemsOn(docA.sheets[2], 2).at(0).lines.size(), 1u);
}

TEST(AdditionalInformationTest, AMissingContinuationTemplateEndsTheBlockAndSpoilsTheRun) {
    ExportFixture f("Claim1A", {11});
    AddItems(f.claim, {Wrapping(30), Wrapping(30)});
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
