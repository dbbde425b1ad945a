// The case details pages, the panel membership sheets and Claim1A's private law costs page:
// claim values in, every sheet of the page out in order, each read against its template.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "ExportFixture.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// The short lines "Attendance <first>" to "Attendance <last>", as a claim stores them: a line
// each as they print, and a continuation sheet's box holds 60.
std::string ShortLines(int first, int last) {
    // Builds the text line by line, putting "\r\n" only between lines, so nothing trails the last
    // one: ShortLines(1, 3) gives "Attendance 1\r\nAttendance 2\r\nAttendance 3". When first is
    // greater than last the loop never runs and the text is empty.
    std::string text;
    for (int i = first; i <= last; ++i)
        text += (i > first ? "\r\n" : "") + std::string("Attendance ") + std::to_string(i);
    return text;
}

// The log lines of one page, from its begin line to the next page's begin line or the join,
// less the template copies.
Strings PageLog(const Strings& log, const std::string& begin) {
    Strings lines;
    // Only an exact match starts the page. If there is no such line, the result is empty, and any
    // expected sequence then fails to match.
    auto it = std::find(log.begin(), log.end(), begin);
    if (it == log.end())
        return lines;
    // The begin line is kept as the first entry so that the expected sequences can start with it.
    lines.push_back(*it);
    // The scan starts after the begin line. That line starts with "Begin Export Word Claim1"
    // itself and would otherwise stop the loop at once.
    for (++it; it != log.end(); ++it) {
        // rfind(prefix, 0) == 0 is a prefix test. Any later page's begin line, e.g. "Begin Export
        // Word Claim1 Page 9", ends this page, and so does the join.
        if (it->rfind("Begin Export Word Claim1", 0) == 0 ||
            it->rfind("Begin Export Word Combine", 0) == 0)
            break;
        // Lines naming "Copy Template" anywhere are dropped. Every other line between the two
        // bounds is kept in log order.
        if (it->find("Copy Template") == std::string::npos)
            lines.push_back(*it);
    }
    return lines;
}

using Sheet = std::pair<std::string, TagValues>; // template, some of the tags it should show

// One export run: the form type, the one page included, the claim values set before the export,
// and the sheets the document must hold.
struct SheetsCase {
    const char* name;
    std::string form;
    // Passed to ExportFixture as the only included page, so every sheet in the document belongs to
    // this page.
    int page;
    // Receives the fixture's fresh claim before Export is called.
    std::function<void(clsQX3Form&)> setUp;
    std::vector<Sheet> sheets; // every sheet of the page, in order
};

// Runs each case on a fresh fixture. It requires a complete export, no tags left standing, and
// exactly the expected number of sheets, then compares only the tags each case lists. ReadTags
// still reports any sheet text that does not fit its template.
void Check(const std::vector<SheetsCase>& cases) {
    for (const SheetsCase& c : cases) {
        // Failures inside the loop carry the case's name, because every case shares this one test
        // body.
        SCOPED_TRACE(c.name);
        ExportFixture f(c.form, {c.page});
        c.setUp(f.claim);
        const ExportResult result = f.Export();
        // A fatal assertion returns from Check, so a failing case also skips the cases after it.
        ASSERT_TRUE(result.Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        // Checked before indexing, so doc.sheets[i] below is always in range.
        ASSERT_EQ(doc.sheets.size(), c.sheets.size());
        for (size_t i = 0; i < c.sheets.size(); ++i) {
            SCOPED_TRACE("sheet " + std::to_string(i + 1) + ", " + c.sheets[i].first);
            // got is non-const on purpose. operator[] on a tag the template does not have yields
            // an empty string, and the comparison then fails instead of throwing.
            TagValues got = ReadTags(doc.sheets[i], c.sheets[i].first);
            for (const auto& [tag, text] : c.sheets[i].second)
                EXPECT_EQ(got[tag], text) << tag;
        }
    }
}

// Continuation templates of Claim1 page 3: one for the case text, one for the enhancement, and the
// panel membership sheet.
const std::string kCase = "Claim1 P3 Case Details Cont";
const std::string kEnhancement = "Claim1 P3 Enhancement Cont";
const std::string kPanel = "Claim1 P3 Panel Membership Cont";

// Captures by value, so the strings outlive the call that made the lambda. panel drives the
// claim's panel membership switch.
std::function<void(clsQX3Form&)> Work(std::string caseText, std::string enhancement,
                                      bool panel = false) {
    return [=](clsQX3Form& c) {
        c.DetailsOfWork()->SetDetailsOfCase(caseText);
        c.DetailsOfWork()->SetDetailsOfEnhancement(enhancement);
        c.SetIncludePanelMembershipContSheet(panel);
    };
}

} // namespace

