// Long claims and large amounts: item numbers of any size a claim can reach print whole, and an
// amount too large for its box is named among the problems as the form writes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "ExportFixture.h"
#include "TestFonts.h"
#include "clsMSWord.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// The first cells of a sheet's filled table rows.
Strings FirstCells(const docx::SheetContent& sheet) {
    // Only tables of more than two rows count. Row 0 is skipped, and cells that are empty or only
    // spaces are dropped, so the result holds just the typed numbers.
    Strings cells;
    for (const docx::BlockContent& b : sheet.blocks)
        if (b.isTable && b.table.rows.size() > 2)
            for (size_t r = 1; r < b.table.rows.size(); ++r)
                if (const std::string text = b.table.rows[r].at(0).Text();
                    text.find_first_not_of(' ') != std::string::npos)
                    cells.push_back(text);
    return cells;
}

// Writes each problem as "<sheet>: <what>", so a whole list can be compared as strings in order.
Strings ProblemTexts(const ExportResult& result) {
    Strings out;
    for (const ExportProblem& p : result.problems)
        out.push_back(p.sheet + ": " + p.what);
    return out;
}

} // namespace

TEST(LargeValuesTest, ScheduleItemNumbersFromTenThousandPrintWhole) {
    // Each form is exported with only its schedule page.
    for (const auto& [form, page] : {std::pair<std::string, int>{"Claim1", 5}, {"Claim1A", 10}}) {
        SCOPED_TRACE(form);
        ExportFixture f(form, {page});
        for (int i = 0; i < 10001; ++i)
            f.claim.AddScheduleOfTimeItem()->SetCode("ACL");
        const ExportResult result = f.Export();
        EXPECT_EQ(ProblemTexts(result), Strings{});
        ASSERT_TRUE(result.Complete());
        const docx::DocumentContent doc = f.Read();
        // 303 sheets of 33 hold 9,999 items, so the 10,000th and 10,001st spill onto a 304th
        // sheet, index 303.
        ASSERT_EQ(doc.sheets.size(), 304u); // 33 items a sheet
        EXPECT_EQ(FirstCells(doc.sheets[302]).back(), "9999");
        EXPECT_EQ(FirstCells(doc.sheets[303]), (Strings{"10000", "10001"}));
    }
}

TEST(LargeValuesTest, NumberedColumnsAndColumnTotalsHoldTheLargestValues) {
    // No claim file holds 100,000,000 items, so eight digits are the most a number needs; a
    // column's totals run to millions.
    struct Case {
        const char* templateName;
        int linesDown; // to the first empty row; 0 for a tag
        const char* tag;
        std::string value;
        bool money;
        std::string shown;
    };
    std::vector<Case> cases;
    // Each schedule gets three item numbers in its table, up to eight digits, plus three tags; the
    // money tags gain thousands commas.
    for (const char* schedule : {"Claim1 P5", "Claim1A P10"}) {
        for (const std::string number : {"10000", "999999", "99999999"})
            cases.push_back({schedule, 5, "", number, false, number});
        cases.push_back({schedule, 0, "{actm}", "999999:59", false, "999999:59"});
        cases.push_back({schedule, 0, "{wtl}", "9999999.99", true, "9,999,999.99"});
        cases.push_back({schedule, 0, "{total}", "99999999.99", true, "99,999,999.99"});
    }
    // The counsel pages and their continuations are only checked with item numbers, typed 9 or 3
    // lines down.
    for (const auto& [counsel, linesDown] : {std::pair<const char*, int>{"Claim1 P4", 9},
                                             {"Claim1A P5", 9},
                                             {"Claim1 P4 Counsels Fees Cont", 3},
                                             {"Claim1A P5 Counsels Fees Cont", 3}})
        for (const std::string number : {"10000", "99999999"})
            cases.push_back({counsel, linesDown, "", number, false, number});

    RecordingServices services;
    // Each case fills a fresh copy of its template in its own folder, so no case sees another's
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + " " + c.tag + " " + c.value);
        TempDir dir;
        const std::string path = dir.file("sheet.docx");
        std::filesystem::copy_file(std::filesystem::path(QX3_TEMPLATES_DIR) /
                                       (std::string(c.templateName) + ".docx"),
                                   path);
        clsMSWord word;
        word.OpenDocument(path);
        bool cut = false;
        if (c.linesDown > 0) {
            word.MoveCursorDown(c.linesDown);
            // Both calls return true when the value had to be cut to fit; no case here may be cut.
            cut = word.SetText(c.value, false, c.money, true, false);
        } else {
            cut = word.DoReplace(c.tag, c.value, false, c.money, true);
        }
        EXPECT_FALSE(cut);
        word.SaveAndClose();
        word.Quit();
        const docx::DocumentContent doc = docx::ReadContent(path);
        // Typed cases must leave exactly one filled first cell; tag cases are read back through
        // the template's tags.
        if (c.linesDown > 0)
            EXPECT_EQ(FirstCells(doc.sheets.at(0)), Strings{c.shown});
        else
            EXPECT_EQ(ReadTags(doc.sheets.at(0), c.templateName).at(c.tag), c.shown);
    }
}

TEST(LargeValuesTest, AnAmountTooLargeForItsBoxIsNamedAsTheFormWritesIt) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Formats as "1,000,000,000,164.60", the text quoted in each expected problem.
    const std::string amount = "1000000000164.6";
    const std::string cut = "\"1,000,000,000,164.60\" is too long for its box and was cut short.";
    ExportFixture f("Claim1", {5, 7});
    // The rate reaches the schedule item through its fee earner's group, so the item is linked to
    // the earner and the earner to the group.
    const auto group = f.claim.AddFeeEarnerGroup();
    group->SetHourlyRate(amount);
    const auto earner = f.claim.AddFeeEarner();
    earner->SetGroupUniqueID(group->UniqueID());
    const auto item = f.claim.AddScheduleOfTimeItem();
    item->SetFeeEarnerUniqueID(earner->UniqueID());
    item->SetCode("ACL");
    item->SetTTime("01:00");
    const auto dib = f.claim.AddDisbursement();
    dib->SetDescription("Court fee");
    dib->SetAmount(amount);
    // Rows of two lines hold the amount broken over them, and the wider boxes hold it at the
    // smallest size; the narrow ones cannot.
    EXPECT_EQ(ProblemTexts(f.Export()), (Strings{"5(1): Schedule item 1, Rate: " + cut,
                                                 "5(1): Schedule item 1, Basic claim: " + cut,
                                                 "5(1): Total amount of Att / Conf: " + cut}));

    ExportFixture scheme("Claim1A", {8});
    const auto hearing = scheme.claim.AddFASItem();
    // Only the court bundle payment carries the large amount; it shows in that item's court bundle
    // and total boxes.
    hearing->SetRateForUnits("0");
    hearing->SetCourtBundlePayment(amount);
    EXPECT_EQ(ProblemTexts(scheme.Export()), (Strings{"8(1): Scheme item 1, Court bundle: " + cut,
                                                      "8(1): Scheme item 1, Total: " + cut}));
    // A box cut short is reported, yet the export still writes its document and marks no problem
    // as spoiling it.
    for (const ExportFixture* run : {&f, &scheme}) {
        EXPECT_FALSE(run->result.written.empty()); // the document is still written
        for (const ExportProblem& p : run->result.problems)
            EXPECT_FALSE(p.spoilsOutput) << p.what;
    }
}
