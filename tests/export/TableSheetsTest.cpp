// The table pages: how many sheets a list makes and what each holds, the numbers in the sheets'
// "{or}", the cells of a typical row of every table, and what odd lists and values give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ExportFixture.h"
#include "TableSheets.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// Strips spaces and tabs from both ends only, so line breaks inside a cell survive; text that is
// empty or all blanks gives "". For example, "  1,020.00\t" becomes "1,020.00".
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // Once a non-blank character has been found, find_last_not_of cannot return npos, so the
    // length is last - first + 1. For " ab ", first is 1 and last is 2, giving length 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The tables of a sheet that take rows (the box tables of totals have at most two rows).
std::vector<const docx::TableContent*> RowTables(const docx::SheetContent& sheet) {
    std::vector<const docx::TableContent*> tables;
    // Only tables with more than two rows count, so a totals box (heading plus at most one row) is
    // skipped. The tables keep the order of the sheet's blocks, which is the order the tests index
    // with at(0), at(1) and at(2).
    for (const docx::BlockContent& b : sheet.blocks)
        if (b.isTable && b.table.rows.size() > 2)
            tables.push_back(&b.table);
    // The pointers point into `sheet`, so the result is usable only while the document it came
    // from is alive.
    return tables;
}

// The filled rows of a table (under its heading), each as its trimmed cell texts.
std::vector<Strings> FilledRows(const docx::TableContent& table) {
    std::vector<Strings> rows;
    // Starts at 1 to skip the heading row.
    for (size_t r = 1; r < table.rows.size(); ++r) {
        Strings cells;
        for (const docx::CellContent& c : table.rows[r])
            cells.push_back(Trim(c.Text()));
        // Drops a row only when every cell is blank, so the template's empty rows vanish. A partly
        // filled row keeps its blank cells as "", so column positions stay fixed, as in
        // {"Surveyor", "", "", "", ""}.
        if (std::any_of(cells.begin(), cells.end(),
                        [](const std::string& s) { return !s.empty(); }))
            rows.push_back(cells);
    }
    return rows;
}

// A sheet as "<title> | <table> | ...": the title after the form's name, and for each table
// the first cells of its first and last filled rows ("-" when it has none).
Strings Summary(const docx::DocumentContent& doc) {
    Strings out;
    for (const docx::SheetContent& sheet : doc.sheets) {
        // blocks.at(0) throws on a sheet with no blocks; the heading paragraph is expected to come
        // first.
        const std::string title = sheet.blocks.at(0).paragraph.text;
        // If the title has no tab, find gives npos and npos + 1 wraps to 0, so the whole title is
        // kept. "Claim1 \tPage 4 (1)" gives "Page 4 (1)".
        std::string line = Trim(title.substr(title.find('\t') + 1));
        for (const docx::TableContent* table : RowTables(sheet)) {
            const std::vector<Strings> rows = FilledRows(*table);
            line += " | ";
            // The first cell of a row is what the cases list: a row number for counsel fees and
            // the schedule, and an expert type, description or date elsewhere. With 33 counsel
            // fees the first sheet's rows run 1 to 32, giving " | 1-32", and the next sheet's
            // single row gives " | 33".
            if (rows.empty())
                line += "-";
            else if (rows.size() == 1)
                line += rows[0][0];
            else
                line += rows.front()[0] + "-" + rows.back()[0];
        }
        out.push_back(line);
    }
    return out;
}

// Adds one counsel even when n is 0, then n fees tied to that counsel through its unique id. The
// counsel flag keeps these fees out of the other-disbursements table.
void AddCounselFees(clsQX3Form& claim, int n) {
    const auto counsel = claim.AddCounsel();
    counsel->SetName("Jane Smith");
    counsel->SetAccountNumber("1AB23");
    for (int i = 0; i < n; ++i) {
        const auto fee = claim.AddDisbursement();
        fee->SetCounsel(true);
        fee->SetCounselUniqueID(counsel->UniqueID());
        fee->SetAmount("100.00");
    }
}

// Codes A1, A2, ... appear in the code column; the summary shows the row numbers instead.
void AddScheduleItems(clsQX3Form& claim, int n) {
    for (int i = 0; i < n; ++i)
        claim.AddScheduleOfTimeItem()->SetCode("A" + std::to_string(i + 1));
}