// Claim1 page 3 keeps up to 770 case characters and 710 enhancement characters. "{or}" is " " when
// the page has one sheet and "(1)" when it has more. Continuation sheets are numbered case first,
// then enhancement, then panel.
TEST(CaseDetailsPagesTest, Claim1PageThreeNumbersItsSheetsAcrossBothTextsAndThePanelSheet) {
    const std::string twoSheets = ShortLines(1, 90);
    // The expected box texts have "\n" line breaks, as the document reads back, not the stored
    // "\r\n".
    const std::string first = AsRead(ShortLines(1, 60)), second = AsRead(ShortLines(61, 90));
    // An empty text reads back as " ". In the two-sheet enhancement case only the page's pointer
    // is checked on the first sheet.
    Check({
        {"a case text at its limit stays on the page",
         "Claim1",
         3,
         Work(std::string(770, 'c'), "Short"),
         {{"Claim1 P3",
           {{"{detailsofcase}", std::string(770, 'c')},
            {"{detailsofenhancement}", "Short"},
            {"{or}", " "}}}}},
        {"one character more goes to sheet 3(2)",
         "Claim1",
         3,
         Work(std::string(771, 'c'), ""),
         {{"Claim1 P3",
           {{"{detailsofcase}", "See Page 3 (2)"},
            {"{detailsofenhancement}", " "},
            {"{or}", "(1)"}}},
          {kCase, {{"{detailsofcase}", std::string(771, 'c')}, {"{or}", "(2)"}}}}},
        {"an enhancement text at its limit stays on the page",
         "Claim1",
         3,
         Work("", std::string(710, 'e')),
         {{"Claim1 P3", {{"{detailsofenhancement}", std::string(710, 'e')}, {"{or}", " "}}}}},
        {"one character more goes to the enhancement's own sheet",
         "Claim1",
         3,
         Work("", std::string(711, 'e')),
         {{"Claim1 P3", {{"{detailsofenhancement}", "See Page 3 (2)"}, {"{or}", "(1)"}}},
          {kEnhancement, {{"{detailsofenhancement}", std::string(711, 'e')}, {"{or}", "(2)"}}}}},
        {"a case text over two sheets: the enhancement counts on after them",
         "Claim1",
         3,
         Work(twoSheets, std::string(711, 'e')),
         {{"Claim1 P3",
           {{"{detailsofcase}", "See Page 3 (2)"},
            {"{detailsofenhancement}", "See Page 3 (4)"},
            {"{or}", "(1)"}}},
          {kCase, {{"{detailsofcase}", first}, {"{or}", "(2)"}}},
          {kCase, {{"{detailsofcase}", second}, {"{or}", "(3)"}}},
          {kEnhancement, {{"{detailsofenhancement}", std::string(711, 'e')}, {"{or}", "(4)"}}}}},
        {"an enhancement over two sheets fills its own box",
         "Claim1",
         3,
         Work("", twoSheets),
         {{"Claim1 P3", {{"{detailsofenhancement}", "See Page 3 (2)"}}},
          {kEnhancement, {{"{detailsofenhancement}", first}, {"{or}", "(2)"}}},
          {kEnhancement, {{"{detailsofenhancement}", second}, {"{or}", "(3)"}}}}},
        {"both texts long and the panel sheet last",
         "Claim1",
         3,
         Work(std::string(771, 'c'), std::string(711, 'e'), true),
         {{"Claim1 P3",
           {{"{detailsofcase}", "See Page 3 (2)"},
            {"{detailsofenhancement}", "See Page 3 (3)"},
            {"{or}", "(1)"}}},
          {kCase, {{"{or}", "(2)"}}},
          {kEnhancement, {{"{or}", "(3)"}}},
          {kPanel, {{"{or}", "(4)"}}}}},
        {"short texts and the panel sheet",
         "Claim1",
         3,
         Work("Short", "", true),
         {{"Claim1 P3", {{"{detailsofcase}", "Short"}, {"{or}", "(1)"}}},
          {kPanel, {{"{or}", "(2)"}}}}},
    });
}

