// The expert invoices pages (page 6 of both forms): the invoices' rows over the first sheet and
// continuation sheets, the cells of a row, the totals, the standard question and its reasons,
// and the first sheet's number, which counts every sheet of the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExportFixture.h"
#include "ItemsOnSheet.h"
#include "TestFonts.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

void AddExpert(clsQX3Form& claim, const std::string& net, const std::string& vat,
               const std::string& group = "Medical") {
    const auto e = claim.AddExpertInvoice();
    e->SetExpertGroup(group);
    e->SetExpertType("Psychiatrist");
    e->SetNetAmount(net);
    e->SetVATAmount(vat);
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The expert table of a sheet (its first table; the reasons' box follows it) as its rows of
// trimmed cell texts, the heading and the units row included.
std::vector<Strings> TableRows(const docx::SheetContent& sheet) {
    std::vector<Strings> rows;
    for (const docx::BlockContent& b : sheet.blocks)
        if (b.isTable) {
            for (const auto& row : b.table.rows) {
                Strings cells;
                for (const docx::CellContent& c : row)
                    cells.push_back(Trim(c.Text()));
                rows.push_back(cells);
            }
            break;
        }
    return rows;
}

// The first cells of the filled rows under the heading and units rows.
Strings Groups(const docx::SheetContent& sheet) {
    Strings groups;
    const std::vector<Strings> rows = TableRows(sheet);
    for (size_t r = 2; r < rows.size(); ++r)
        if (!rows[r][0].empty())
            groups.push_back(rows[r][0]);
    return groups;
}

} // namespace

TEST(ExpertInvoicesPagesTest, TheFirstSheetNumberCountsEverySheetOfThePage) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Claim1 page 6's first sheet is made by the additional information, but its sheet number
    // is written last, by the page, so that it shows "(1)" whichever part made more sheets.
    const struct {
        const char* name;
        std::string form;
        int aiLines;       // lines of one additional-information item; 0 for none
        size_t reasons;    // characters
        Strings templates; // of the sheets, in order
        std::string reasonsTag;
    } cases[] = {
        {"nothing long: one sheet", "Claim1", 0, 100, {"Claim1 P6"}, std::string(100, 'r')},
        {"reasons of 101 characters",
         "Claim1",
         0,
         101,
         {"Claim1 P6", "Claim1 P6 Expert Dibs Standards Cont"},
         "See Page 6 (2)"},
        {"additional information and reasons both continue",
         "Claim1",
         22,
         101,
         {"Claim1 P6", "Claim1 P6 Additional Info Cont", "Claim1 P6 Expert Dibs Standards Cont"},
         "See Page 6 (3)"},
        {"additional information alone continues",
         "Claim1",
         22,
         0,
         {"Claim1 P6", "Claim1 P6 Additional Info Cont"},
         " "},
        {"Claim1A keeps 250 characters", "Claim1A", 0, 250, {"Claim1A P6"}, std::string(250, 'r')},
        {"Claim1A: 251 characters continue",
         "Claim1A",
         0,
         251,
         {"Claim1A P6", "Claim1A P6 Expert Dibs Standards Cont"},
         "See Page 6 (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f(c.form, {6});
        if (c.aiLines > 0)
            f.claim.AddScheduleOfTimeItem()->SetDescription(ShortLines(c.aiLines));
        f.claim.SetExpertsMeetMOJStandardNo(true);
        f.claim.SetExpertsMeetMOJStandardReasons(std::string(c.reasons, 'r'));
        AddExpert(f.claim, "1000", "200");
        AddExpert(f.claim, "0.50", "0");
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        ASSERT_EQ(doc.sheets.size(), c.templates.size());
        TagValues first = ReadTags(doc.sheets[0], c.templates[0]);
        EXPECT_EQ(first["{or}"], c.templates.size() > 1 ? "(1)" : " ");
        EXPECT_EQ(first["{1}"], "[ ]");
        EXPECT_EQ(first["{2}"], "[x]");
        EXPECT_EQ(first["{expertsmeetmojstandardreasons}"], c.reasonsTag);
        EXPECT_EQ(first["{exnet}"], "1,000.50");
        EXPECT_EQ(first["{exvat}"], "200.00");
        EXPECT_EQ(first["{extot}"], "1,200.50");
        for (size_t s = 1; s < c.templates.size(); ++s)
            EXPECT_EQ(ReadTags(WithoutItems(doc.sheets[s], 3), c.templates[s])["{or}"],
                      "(" + std::to_string(s + 1) + ")");
    }
}

TEST(ExpertInvoicesPagesTest, InvoicesFillTheFirstSheetThenContinuationSheets) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // 11 rows on the first sheet, 32 on each continuation sheet; on Claim1 the continuation
    // sheets are numbered after the additional information's.
    const struct {
        const char* name;
        std::string form;
        int invoices;
        int aiLines;                 // lines of one additional-information item; 0 for none
        std::vector<Strings> groups; // the first cell of the rows on each sheet
        Strings templates;           // of the sheets
    } cases[] = {
        {"12 invoices on Claim1A: the twelfth on 6(2)",
         "Claim1A",
         12,
         0,
         {{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11"}, {"E12"}},
         {"Claim1A P6", "Claim1A P6 Expert Dibs Cont"}},
        {"11 invoices fill the first sheet and make no other",
         "Claim1A",
         11,
         0,
         {{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11"}},
         {"Claim1A P6"}},
        {"12 invoices on Claim1 under an item that fills the room at the top of 6(1)",
         "Claim1",
         12,
         21,
         {{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11"}, {"E12"}},
         {"Claim1 P6", "Claim1 P6 Expert Dibs Cont"}},
        {"additional information on two sheets: the invoices' sheet is 6(3)",
         "Claim1",
         12,
         22,
         {{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11"}, {}, {"E12"}},
         {"Claim1 P6", "Claim1 P6 Additional Info Cont", "Claim1 P6 Expert Dibs Cont"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f(c.form, {6});
        if (c.aiLines > 0)
            f.claim.AddScheduleOfTimeItem()->SetDescription(ShortLines(c.aiLines));
        for (int i = 1; i <= c.invoices; ++i)
            AddExpert(f.claim, "100", "20", "E" + std::to_string(i));
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        ASSERT_EQ(doc.sheets.size(), c.templates.size());
        for (size_t s = 0; s < doc.sheets.size(); ++s) {
            const bool aiSheet = c.templates[s] == "Claim1 P6 Additional Info Cont";
            EXPECT_EQ(aiSheet ? Strings{} : Groups(doc.sheets[s]), c.groups[s])
                << "sheet " << s + 1;
            const TagValues tags =
                ReadTags(WithoutItems(doc.sheets[s], c.form == "Claim1" ? 3 : 0), c.templates[s]);
            const std::string number = s > 0                   ? "(" + std::to_string(s + 1) + ")"
                                       : doc.sheets.size() > 1 ? "(1)"
                                                               : " ";
            EXPECT_EQ(tags.at("{or}"), number) << "sheet " << s + 1;
            if (s == 0) {
                EXPECT_EQ(tags.at("{exnet}"),
                          Money::FromPounds(100 * c.invoices).ToString(2, true));
            }
        }
    }
}

TEST(ExpertInvoicesPagesTest, ARowShowsTheStoredTextsAndTheGross) {
    for (const char* form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        ExportFixture f(form, {6});
        f.claim.AddScheduleOfTimeItem()->SetDescription("Attendance on the expert"); // Claim1
        const auto e = f.claim.AddExpertInvoice();
        e->SetExpertGroup("Social work");
        e->SetExpertType("Independent social worker");
        e->SetPriorAuthorityObtained(true);
        e->SetPreparationHourlyRate("108");
        e->SetTotalPrepCost("1296.00");
        e->SetCourtAttendanceHourlyRate("0.00");
        e->SetTotalCourtCost("0");
        e->SetTravelTimeCosts("54.5");
        e->SetOtherCosts("12.50");
        e->SetNetAmount("1363.00");
        e->SetVATAmount("238.53");
        AddExpert(f.claim, "10", "0", "Second");
        f.claim.ExpertInvoice(2)->SetPriorAuthorityObtained(false);
        ASSERT_TRUE(f.Export().Complete());
        const std::vector<Strings> rows = TableRows(f.Read().sheets.at(0));
        // The first empty row of the table took the first invoice, whatever the lines above.
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[1][2], "(Y/N)");
        EXPECT_EQ(rows[2],
                  (Strings{"Social work", "Independent social worker", "Y", "108", "1296.00", "",
                           "", "54.5", "12.50", "1363.00", "238.53", "1,601.53"}));
        EXPECT_EQ(rows[3][0], "Second");
        EXPECT_EQ(rows[3][2], "N");
        EXPECT_EQ(rows[3][11], "10.00");
    }
}