// Expert types J1..Jn fill the first column of the joint-instruction table, so summaries read
// "J1-J14".
void AddJointInstructions(clsQX3Form& claim, int n) {
    for (int i = 1; i <= n; ++i)
        claim.AddJointInstruction()->SetExpertType("J" + std::to_string(i));
}

// Disbursements without the counsel flag, described D1..Dn, go to the other-disbursements table.
void AddOtherDisbursements(clsQX3Form& claim, int n) {
    for (int i = 1; i <= n; ++i)
        claim.AddDisbursement()->SetDescription("D" + std::to_string(i));
}

// Scheme items dated H1, H2, ...; the first `boltOns` claim a bolt-on, the first `travel`
// exceptional travel.
void AddSchemeItems(clsQX3Form& claim, int n, int boltOns, int travel = 0) {
    // The dates H1..Hn are the first column of all three scheme tables (items, bolt-ons, travel).
    // A rate is set because an empty one is listed as a problem, and the sheet cases assert a
    // complete export.
    for (int i = 1; i <= n; ++i) {
        const auto item = claim.AddFASItem();
        item->SetdDate("H" + std::to_string(i));
        item->SetRateForUnits("100.00");
        item->SetVATForFAS("0");
        // Counts above n act as n: with 11 items and travel = 11, every item claims travel.
        if (i <= boltOns)
            item->SetBoltOnDescription("Bolt-on " + std::to_string(i));
        if (i <= travel)
            item->SetExceptionalTravelReason("Remote court");
    }
}

// How long each list of a claim is.
struct Lists {
    // Zero adds nothing. boltOns and travel count items within schemeItems, not extra items.
    int counselFees = 0;
    int scheduleItems = 0;
    int jointInstructions = 0;
    int otherDisbursements = 0;
    int schemeItems = 0;
    int boltOns = 0;
    int travel = 0;
};

// Counsel fees and other disbursements share the claim's disbursement store, so they are added in
// turn into one list. The counsel flag alone keeps them apart on page 7.
void AddLists(clsQX3Form& claim, const Lists& n) {
    AddCounselFees(claim, n.counselFees);
    AddScheduleItems(claim, n.scheduleItems);
    AddJointInstructions(claim, n.jointInstructions);
    AddOtherDisbursements(claim, n.otherDisbursements);
    AddSchemeItems(claim, n.schemeItems, n.boltOns, n.travel);
}

// `sheets` holds the expected Summary lines, one per sheet in document order.
struct SheetsCase {
    std::string form;
    int page;
    Lists lists;
    Strings sheets;
};

} // namespace