// Claim1A page 9 takes the details of work with the same 770 limit. When the text overflows, its
// continuation is (2) and the panel sheet comes after it as (3).
TEST(CaseDetailsPagesTest, Claim1APageNineReadsTheDetailsOfWorkAndMayEndWithThePanelSheet) {
    const auto work = [](std::string text, bool panel) {
        return [=](clsQX3Form& c) {
            c.DetailsOfWork()->SetDetailsOfCase(text);
            // The nature of proceedings gets different text, so a page filled from the wrong field
            // would show "Page 3's text".
            c.NatureOfProceedings()->SetDetailsOfCase("Page 3's text");
            c.SetIncludePanelMembershipContSheet(panel);
        };
    };
    Check({
        {"at its limit",
         "Claim1A",
         9,
         work(std::string(770, 'c'), false),
         {{"Claim1A P9", {{"{detailsofcase}", std::string(770, 'c')}, {"{or}", " "}}}}},
        {"past its limit, then the panel sheet",
         "Claim1A",
         9,
         work(std::string(771, 'c'), true),
         {{"Claim1A P9", {{"{detailsofcase}", "See Page 9 (2)"}, {"{or}", "(1)"}}},
          {"Claim1A P9 Case Details Cont",
           {{"{detailsofcase}", std::string(771, 'c')}, {"{or}", "(2)"}}},
          {"Claim1A P9 Panel Membership Cont", {{"{or}", "(3)"}}}}},
    });
}

// Claim1A page 3 takes the nature of proceedings text, which holds up to 570 characters. The panel
// switch is on in every case, yet Check's sheet count leaves no room for a panel sheet.
TEST(CaseDetailsPagesTest, Claim1APageThreeHasItsBoxesAndNeverAPanelSheet) {
    const auto nature = [](std::string text) {
        return [=](clsQX3Form& c) {
            c.NatureOfProceedings()->SetDetailsOfCase(text);
            // The details of work text would show up here if page 3 read the wrong field.
            c.DetailsOfWork()->SetDetailsOfCase("Page 9's text");
            c.SetIncludePanelMembershipContSheet(true);
        };
    };
    Check({
        {"at its limit",
         "Claim1A",
         3,
         nature(std::string(570, 'n')),
         {{"Claim1A P3", {{"{detailsofcase}", std::string(570, 'n')}, {"{or}", " "}}}}},
        {"past its limit",
         "Claim1A",
         3,
         nature(std::string(571, 'n')),
         {{"Claim1A P3", {{"{detailsofcase}", "See Page 3 (2)"}, {"{or}", "(1)"}}},
          {"Claim1A P3 NoP Cont", {{"{detailsofcase}", std::string(571, 'n')}, {"{or}", "(2)"}}}}},
        {"a new claim: empty boxes and blank amounts",
         "Claim1A",
         3,
         [](clsQX3Form&) {},
         {{"Claim1A P3",
           {{"{1}", "[ ]"},
            {"{9}", "[ ]"},
            {"{caspc}", " "},
            {"{caspcv}", " "},
            {"{a}", "[ ]"},
            {"{l}", "[ ]"},
            {"{detailsofcase}", " "}}}}},
        {"ticks and amounts",
         "Claim1A",
         3,
         [](clsQX3Form& c) {
             // Four nature-of-proceedings ticks go in, and the expected map shows which boxes on
             // the sheet turn to "[x]".
             const auto n = c.NatureOfProceedings();
             n->SetCareAndSupervision(true);
             n->SetDomesticAbuse(true);
             n->SetOtherProvidersNo(true);
             n->SetChangeOfSolicitorHalfFeeYes(true);
             const auto a = c.ActualCostsIncurred();
             // "1234.5" prints as "1,234.50", with a thousands separator and two decimals. The VAT
             // "0.00" prints as " ", so a zero amount shows blank.
             a->SetCareAndSupervisionProfitCosts("1234.5");
             a->SetCareAndSupervisionProfitCostsVAT("0.00");
             a->SetCareAndSupervisionNorth(true);
             a->SetCareAndSupervisionAParent(true);
             a->SetCareAndSupervisionActing2OrMore(true);
             a->SetCareAndSupervisionCourtFamilyProceeding(true);
         },
         {{"Claim1A P3",
           {{"{1}", "[x]"}, {"{2}", "[ ]"},          {"{3}", "[ ]"},    {"{4}", "[ ]"},
            {"{5}", "[x]"}, {"{6}", "[ ]"},          {"{7}", "[x]"},    {"{8}", "[x]"},
            {"{9}", "[ ]"}, {"{caspc}", "1,234.50"}, {"{caspcv}", " "}, {"{a}", "[ ]"},
            {"{b}", "[x]"}, {"{c}", "[ ]"},          {"{d}", "[ ]"},    {"{e}", "[ ]"},
            {"{f}", "[x]"}, {"{g}", "[ ]"},          {"{h}", "[ ]"},    {"{i}", "[x]"},
            {"{j}", "[ ]"}, {"{k}", "[ ]"},          {"{l}", "[x]"},    {"{or}", " "}}}}},
    });
}

// With only page 1 included, the panel switch adds neither a sheet nor a panel overrun log line.
TEST(CaseDetailsPagesTest, AnExcludedPageMakesNoPanelSheet) {
    ExportFixture f("Claim1", {1});
    f.claim.SetIncludePanelMembershipContSheet(true);
    ASSERT_TRUE(f.Export().Complete());
    EXPECT_EQ(f.Read().sheets.size(), 1u);
    // std::count matches whole log lines exactly, so even one panel overrun entry fails the test.
    EXPECT_EQ(std::count(f.services.log.begin(), f.services.log.end(),
                         "Begin Export Word Panel Membership Overrun"),
              0);
}

// Pages 2, 3 and 9 are included. The 401-character explanation overflows page 2 and the
// 771-character case text overflows page 3, so each of those pages gets a continuation sheet.
TEST(CaseDetailsPagesTest, APanelSheetFollowsTheContinuationSheetsInTheRunAndTheLog) {
    // Page 9 has no text and no panel sheet here, so it ends the run as a single sheet.
    ExportFixture f("Claim1", {2, 3, 9});
    // 401 characters is one past the late submission limit that this test relies on to create
    // sheet (2) of page 2.
    f.claim.LateSubmission()->SetExplanation(std::string(401, 'x'));
    f.claim.DetailsOfWork()->SetDetailsOfCase(std::string(771, 'c'));
    f.claim.SetIncludePanelMembershipContSheet(true);
    ASSERT_TRUE(f.Export().Complete());

    const docx::DocumentContent doc = f.Read();
    const Strings templates = {
        "Claim1 P2", "Claim1 P2 Late Submission Cont", "Claim1 P3", kCase, kPanel, "Claim1 P9"};
    ASSERT_EQ(doc.sheets.size(), templates.size());
    // Each page counts its sheets from 1.
    EXPECT_EQ(ReadTags(doc.sheets[1], templates[1])["{or}"], "(2)");
    EXPECT_EQ(ReadTags(doc.sheets[2], templates[2])["{detailsofcase}"], "See Page 3 (2)");
    EXPECT_EQ(ReadTags(doc.sheets[4], templates[4])["{or}"], "(3)");
    // The result is unused. The call is there for ReadTags' own checks: the text count matches and
    // every text fits the page 9 template.
    ReadTags(doc.sheets[5], templates[5]);

    // The expected log for page 3: one overrun pass for the long case text, a second begin for the
    // short enhancement, then the panel overrun, and the page's end line twice.
    EXPECT_EQ(PageLog(f.services.log, "Begin Export Word Claim1 Page 3"),
              (Strings{"Begin Export Word Claim1 Page 3", "Begin Export Word Generate OverRuns",
                       "End Export Word Generate OverRuns",
                       "Begin Export Word Generate OverRuns", // the short enhancement
                       "Begin Export Word Panel Membership Overrun",
                       "End Export Word Claim1 Page 3", "End Export Word Claim1 Page 3"}));
}

// The Claim1A run logs page 9 under the Claim1 page 9 names. With no text, one overrun begin comes
// before the panel overrun.
TEST(CaseDetailsPagesTest, Claim1APageNineLogsAsTheFirstFormsPageNine) {
    ExportFixture f("Claim1A", {9});
    f.claim.SetIncludePanelMembershipContSheet(true);
    ASSERT_TRUE(f.Export().Complete());
    EXPECT_EQ(PageLog(f.services.log, "Begin Export Word Claim1 Page 9"),
              (Strings{"Begin Export Word Claim1 Page 9", "Begin Export Word Generate OverRuns",
                       "Begin Export Word Panel Membership Overrun",
                       "End Export Word Claim1 Page 9", "End Export Word Claim1 Page 9"}));
}