// The cases pin each table's capacity. Counsel fees take 32 rows on the first sheet and 38 on a
// continuation (33-70), so fee 71 opens a third sheet. The schedule takes 33 per sheet, and its
// sheets have no "continuation" in the title. Page 7 holds 14 joint instructions and 12 other
// disbursements; each list overflows onto its own continuation sheet. Page 8 holds 16 scheme
// items, 6 bolt-ons and 10 travel rows. A page's only sheet carries no "(1)".
TEST(TableSheetsTest, ListsGrowContinuationSheetsOnlyWhenARowIsDue) {
    // clang-format off
    const std::vector<SheetsCase> cases = {
        {"Claim1", 4, {}, {"Page 4 | -"}},
        {"Claim1", 4, {.counselFees = 32}, {"Page 4 | 1-32"}},
        {"Claim1", 4, {.counselFees = 33}, {"Page 4 (1) | 1-32", "Page 4 continuation (2) | 33"}},
        {"Claim1", 4, {.counselFees = 70},
         {"Page 4 (1) | 1-32", "Page 4 continuation (2) | 33-70"}},
        {"Claim1A", 5, {.counselFees = 71},
         {"Page 5 (1) | 1-32", "Page 5 continuation (2) | 33-70", "Page 5 continuation (3) | 71"}},
        {"Claim1", 5, {}, {"Page 5 | -"}},
        {"Claim1", 5, {.scheduleItems = 33}, {"Page 5 | 1-33"}},
        {"Claim1", 5, {.scheduleItems = 34}, {"Page 5 (1) | 1-33", "Page 5 (2) | 34"}},
        {"Claim1A", 10, {.scheduleItems = 67},
         {"Page 10 (1) | 1-33", "Page 10 (2) | 34-66", "Page 10 (3) | 67"}},
        {"Claim1", 7, {}, {"Page 7 | - | -"}},
        {"Claim1A", 7, {.jointInstructions = 20, .otherDisbursements = 40},
         {"Page 7 (1) | J1-J14 | D1-D12", "Page 7 continuation (2) | J15-J20",
          "Page 7 continuation (3) | D13-D40"}},
        {"Claim1", 7, {.jointInstructions = 15, .otherDisbursements = 13},
         {"Page 7 (1) | J1-J14 | D1-D12", "Page 7 continuation (2) | J15",
          "Page 7 continuation (3) | D13"}},
        {"Claim1", 7, {.jointInstructions = 15, .otherDisbursements = 12},
         {"Page 7 (1) | J1-J14 | D1-D12", "Page 7 continuation (2) | J15"}},
        // Counsel's fees are not other disbursements.
        {"Claim1", 7, {.counselFees = 3, .otherDisbursements = 2}, {"Page 7 | - | D1-D2"}},
        {"Claim1A", 8, {}, {"Page 8 | - | - | -"}},
        {"Claim1A", 8, {.schemeItems = 17},
         {"Page 8 (1) | H1-H16 | - | -", "Page 8 continuation (2) | H17"}},
        {"Claim1A", 8, {.schemeItems = 17, .boltOns = 7},
         {"Page 8 (1) | H1-H16 | H1-H6 | -", "Page 8 continuation (2) | H17",
          "Page 8 continuation (3) | H7"}},
        {"Claim1A", 8, {.schemeItems = 11, .boltOns = 7, .travel = 11},
         {"Page 8 (1) | H1-H11 | H1-H6 | H1-H10", "Page 8 continuation (2) | H7",
          "Page 8 continuation (3) | H11"}},
    };
    // clang-format on
    for (const SheetsCase& c : cases) {
        // Cases share forms and pages, so the last expected sheet tells a failing case apart.
        SCOPED_TRACE(c.form + " page " + std::to_string(c.page) + ": " + c.sheets.back());
        // Only the listed page is exported, so the document holds just that page's sheets.
        ExportFixture f(c.form, {c.page});
        AddLists(f.claim, c.lists);
        // ASSERT ends the whole loop at the first incomplete export, since the later checks would
        // read a missing document.
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_EQ(Summary(doc), c.sheets);
        // No template placeholder may survive on any sheet, including sheets with empty tables.
        EXPECT_TRUE(TagsLeft(doc).empty());
    }
}

TEST(TableSheetsTest, APageNumbersItsSheetsFromOneWhateverThePageBeforeLeft) {
    // Page 2's explanation makes two continuation sheets; page 4 still starts at 4(1).
    std::string text;
    // Each word is 9 characters, so 900 words joined by single spaces make 8,999 characters. That
    // is enough to spill page 2 onto two continuation sheets.
    for (int i = 0; i < 900; ++i)
        text += (i ? " " : "") + std::string("word") + std::to_string(10000 + i);
    ExportFixture f("Claim1", {2, 4});
    f.claim.LateSubmission()->SetExplanation(text);
    AddCounselFees(f.claim, 33);
    ASSERT_TRUE(f.Export().Complete());
    const docx::DocumentContent doc = f.Read();
    // Three sheets for page 2 and two for page 4, so Summary's entries 3 and 4 are page 4's
    // sheets.
    ASSERT_EQ(doc.sheets.size(), 5u);
    EXPECT_EQ(Summary(doc)[3], "Page 4 (1) | 1-32");
    EXPECT_EQ(Summary(doc)[4], "Page 4 continuation (2) | 33");
}