namespace {

// One page 4 export of Claim1A: the values to set and the tags the single sheet must show.
struct CostsCase {
    const char* name;
    std::function<void(clsQX3Form&)> setUp;
    // Only these tags are compared; the others on the sheet are not checked.
    TagValues expected;
};

// Amounts are passed as text, as the claim stores them. SeparateCounselAndNonCounselDisbursements
// runs after every added disbursement, not once after all of them.
void AddDisbursement(clsQX3Form& c, const char* amount, const char* vat, bool counsel) {
    const auto d = c.AddDisbursement();
    d->SetAmount(amount);
    d->SetVAT(vat);
    d->SetCounsel(counsel);
    c.SeparateCounselAndNonCounselDisbursements();
}

// Net and VAT are stored as given. The expected tags show them in "{nex}" and "{vex}".
void AddExpertInvoice(clsQX3Form& c, const char* net, const char* vat) {
    const auto e = c.AddExpertInvoice();
    e->SetNetAmount(net);
    e->SetVATAmount(vat);
}

} // namespace

// Each case is a separate Claim1A export of page 4 alone. The worked sums are in the comments on
// each case's setUp.
TEST(PrivateLawCostsPageTest, TheCostSummary) {
    const std::vector<CostsCase> cases = {
        {"a new claim leaves every amount blank",
         [](clsQX3Form&) {},
         {{"{plpc}", " "},
          {"{fixedfee}", " "},
          {"{fixedfeevat}", " "},
          {"{total}", " "},
          {"{totalvat}", " "},
          {"{adv}", " "},
          {"{csl}", " "},
          {"{cslvat}", " "},
          {"{workatalllevelsreasons}", " "},
          {"{or}", " "}}},
        {"no fixed fee: the total is the disbursements and the experts' fees",
         [](clsQX3Form& c) {
             // With no fixed fee, the total is 40 + 200 = 240.00 and the VAT is 8 + 40 = 48.00.
             // The fee boxes stay blank.
             AddDisbursement(c, "40", "8", false);
             AddExpertInvoice(c, "200", "40");
         },
         {{"{fixedfee}", " "},
          {"{fixedfeevat}", " "},
          {"{nex}", "200.00"},
          {"{vex}", "40.00"},
          {"{dibs}", "40.00"},
          {"{dibsvat}", "8.00"},
          {"{total}", "240.00"},
          {"{totalvat}", "48.00"},
          {"{csl}", " "},
          {"{cslvat}", " "}}},
        {"a fixed fee with VAT at 17.5",
         [](clsQX3Form& c) {
             // The fixed fee's VAT is worked out as 100 × 17.5% = 17.50. With nothing else added,
             // the total and total VAT equal the fee and its VAT.
             c.SetVATRate("17.5");
             c.ActualCostsIncurred()->SetFixedFee("100");
         },
         {{"{fixedfee}", "100.00"},
          {"{fixedfeevat}", "17.50"},
          {"{total}", "100.00"},
          {"{totalvat}", "17.50"}}},
        {"VAT at 0: the worked-out VAT is blank, the items' own VAT shows",
         [](clsQX3Form& c) {
             // With a rate of 0, the worked-out VAT boxes show blank. The total is 100 + 40 + 200
             // = 340.00, leaving out the 300 advocacy. The total VAT comes only from the items'
             // own VAT: 8 + 40 = 48.00.
             c.SetVATRate("0");
             c.ActualCostsIncurred()->SetFixedFee("100");
             c.AddFASItem()->SetSettlementFee("300");
             AddDisbursement(c, "40", "8", false);
             AddExpertInvoice(c, "200", "40");
         },
         {{"{fixedfee}", "100.00"},
          {"{fixedfeevat}", " "},
          {"{adv}", "300.00"},
          {"{advvat}", " "},
          {"{dibsvat}", "8.00"},
          {"{vex}", "40.00"},
          {"{total}", "340.00"},
          {"{totalvat}", "48.00"}}},
        {"advocacy and counsel stay out of the total",
         [](clsQX3Form& c) {
             // "1000.005" prints as 1,000.01 and its VAT at 20% as 200.00. The counsel 500/100
             // shows only in its own boxes. The total 1,000.01 fits adding the unrounded amounts,
             // 1000.005 + 0.005 = 1000.010, rather than the shown 1,000.01 + 0.01 = 1,000.02.
             c.SetVATRate("20");
             c.ActualCostsIncurred()->SetFixedFee("1000.005");
             c.AddFASItem()->SetSettlementFee("300");
             AddDisbursement(c, "500", "100", true);
             AddDisbursement(c, "0.0050", "", false);
         },
         {{"{fixedfee}", "1,000.01"},
          {"{fixedfeevat}", "200.00"},
          {"{adv}", "300.00"},
          {"{advvat}", "60.00"},
          {"{csl}", "500.00"},
          {"{cslvat}", "100.00"},
          {"{dibs}", "0.01"},
          {"{total}", "1,000.01"},
          {"{totalvat}", "200.00"}}},
        {"the scheme's boxes and the stored profit costs",
         [](clsQX3Form& c) {
             // The stored profit costs and VAT print as amounts. The eight scheme switches map to
             // the "[x]" boxes in the expected map.
             const auto a = c.ActualCostsIncurred();
             a->SetPrivateLawProfitCosts("2500");
             a->SetPrivateLawProfitCostsVAT("500");
             a->SetPrivateLawNonLondon(true);
             a->SetPrivateLawPreviousClaimNo(true);
             a->SetPrivateLawcourtFamilyProceeding(true);
             a->SetPrivateLawSettlementFeeYes(true);
             a->SetPrivateLawLevel4(true);
             a->SetExceptionalCaseNo(true);
         },
         {{"{plpc}", "2,500.00"},
          {"{plpcv}", "500.00"},
          {"{1}", "[ ]"},
          {"{2}", "[x]"},
          {"{3}", "[ ]"},
          {"{4}", "[x]"},
          {"{5}", "[ ]"},
          {"{6}", "[ ]"},
          {"{7}", "[x]"},
          {"{8}", "[x]"},
          {"{9}", "[ ]"},
          {"{a}", "[ ]"},
          {"{b}", "[x]"},
          {"{c}", "[ ]"},
          {"{d}", "[ ]"},
          {"{e}", "[x]"}}},
    };
    // The same steps as Check, but against a single fixed template and one sheet.
    for (const CostsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1A", {4});
        c.setUp(f.claim);
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        EXPECT_TRUE(TagsLeft(doc).empty());
        ASSERT_EQ(doc.sheets.size(), 1u);
        TagValues got = ReadTags(doc.sheets[0], "Claim1A P4");
        for (const auto& [tag, text] : c.expected)
            EXPECT_EQ(got[tag], text) << tag;
    }
}

// The advocacy is the firm's own work: its VAT follows the claim's switch.
TEST(PrivateLawCostsPageTest, OwnWorkVATOnlyWhileTheClaimChargesVAT) {
    // Rate 20, advocacy 300, fixed fee 200, counsel 500/100 and a non-counsel disbursement of
    // 400/100. With VAT on: 60 = 20% of 300, 40 = 20% of 200, and the total VAT is 40 + 100 = 140.
    // With VAT off: the total VAT is only the disbursement's own 100.
    const struct {
        bool vat;
        const char* advocacyVAT;
        const char* fixedFeeVAT;
        const char* totalVAT;
    } cases[] = {{true, "60.00", "40.00", "140.00"}, {false, " ", " ", "100.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vat ? "with VAT" : "without VAT");
        ExportFixture f("Claim1A", {4});
        f.claim.SetVAT(c.vat);
        f.claim.SetVATRate("20");
        f.claim.AddFASItem()->SetSettlementFee("300");
        f.claim.ActualCostsIncurred()->SetFixedFee("200");
        AddDisbursement(f.claim, "500", "100", true);
        AddDisbursement(f.claim, "400", "100", false);
        ASSERT_TRUE(f.Export().Complete());
        TagValues got = ReadTags(f.Read().sheets.at(0), "Claim1A P4");
        EXPECT_EQ(got["{adv}"], "300.00");
        EXPECT_EQ(got["{advvat}"], c.advocacyVAT);
        EXPECT_EQ(got["{fixedfeevat}"], c.fixedFeeVAT);
        EXPECT_EQ(got["{totalvat}"], c.totalVAT);
        // Counsel VAT is the stored amount, so the VAT switch does not change it.
        EXPECT_EQ(got["{cslvat}"], "100.00");
        // Export leaves the stored rate as it was, whichever way the switch is set.
        EXPECT_EQ(f.claim.VATRate(), "20");
    }
}

// The reasons box holds 100 characters. The 101st moves the text to sheet 4(2) and puts a pointer
// on the page.
TEST(PrivateLawCostsPageTest, TheReasonsAtAndPastTheirLimit) {
    Check({
        {"100 characters stay on the page",
         "Claim1A",
         4,
         [](clsQX3Form& c) {
             c.ActualCostsIncurred()->SetPrivateLawWorkAtAllLevelsReasons(std::string(100, 'r'));
         },
         {{"Claim1A P4", {{"{workatalllevelsreasons}", std::string(100, 'r')}, {"{or}", " "}}}}},
        {"101 characters go to sheet 4(2)",
         "Claim1A",
         4,
         [](clsQX3Form& c) {
             c.ActualCostsIncurred()->SetPrivateLawWorkAtAllLevelsReasons(std::string(101, 'r'));
         },
         {{"Claim1A P4", {{"{workatalllevelsreasons}", "See Page 4 (2)"}, {"{or}", "(1)"}}},
          {"Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont",
           {{"{workatalllevelsreasons}", std::string(101, 'r')}, {"{or}", "(2)"}}}}},
    });
}

TEST(PrivateLawCostsPageTest, TheReasonsSheetIsMadeBetweenTheBoxesAboveAndTheSummary) {
    // The problems fall in the order in which the page meets them: the profit costs, the
    // continuation sheet (its template is missing here), then the fixed fee.
    ExportFixture f("Claim1A", {4});
    // This folder holds only the page template, so the reasons continuation template cannot be
    // found.
    TempDir templates;
    std::filesystem::copy_file(std::filesystem::path(QX3_TEMPLATES_DIR) / "Claim1A P4.docx",
                               templates.file("Claim1A P4.docx"));
    const auto costs = f.claim.ActualCostsIncurred();
    // "lots" is not an amount, so the profit costs give the first problem, on sheet 4(1).
    costs->SetPrivateLawProfitCosts("lots");
    costs->SetPrivateLawWorkAtAllLevelsReasons(std::string(101, 'r'));
    costs->SetFixedFee("a hundred");

    // The export runs with the reduced template folder instead of the installed one.
    const ExportResult result = f.Export(templates.path());

    EXPECT_FALSE(result.Complete());
    // The order of the problems follows the order in which the page runs its steps: profit costs,
    // then the reasons sheet, then the fixed fee after it.
    ASSERT_EQ(result.problems.size(), 3u);
    EXPECT_EQ(result.problems[0].sheet, "4(1)");
    EXPECT_NE(result.problems[0].what.find("Private law profit costs"), std::string::npos);
    EXPECT_EQ(result.problems[1].sheet, "4(2)");
    EXPECT_NE(result.problems[1].what.find("is missing"), std::string::npos);
    EXPECT_EQ(result.problems[2].sheet, "4(1)");
    EXPECT_EQ(result.problems[2].what,
              "Fixed fee: \"a hundred\" is not an amount; it was counted as 0.");
    // An unreadable fixed fee is reported but still lets the document be written.
    EXPECT_FALSE(result.problems[2].spoilsOutput);
}

// "£100" does not parse as an amount. The fee counts as 0 and its boxes are blank, so the total is
// the disbursement's 40.00 alone.
TEST(PrivateLawCostsPageTest, AFixedFeeThatIsNotAnAmountCountsAsNothingAndIsReported) {
    ExportFixture f("Claim1A", {4});
    f.claim.ActualCostsIncurred()->SetFixedFee("£100");
    AddDisbursement(f.claim, "40", "8", false);
    const ExportResult result = f.Export();
    // This is the only problem, and it still allows a complete document.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_FALSE(result.problems[0].spoilsOutput);
    ASSERT_EQ(result.written, f.Output()); // an odd amount still gives the document
    TagValues got = ReadTags(f.Read().sheets.at(0), "Claim1A P4");
    EXPECT_EQ(got["{fixedfee}"], " ");
    EXPECT_EQ(got["{fixedfeevat}"], " ");
    EXPECT_EQ(got["{total}"], "40.00");
}