// 34 half-hour items at 60.00 an hour total 17:00 and 17 × 60.00 = 1,020.00. The 34th row is the
// first that does not fit the 33 of sheet one.
TEST(TableSheetsTest, TheScheduleOfTimeWritesItsTotalsOnTheLastSheetOnly) {
    ExportFixture f("Claim1", {5});
    const auto group = f.claim.AddFeeEarnerGroup();
    group->SetHourlyRate("60.00");
    const auto earner = f.claim.AddFeeEarner();
    earner->SetGroupUniqueID(group->UniqueID());
    for (int i = 0; i < 34; ++i) {
        const auto item = f.claim.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(earner->UniqueID());
        item->SetTTime("00:30");
    }
    // The bar must exist while Export runs for its `shown` list to collect the messages.
    RecordingProgressBar bar;
    ASSERT_TRUE(f.Export().Complete());
    // Each row shows on the bar.
    EXPECT_NE(std::find(bar.shown.begin(), bar.shown.end(), "34/34 Exporting Page 5"),
              bar.shown.end());
    const docx::DocumentContent doc = f.Read();
    ASSERT_EQ(doc.sheets.size(), 2u);
    const TagValues first = ReadTags(doc.sheets[0], "Claim1 P5");
    const TagValues last = ReadTags(doc.sheets[1], "Claim1 P5");
    // A sheet before the last prints its totals as a single space.
    for (const char* tag : {"{actm}", "{actl}", "{total}", "{dtm}", "{wtl}"})
        EXPECT_EQ(first.at(tag), " ") << tag;
    EXPECT_EQ(first.at("{or}"), "(1)");
    EXPECT_EQ(last.at("{or}"), "(2)");
    EXPECT_EQ(last.at("{actm}"), "17:00");
    EXPECT_EQ(last.at("{actl}"), "1,020.00");
    EXPECT_EQ(last.at("{total}"), "1,020.00");
    // Totals that no item fills stay blank on the last sheet too.
    EXPECT_EQ(last.at("{dtm}"), " ");
    EXPECT_EQ(last.at("{dtl}"), " ");
}

TEST(TableSheetsTest, Claim1AExcludesNonAdvocacyItemsFromItsSchedule) {
    // The same claim goes through both forms: the exclude flag changes Claim1A's schedule on page
    // 10 but not Claim1's on page 5.
    for (const std::string form : {"Claim1A", "Claim1"}) {
        SCOPED_TRACE(form);
        ExportFixture f(form, {form == "Claim1" ? 5 : 10});
        f.claim.SetExcludeNonAdvocacy(true);
        const auto group = f.claim.AddFeeEarnerGroup();
        group->SetHourlyRate("50.00");
        group->SetAdvocacyRate("100.00");
        const auto earner = f.claim.AddFeeEarner();
        earner->SetGroupUniqueID(group->UniqueID());
        for (const auto& [code, advocacy] :
             {std::pair{"H1", true}, std::pair{"A1", false}, std::pair{"H2", true}}) {
            const auto item = f.claim.AddScheduleOfTimeItem();
            item->SetFeeEarnerUniqueID(earner->UniqueID());
            item->SetCode(code);
            item->SetAdvocacy(advocacy);
            item->SetTTime("01:00");
        }
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        ASSERT_EQ(doc.sheets.size(), 1u);
        Strings codes;
        // row[0] is the row number and row[3] the code. Claim1A renumbers after dropping A1, so H2
        // becomes row 2.
        for (const Strings& row : FilledRows(*RowTables(doc.sheets[0]).at(0)))
            codes.push_back(row[0] + " " + row[3]);
        const TagValues tags =
            ReadTags(doc.sheets[0], form == "Claim1" ? "Claim1 P5" : "Claim1A P10");
        if (form == "Claim1A") {
            // Only the two advocacy hours count: 2 × 100.00 = 200.00, and the ordinary time is
            // blank.
            EXPECT_EQ(codes, (Strings{"1 H1", "2 H2"}));
            EXPECT_EQ(tags.at("{actm}"), " ");
            EXPECT_EQ(tags.at("{total}"), "200.00");
        } else {
            // 2 × 100.00 + 1 × 50.00 = 250.00.
            EXPECT_EQ(codes, (Strings{"1 H1", "2 A1", "3 H2"}));
            EXPECT_EQ(tags.at("{actm}"), "01:00");
            EXPECT_EQ(tags.at("{total}"), "250.00");
        }
        // The advocacy totals are the same in both forms, because both advocacy items print.
        EXPECT_EQ(tags.at("{htm}"), "02:00");
        EXPECT_EQ(tags.at("{htl}"), "200.00");
    }
}

// ---- the cells of a typical row of each table ----

struct RowCase {
    const char* name;
    std::string form;
    int page;
    // Index into RowTables of the only sheet, in block order.
    size_t table; // among the sheet's row tables
    // Fills the empty claim before export; the same set-up may serve several cases.
    std::function<void(clsQX3Form&)> setUp;
    std::vector<Strings> rows;
    // Only these tags are compared; an empty map checks rows alone.
    TagValues tags; // a subset of the first sheet's tags
};

TEST(TableSheetsTest, EachTableWritesItsRowsCells) {
    // 1000.00 + 175.50 VAT prints as 1,175.50, with a thousands comma. The row shows the account
    // number and name joined by " - ". Answering "no" to outstanding claims marks the second box.
    const auto counselFee = [](clsQX3Form& c) {
        const auto counsel = c.AddCounsel();
        counsel->SetName("Jane Smith");
        counsel->SetAccountNumber("1AB23");
        const auto fee = c.AddDisbursement();
        fee->SetCounsel(true);
        fee->SetCounselUniqueID(counsel->UniqueID());
        fee->SetDateOfWork("01/02/24");
        fee->SetAmount("1000.00");
        fee->SetVAT("175.50");
        c.CounselOutstandingClaims()->SetOutstandingClaimsNo(true);
    };
    // An amount typed as "1200" prints as 1,200.00, and 1,200.00 + 240.00 = 1,440.00. Claim1 and
    // Claim1A name their totals differently: {nettotal} against {dibsnet}.
    const auto jointAndOther = [](clsQX3Form& c) {
        const auto joint = c.AddJointInstruction();
        joint->SetExpertType("Psychologist");
        joint->SetPartyName("Mr B");
        joint->SetSolicitor("Smith & Co");
        joint->SetCertificateReference("CERT/1");
        joint->SetPercentApportioned("50");
        c.AddJointInstruction()->SetExpertType("Surveyor"); // percentage "0" prints blank
        const auto dib = c.AddDisbursement();
        dib->SetDescription("Court fee");
        dib->SetAmount("1200");
        dib->SetVAT("240.00");
    };
    // Traced: 3 units × 100.00 = 300.00; a 25% bolt-on gives 75.00; 300 + 75 + 10 + 20 + 5 =
    // 410.00. The VAT of 82.00 prints as given. The bolt-on and travel tables repeat the date
    // beside their own details.
    const auto schemeItem = [](clsQX3Form& c) {
        const auto item = c.AddFASItem();
        item->SetdDate("02/02/24");
        item->SetLevelOfCourt("County Court");
        item->SetFDR("Yes");
        item->SetActualTimeSpent(2);
        item->SetHearingUnits(3);
        item->SetRateForUnits("100.00");
        item->SetBoltOnClaimed("25");
        item->SetBoltOnDescription("Complex issues");
        item->SetCourtBundlePayment("10.00");
        item->SetSettlementFee("20.00");
        item->SetExceptionalTravel("5.00");
        item->SetExceptionalTravelDistance("40 miles");
        item->SetExceptionalTravelReason("Remote court");
        item->SetVATForFAS("82.00");
    };
    // 01:30 at 40.00 an hour is 60.00, and a 12.5% enhancement adds 7.50, giving 67.50. The second
    // item has no fee earner and no time; it prints only its row number and code, with the date
    // cell blank.
    const auto travelItem = [](clsQX3Form& c) {
        const auto group = c.AddFeeEarnerGroup();
        group->SetTravelAndWaitingRate("40.00");
        group->SetEnhance(true);
        group->SetEnhancementRate("12.5");
        const auto earner = c.AddFeeEarner();
        earner->SetReference("JS");
        earner->SetGroupUniqueID(group->UniqueID());
        const auto item = c.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(earner->UniqueID());
        item->SetdDate("05/03/24");
        item->SetCode("T1");
        item->SetTravel(true);
        item->SetTTime("01:30");
        const auto undated = c.AddScheduleOfTimeItem();
        undated->SetdDate("31/12/29");
        undated->SetCode("H9");
    };
    const std::vector<RowCase> cases = {
        {"counsel's fee",
         "Claim1",
         4,
         0,
         counselFee,
         {{"1", "1AB23 - Jane Smith", "01/02/24", "1,175.50"}},
         {{"{ctotal}", "1,175.50"}, {"{1}", "[ ]"}, {"{2}", "[x]"}, {"{or}", " "}}},
        {"counsel's fee on Claim1A",
         "Claim1A",
         5,
         0,
         counselFee,
         {{"1", "1AB23 - Jane Smith", "01/02/24", "1,175.50"}},
         {{"{ctotal}", "1,175.50"}}},
        {"joint instruction",
         "Claim1",
         7,
         0,
         jointAndOther,
         {{"Psychologist", "Mr B", "Smith & Co", "CERT/1", "50"}, {"Surveyor", "", "", "", ""}},
         {}},
        {"other disbursement",
         "Claim1",
         7,
         1,
         jointAndOther,
         {{"Court fee", "1,200.00", "240.00", "1,440.00"}},
         {{"{nettotal}", "1,200.00"}, {"{vattotal}", "240.00"}, {"{dibstotal}", "1,440.00"}}},
        {"other disbursement on Claim1A",
         "Claim1A",
         7,
         1,
         jointAndOther,
         {{"Court fee", "1,200.00", "240.00", "1,440.00"}},
         {{"{dibsnet}", "1,200.00"}, {"{dibsvat}", "240.00"}, {"{dibstotal}", "1,440.00"}}},
        {"scheme item",
         "Claim1A",
         8,
         0,
         schemeItem,
         {{"02/02/24", "County Court", "Yes", "2", "3", "100.00", "300.00", "25", "75.00", "10.00",
           "20.00", "5.00", "410.00", "82.00"}},
         {{"{actot}", "410.00"}, {"{acvat}", "82.00"}, {"{or}", " "}}},
        {"bolt-on payment", "Claim1A", 8, 1, schemeItem, {{"02/02/24", "Complex issues"}}, {}},
        {"exceptional travel",
         "Claim1A",
         8,
         2,
         schemeItem,
         {{"02/02/24", "40 miles", "Remote court"}},
         {}},
        {"schedule item in the travel column",
         "Claim1",
         5,
         0,
         travelItem,
         {{"1", "JS", "05/03/24", "T1", "", "", "", "01:30", "", "40.00", "60.00", "12.5", "67.50"},
          {"2", "", "", "H9", "", "", "", "", "", "", "", "", ""}},
         {{"{ttm}", "01:30"}, {"{ttl}", "67.50"}, {"{total}", "67.50"}, {"{or}", " "}}},
    };
    // Names the template each form and page is read against; at() throws for a pair not listed
    // here.
    const std::map<std::pair<std::string, int>, std::string> templates = {
        {{"Claim1", 4}, "Claim1 P4"},   {{"Claim1A", 5}, "Claim1A P5"},
        {{"Claim1", 5}, "Claim1 P5"},   {{"Claim1", 7}, "Claim1 P7"},
        {{"Claim1A", 7}, "Claim1A P7"}, {{"Claim1A", 8}, "Claim1A P8"}};
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f(c.form, {c.page});
        c.setUp(f.claim);
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        ASSERT_EQ(doc.sheets.size(), 1u);
        // at() throws if the sheet has fewer row tables than the index asks for.
        EXPECT_EQ(FilledRows(*RowTables(doc.sheets[0]).at(c.table)), c.rows);
        const TagValues tags = ReadTags(doc.sheets[0], templates.at({c.form, c.page}));
        for (const auto& [tag, text] : c.tags)
            EXPECT_EQ(tags.at(tag), text) << tag;
    }
}

// ---- odd lists and values ----

TEST(TableSheetsTest, RowsFollowTheStoredOrderThroughGapsAndRepeats) {
    ExportFixture f("Claim1", {7});
    // Order ids with a gap (3, 9) and a repeat (1, 1).
    for (const auto& [type, order] :
         {std::pair{"a", 3}, std::pair{"b", 1}, std::pair{"c", 1}, std::pair{"d", 9}}) {
        const auto joint = f.claim.AddJointInstruction();
        joint->SetExpertType(type);
        joint->SetOrderID(order);
    }
    // Two disbursements share order id 5.
    for (const auto& [description, order] :
         {std::pair{"x", 5}, std::pair{"y", 5}, std::pair{"z", 2}}) {
        const auto dib = f.claim.AddDisbursement();
        dib->SetDescription(description);
        dib->SetOrderID(order);
    }
    ASSERT_TRUE(f.Export().Complete());
    const docx::DocumentContent doc = f.Read();
    ASSERT_EQ(doc.sheets.size(), 1u);
    Strings joint, other;
    for (const Strings& row : FilledRows(*RowTables(doc.sheets[0]).at(0)))
        joint.push_back(row[0]);
    for (const Strings& row : FilledRows(*RowTables(doc.sheets[0]).at(1)))
        other.push_back(row[0]);
    // Rows sort by order id, ties keep the order of adding (b before c, x before y), and gaps are
    // ignored.
    EXPECT_EQ(joint, (Strings{"b", "c", "a", "d"}));
    EXPECT_EQ(other, (Strings{"z", "x", "y"}));
}

TEST(TableSheetsTest, OddValuesAreWrittenAsZeroOrBlankAndListed) {
    ExportFixture f("Claim1A", {5, 8});
    const auto counsel = f.claim.AddCounsel();
    counsel->SetName("Jane Smith");
    // No counsel has "ID99", and an empty id matches none either; the one counsel is never linked.
    for (const std::string id : {"ID99", ""}) {
        const auto fee = f.claim.AddDisbursement();
        fee->SetCounsel(true);
        fee->SetCounselUniqueID(id);
        fee->SetAmount("50.00");
    }
    // An empty rate and a non-number are both counted as 0, but with different messages.
    for (const std::string rate : {"", "abc"}) {
        const auto item = f.claim.AddFASItem();
        item->SetdDate("01/01/24");
        item->SetHearingUnits(2);
        item->SetRateForUnits(rate);
        item->SetSettlementFee("7x");
        item->SetCourtBundlePayment("10.00");
    }
    const ExportResult result = f.Export();
    ASSERT_FALSE(result.written.empty()); // the document is still worth having
    // Every problem is listed yet none spoils the output, so the file is written while the run is
    // not complete.
    EXPECT_FALSE(result.Complete());
    Strings problems;
    for (const ExportProblem& p : result.problems) {
        EXPECT_FALSE(p.spoilsOutput) << p.what;
        problems.push_back(p.sheet + ": " + p.what);
    }
    // Problems come sheet by sheet, then item by item, the item's own field before its named
    // fields. A page's only sheet is still named "5(1)".
    EXPECT_EQ(problems,
              (Strings{"5(1): Counsel's fee 1: no counsel of the claim has the id \"ID99\", so the "
                       "counsel's name was left empty.",
                       "5(1): Counsel's fee 2: no counsel of the claim has the id \"\", so the "
                       "counsel's name was left empty.",
                       "8(1): Scheme item 1: the rate for units is empty; it was counted as 0.",
                       "8(1): Scheme item 1, settlement fee: \"7x\" is not an amount; it was "
                       "counted as 0.",
                       "8(1): Scheme item 2: the rate for units \"abc\" is not an amount; it was "
                       "counted as 0.",
                       "8(1): Scheme item 2, settlement fee: \"7x\" is not an amount; it was "
                       "counted as 0."}));

    const docx::DocumentContent doc = f.Read();
    ASSERT_EQ(doc.sheets.size(), 2u);
    EXPECT_EQ(FilledRows(*RowTables(doc.sheets[0]).at(0)),
              (std::vector<Strings>{{"1", "", "", "50.00"}, {"2", "", "", "50.00"}}));
    // Traced: 2 units × a rate counted as 0 gives nothing, the bad settlement fee counts 0, and
    // the bundle payment of 10.00 is the whole total. Values counted as 0 print blank rather than
    // 0.00.
    const Strings hearing = {"01/01/24", "", "",      "", "2", "",      "",
                             "",         "", "10.00", "", "",  "10.00", ""};
    EXPECT_EQ(FilledRows(*RowTables(doc.sheets[1]).at(0)),
              (std::vector<Strings>{hearing, hearing}));
}

TEST(TableSheetsTest, ACutCellIsNamedByItsRowAndTheHeadingOverItsColumn) {
    // The headings printed over the cell name it, top to bottom; two cut cells of one row are
    // told apart, and so is a cell on a continuation sheet.
    std::string pasted;
    // Each repeat adds 40 characters, so the loop stops at exactly 3,000.
    while (pasted.size() < 3000)
        pasted += "L01 L02 L03 L04 L05 L06 L07 L08 L09 L10 ";
    // The expected problem ends with the shared cut message for this text, after the cell's name.
    const std::string cut = ": " + CutTextProblem(pasted);
    const struct {
        const char* name;
        std::string form;
        int page;
        std::function<void(clsQX3Form&)> setUp;
        Strings problems;
    } cases[] = {
        {"two cells of one row", "Claim1", 7,
         [&](clsQX3Form& c) {
             const auto joint = c.AddJointInstruction();
             joint->SetSolicitor(pasted);
             joint->SetCertificateReference(pasted);
         },
         {"7(1): Joint instruction 1, Other party's solicitor" + cut,
          "7(1): Joint instruction 1, Certificate reference" + cut}},
        {"a column headed in two rows", "Claim1A", 6,
         [&](clsQX3Form& c) { c.AddExpertInvoice()->SetTotalPrepCost(pasted); },
         {"6(1): Expert invoice 1, Prep. cost (\xC2\xA3)" + cut}},
        {"a row on a continuation sheet", "Claim1", 7,
         [&](clsQX3Form& c) {
             // Twelve rows fill the first sheet, so the 13th, the long one, is cut on sheet 7(2).
             for (int i = 1; i <= 13; ++i)
                 c.AddDisbursement()->SetDescription(i == 13 ? pasted : "Court fee");
         },
         {"7(2): Disbursement 13, Description" + cut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f(c.form, {c.page});
        c.setUp(f.claim);
        const ExportResult result = f.Export();
        Strings problems;
        for (const ExportProblem& p : result.problems)
            problems.push_back(p.sheet + ": " + p.what);
        EXPECT_EQ(problems, c.problems);
    }
}

// UnprintableTextProblem gives "" when every character prints; otherwise it quotes the text and
// names its kinds of characters in the order first met, ending with `after`.
TEST(TableSheetsTest, TextNoFontPrintsIsNamedByItsScripts) {
    // With the setup's fonts: no Chinese, Japanese or Korean face, nor one for hieroglyphs, a
    // three-em dash or a private-use character.
    const std::string after = " that no font on this computer can print.";
    const struct {
        const char* name;
        std::string text;
        std::string problem; // "" when it all prints
    } cases[] = {
        {"Latin and Arabic print", "Ab 12 \xD8\xB9\xD8\xB1\xD8\xA8", ""},
        {"Chinese", "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D",
         "\"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D\" has Chinese characters" + after},
        {"Japanese: its Chinese characters among kana are Japanese",
         "\xE5\xB1\xB1\xE7\x94\xB0 \xE3\x81\x9F\xE3\x82\x8D\xE3\x81\x86",
         "\"\xE5\xB1\xB1\xE7\x94\xB0 \xE3\x81\x9F\xE3\x82\x8D\xE3\x81\x86\" has Japanese "
         "characters" +
             after},
        {"Korean and Chinese, in the order met", "Kim \xEA\xB9\x80 \xE6\x9D\x8E",
         "\"Kim \xEA\xB9\x80 \xE6\x9D\x8E\" has Korean and Chinese characters" + after},
        {"a script by Unicode's name, signs and private use",
         "\xF0\x93\x80\x80 \xE2\xB8\xBB \xEE\x80\x80",
         "\"\xF0\x93\x80\x80 \xE2\xB8\xBB \xEE\x80\x80\" has Egyptian Hieroglyphs characters, "
         "symbols and private-use or unassigned characters" +
             after},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnprintableTextProblem(c.text), c.problem) << c.name;
}

// Item 1 has no VAT and item 2 has 3.50. The export stores "0" back into item 1, and the page's
// VAT total is 0 + 3.50.
TEST(TableSheetsTest, TheSchemePageGivesItemsWithoutAVatAZero) {
    ExportFixture f("Claim1A", {8});
    for (const std::string vat : {"", "3.50"}) {
        const auto item = f.claim.AddFASItem();
        item->SetRateForUnits("0");
        item->SetVATForFAS(vat);
    }
    ASSERT_TRUE(f.Export().Complete());
    EXPECT_EQ(f.claim.FASItem(1)->VATForFAS(), "0");
    EXPECT_EQ(ReadTags(f.Read().sheets.at(0), "Claim1A P8").at("{acvat}"), "3.50");
}

TEST(TableSheetsTest, AMissingContinuationTemplateEndsItsTableAndSpoilsTheRun) {
    // A copy of every template except the counsel-fee continuation, which stem() matches without
    // its extension.
    TempDir templates;
    for (const auto& e : std::filesystem::directory_iterator(QX3_TEMPLATES_DIR))
        if (e.path().stem() != "Claim1 P4 Counsels Fees Cont")
            std::filesystem::copy_file(e.path(), templates.file(e.path().filename().string()));
    ExportFixture f("Claim1", {4});
    // 40 fees outrun the first sheet's 32 rows, so a continuation sheet is needed.
    AddCounselFees(f.claim, 40);
    const ExportResult result = f.Export(templates.path());
    // The missing template spoils the run: nothing is written, and the problem names the sheet it
    // was needed for, 4(2).
    EXPECT_TRUE(result.written.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].sheet, "4(2)");
    EXPECT_NE(result.problems[0].what.find("\"Claim1 P4 Counsels Fees Cont\" is missing"),
              std::string::npos);
    // Even a spoiled run leaves no work files behind.
    EXPECT_TRUE(f.Leftovers().empty());
}
