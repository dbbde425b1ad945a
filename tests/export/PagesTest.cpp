// The pages, claim values in and the texts in place of the tags out, read back from the
// exported document.
#include <gtest/gtest.h>

#include <functional>

#include "ExportFixture.h"
#include "TableSheets.h"
#include "TestFonts.h"
#include "mdOutcomesCollections.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// One page check: the form to build, the single page to export, the template its first sheet is
// read against, and a setUp that fills the claim before export.
struct PageCase {
    const char* name;
    std::string form;
    int page;
    std::string templateName;
    // Runs on the fixture's claim before Export, so only what it sets differs from a new claim.
    std::function<void(clsQX3Form&)> setUp;
    TagValues expected; // a subset of the page's tags
};

// The first sheet of the page, exported alone.
TagValues ExportPage(const PageCase& c) {
    // Only this one page is selected, so sheet 0 of the result is the page itself.
    ExportFixture f(c.form, {c.page});
    c.setUp(f.claim);
    const ExportResult result = f.Export();
    // An incomplete run returns no tags. Each expected tag in Check is then compared against a tag
    // that was never read, so every expected value is reported against its tag.
    EXPECT_TRUE(result.Complete()) << c.name;
    if (!result.Complete())
        return {};
    const docx::DocumentContent doc = f.Read();
    // Checked over the whole document, continuation sheets included: no tag may survive
    // unreplaced.
    EXPECT_TRUE(TagsLeft(doc).empty()) << c.name;
    // Only the first sheet is read; any continuation sheets are left to their own tests.
    return ReadTags(doc.sheets.at(0), c.templateName);
}

// Runs each case in a fresh fixture. SCOPED_TRACE attaches the case name to every failure inside
// the loop.
void Check(const std::vector<PageCase>& cases) {
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TagValues got = ExportPage(c);
        // Only the listed tags are compared; other tags on the page may hold anything.
        for (const auto& [tag, text] : c.expected)
            EXPECT_EQ(got[tag], text) << tag;
    }
}

// Returns the index of the first entry that starts with the code and a ")", or -1 when none does.
// For example, "F2" matches an entry beginning "F2)" but not one beginning "F20)".
int PositionOf(const OutcomeCollection& list, const std::string& code) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].rfind(code + ")", 0) == 0)
            return static_cast<int>(i);
    return -1;
}

// A setUp that leaves the claim as new, for cases that check the blank page.
const auto kNothing = [](clsQX3Form&) {};

} // namespace

TEST(PagesTest, PageOne) {
    // Unticked boxes read "[ ]" and ticked ones "[x]". Empty text boxes read back as a single
    // space.
    Check({
        {"a new claim", "Claim1", 1, "Claim1 P1", kNothing,
         {{"{1}", "[ ]"}, {"{9}", "[ ]"}, {"{stagenumber}", " "}, {"{totalcostsincurred}", " "},
          {"{or}", " "}}},
        {"values of Claim1", "Claim1", 1, "Claim1 P1",
         [](clsQX3Form& c) {
             c.SetCostsAssessedByCourt(true);
             c.SetExceptionalCaseFunding(true);
             c.SetStageNumber("2");
             // Typed "\r\n" breaks come back from the document as "\n".
             c.ClientDetails()->SetMoreThan1Certificate("AB/1\r\nAB/2");
             c.PreviousAdvice()->SetLegalHelpYes(true);
             // "1500" is expected as "1,500.00": two decimals with a thousands separator.
             c.PreviousAdvice()->SetTotalCostsIncurred("1500");
             c.PreviousAdvice()->SetInclusiveOfAllSolicitorsNo(true);
             c.PreviousAdvice()->SetInclusiveOfAllSolicitorsReasons("Two firms");
             c.PreviousAdvice()->SetFurtherClaimsYes(true);
         },
         {{"{1}", "[ ]"}, {"{2}", "[x]"}, {"{9}", "[x]"}, {"{stagenumber}", "2"},
          {"{morethan1certificate}", "AB/1\nAB/2"}, {"{3}", "[x]"}, {"{4}", "[ ]"},
          {"{totalcostsincurred}", "1,500.00"}, {"{5}", "[ ]"}, {"{6}", "[x]"},
          {"{inclusiveofallsolicitorsreasons}", "Two firms"}, {"{7}", "[x]"}, {"{8}", "[ ]"}}},
        {"Claim1A's own tick numbers", "Claim1A", 1, "Claim1A P1",
         [](clsQX3Form& c) {
             // The same kinds of answer as on Claim1, checked against Claim1A's own tag numbers.
             c.SetExceptionalCaseFunding(true);
             c.PreviousAdvice()->SetFurtherClaimsNo(true);
             // A total of "0" is expected blank, not "0.00".
             c.PreviousAdvice()->SetTotalCostsIncurred("0");
         },
         {{"{7}", "[x]"}, {"{5}", "[ ]"}, {"{6}", "[x]"}, {"{totalcostsincurred}", " "}}},
    });
}

TEST(PagesTest, PageTwo) {
    // The stage setter takes a position in the list, not a code, so the position of "F2" is looked
    // up here.
    const int f2 = PositionOf(StageOfCaseEndCollection(), "F2");
    // A missing code gives -1, and the first entry gives 0; the test stops on either, since it
    // needs a position above 0.
    ASSERT_GT(f2, 0);
    Check({
        {"every outcome unanswered", "Claim1", 2, "Claim1 P2", kNothing,
         {{"{g}", " "}, {"{h}", " "}, {"{i}", " "}, {"{j}", " "}, {"{k}", " "}, {"{l}", "[ ]"},
          {"{explanation}", " "}, {"{or}", " "}}},
        {"codes and dates of Claim1", "Claim1", 2, "Claim1 P2",
         [f2](clsQX3Form& c) {
             c.CaseInformation()->SetNameOfCourt("Leeds County Court");
             c.CaseInformation()->SetIssueOfProceedingsDate("01/02/24");
             c.OutcomeOfCase()->SetIssueOfProceedingsDate("09/09/09"); // Claim1A's, not here
             // The page is expected to show the code "F2" in {g}, not the position that was set.
             c.OutcomeOfCase()->SetStageOfCaseEnd(f2);
             c.OutcomeOfCase()->SetDamages(true);
             c.OutcomeOfCase()->SetWastedCostsOrderNo(true);
             // 400 characters fit the box: they appear in full and {or} stays blank, so no
             // continuation sheet is made.
             c.LateSubmission()->SetExplanation(std::string(400, 'e'));
         },
         {{"{nameofcourt}", "Leeds County Court"}, {"{issueofproceedingsdate}", "01/02/24"},
          {"{g}", "F2"}, {"{m}", "[x]"}, {"{q}", "[ ]"}, {"{r}", "[x]"},
          {"{explanation}", std::string(400, 'e')}, {"{or}", " "}}},
        {"an explanation of spaces alone, longer than its box, points to no sheet", "Claim1", 2,
         "Claim1 P2",
         [](clsQX3Form& c) { c.LateSubmission()->SetExplanation(std::string(401, ' ')); },
         {{"{explanation}", " "}, {"{or}", " "}}},
        {"a position its list lacks gives an empty code", "Claim1", 2, "Claim1 P2",
         [](clsQX3Form& c) {
             // Both positions lie outside their lists; the run still completes and both codes read
             // blank.
             c.OutcomeOfCase()->SetHowDidCaseEnd(999);
             c.OutcomeOfCase()->SetResult(-3);
         },
         {{"{h}", " "}, {"{i}", " "}}},
        {"Claim1A reads the outcome's dates", "Claim1A", 2, "Claim1A P2",
         [f2](clsQX3Form& c) {
             // Claim1A's page 2 takes the outcome's dates, unlike Claim1, which takes the case
             // information's date.
             c.OutcomeOfCase()->SetIssueOfProceedingsDate("09/09/09");
             c.OutcomeOfCase()->SetDateOfFinalOrder("10/10/10");
             // Claim1A shows the same "F2" code in {1} instead of {g}.
             c.OutcomeOfCase()->SetStageOfCaseEnd(f2);
             c.OutcomeOfCase()->SetPublicBenefitsAchieved(77);
             c.OutcomeOfCase()->SetCosts(true);
             c.OutcomeOfCase()->SetWastedCostsOrderYes(true);
             c.LateSubmission()->SetExplanation(std::string(5000, 'e')); // not on this form
         },
         {{"{issueofproceedingsdate}", "09/09/09"}, {"{dateoffinalorder}", "10/10/10"},
          {"{1}", "F2"}, {"{5}", " "}, {"{6}", "[x]"}, {"{b}", "[x]"}, {"{c}", "[ ]"},
          {"{or}", " "}}},
    });
}

TEST(PagesTest, ALongExplanationGoesOntoNumberedContinuationSheets) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // 900 words of ten characters with their spaces, ten to a line of the continuation sheet's
    // box: its 60 lines take the first 600 words, the other 300 make the second sheet.
    std::string text;
    // Each word is "word" and five digits, nine characters, plus the space before it after the
    // first. So 900 words take 8999 characters.
    for (int i = 0; i < 900; ++i)
        text += (i ? " " : "") + std::string("word") + std::to_string(10000 + i);
    // Only page 2 is selected; the continuation sheets come from the explanation alone.
    ExportFixture f("Claim1", {2});
    f.claim.LateSubmission()->SetExplanation(text);
    // Collects each progress message shown during the export, for the check at the end.
    RecordingProgressBar bar;
    ASSERT_TRUE(f.Export().Complete());

    const docx::DocumentContent doc = f.Read();
    // The page and two continuation sheets, with no other page added.
    ASSERT_EQ(doc.sheets.size(), 3u);
    TagValues page = ReadTags(doc.sheets[0], "Claim1 P2");
    TagValues second = ReadTags(doc.sheets[1], "Claim1 P2 Late Submission Cont");
    TagValues third = ReadTags(doc.sheets[2], "Claim1 P2 Late Submission Cont");
    // The box on the page holds only a pointer to the continuation sheets instead of the text.
    EXPECT_EQ(page["{explanation}"], "See Page 2 (2)");
    // Sheets are numbered in {or} from (1) on the page itself, through (2) and (3) on the
    // continuation sheets.
    EXPECT_EQ(page["{or}"], "(1)");
    EXPECT_EQ(second["{or}"], "(2)");
    EXPECT_EQ(third["{or}"], "(3)");
    // 600 words are 6000 characters including their leading spaces, less the one before the first
    // word: 5999 characters.
    EXPECT_EQ(second["{explanation}"], text.substr(0, 600 * 10 - 1));
    // The rest starts at offset 6000, just after the space that ends the second sheet's text, so
    // that space appears on neither sheet.
    EXPECT_EQ(third["{explanation}"], text.substr(600 * 10));
    // The third sheet of the second step gets its own progress message.
    EXPECT_NE(std::find(bar.shown.begin(), bar.shown.end(),
                        "2/2 Exporting Page 2 Continuation Sheet 3"),
              bar.shown.end());
}

TEST(PagesTest, CostsAwarded) {
    Check({
        {"a new claim: blanks and empty boxes", "Claim1", 9, "Claim1 P9", kNothing,
         {{"{precertcosts}", " "}, {"{duringcertlsc}", " "}, {"{1}", "[ ]"}, {"{8}", "[ ]"},
          {"{interestbreakdown}", " "}, {"{value}", " "}, {"{dmrcvrdtodate}", " "}}},
        {"values of Claim1", "Claim1", 9, "Claim1 P9",
         [](clsQX3Form& c) {
             const auto costs = c.DetailsOfCostsAwarded();
             costs->SetPreCertificateCosts("250");
             // A zero figure is expected blank.
             costs->SetDuringCertificateCostsLSC("0");
             costs->SetTotalCostsAwarded("999"); // not on this form
             costs->SetLeaveYes(true);
             costs->SetAddressOfService("1 High Street\r\nLeeds");
             costs->SetDateOrderServed("03/04/24");
             // "1234.5" is padded to two decimals and grouped: "1,234.50".
             c.DetailsOfMonies()->SetValue("1234.5");
         },
         {{"{precertcosts}", "250.00"}, {"{duringcertlsc}", " "}, {"{3}", "[x]"},
          {"{4}", "[ ]"}, {"{addressofservice}", "1 High Street\nLeeds"},
          {"{dateorderserved}", "03/04/24"}, {"{value}", "1,234.50"}}},
        {"Claim1A's total costs awarded", "Claim1A", 12, "Claim1A P12",
         [](clsQX3Form& c) {
             // Only Claim1A's costs page carries the total costs awarded, expected as "999.00".
             c.DetailsOfCostsAwarded()->SetTotalCostsAwarded("999");
             c.DetailsOfCostsAwarded()->SetOfferByDebtorNo(true);
             c.DetailsOfMonies()->SetValue("5"); // not on this form
         },
         {{"{totalcosts}", "999.00"}, {"{7}", "[ ]"}, {"{8}", "[x]"}}},
    });
}

TEST(PagesTest, DebtorsDetails) {
    // The same details and the same expected tags serve Claim1 page 10 and Claim1A page 13, so
    // both templates must use these tag names.
    const auto debtor = [](clsQX3Form& c) {
        const auto d = c.DebtorsDetails();
        // The "&" must survive the document's markup and read back as typed.
        d->SetSurnameOrOrganisation("Acme & Sons Ltd");
        d->SetAddress("1 High Street\r\nLeeds\r\nLS1 1AA");
        // Both flags are set at once, and each box is expected to show its own state.
        d->SetEmployed(true);
        d->SetUnEmployed(true);
        d->SetDebtorsIncome("250");
        d->SetDebtorCLSFundedNo(true);
    };
    const TagValues expected = {{"{surnameororganisation}", "Acme & Sons Ltd"},
                                {"{address}", "1 High Street\nLeeds\nLS1 1AA"},
                                {"{1}", "[x]"},
                                {"{2}", "[ ]"},
                                {"{3}", "[x]"},
                                {"{debtorsincome}", "250.00"},
                                {"{4}", "[ ]"},
                                {"{5}", "[x]"},
                                {"{or}", " "}};
    Check({
        {"a new claim", "Claim1", 10, "Claim1 P10", kNothing,
         {{"{debtorsincome}", " "}, {"{address}", " "}, {"{1}", "[ ]"}}},
        {"Claim1", "Claim1", 10, "Claim1 P10", debtor, expected},
        {"Claim1A", "Claim1A", 13, "Claim1A P13", debtor, expected},
    });
}

TEST(PagesTest, EverydayTextsOfShortLinesKeepTheirLines) {
    // Addresses of six lines, eight certificate references one a line, an offer of five lines:
    // each box holds them as they were typed.
    const std::string address = "Flat 2\r\n1 High St\r\nSnoring\r\nNorfolk\r\nNR21 0AA\r\nUK";
    // Six lines each, typed with "\r\n" breaks; AsRead gives the text expected back from the
    // document.
    const std::string employer = "Unit 4\r\nMill Road\r\nFakenham\r\nNorfolk\r\nNR21 8JB\r\nUK";
    const std::string offer =
        "GBP 50 a month\r\nfrom 1 May 2024\r\nby standing order\r\nfor 24 months\r\nin writing";
    std::string references;
    // Eight references, PB/1001 to PB/1008, with a break between each pair and none at the end.
    for (int i = 1001; i <= 1008; ++i)
        references += (i > 1001 ? "\r\n" : "") + std::string("PB/") + std::to_string(i);
    const auto certificates = [&](clsQX3Form& c) {
        c.ClientDetails()->SetMoreThan1Certificate(references);
    };
    const auto costsAwarded = [&](clsQX3Form& c) {
        c.DetailsOfCostsAwarded()->SetAddressOfService(address);
        c.DetailsOfCostsAwarded()->SetOfferByDebtorDetails(offer);
    };
    const auto debtor = [&](clsQX3Form& c) {
        c.DebtorsDetails()->SetAddress(address);
        c.DebtorsDetails()->SetEmployersAddress(employer);
    };
    const TagValues awarded = {{"{addressofservice}", AsRead(address)},
                               {"{offerbydebtordetails}", AsRead(offer)}};
    const TagValues addresses = {{"{address}", AsRead(address)},
                                 {"{employersaddress}", AsRead(employer)}};
    // Each setter is checked on both forms, on pages whose numbers differ between the forms.
    Check({
        {"Claim1 certificates", "Claim1", 1, "Claim1 P1", certificates,
         {{"{morethan1certificate}", AsRead(references)}}},
        {"Claim1A certificates", "Claim1A", 1, "Claim1A P1", certificates,
         {{"{morethan1certificate}", AsRead(references)}}},
        {"Claim1 costs awarded", "Claim1", 9, "Claim1 P9", costsAwarded, awarded},
        {"Claim1A costs awarded", "Claim1A", 12, "Claim1A P12", costsAwarded, awarded},
        {"Claim1 debtor", "Claim1", 10, "Claim1 P10", debtor, addresses},
        {"Claim1A debtor", "Claim1A", 13, "Claim1A P13", debtor, addresses},
    });
}

TEST(PagesTest, ATextTooLongForABoxWithoutContinuationSheetsIsCutAndListed) {
    // The box keeps its size, so the sheet stays one page: it shows the start of the text and
    // "…", the run lists the cut, and the document is still written.
    std::string pasted;
    // The sentence repeats until there are at least 10000 characters; resize then cuts it to
    // exactly 10000, mid-sentence.
    while (pasted.size() < 10000)
        pasted += "Reference PB/2023/04417 and the other certificates of the case. ";
    pasted.resize(10000);
    // Lines the box cannot hold at any size are run together, and that is cut.
    std::string lines, joined;
    // The same 200 lines are built twice: with breaks as typed, and joined by ", " as the box is
    // expected to show them.
    for (int i = 1; i <= 200; ++i) {
        lines += (i > 1 ? "\r\n" : "") + std::string("Mill Lane ") + std::to_string(i);
        joined += (i > 1 ? ", " : "") + std::string("Mill Lane ") + std::to_string(i);
    }
    const struct {
        std::string form;
        int page;
        std::string templateName;
        std::string tag;
        // Puts the text into the one field whose box is under test.
        std::function<void(clsQX3Form&, const std::string&)> set;
        std::string text;
        std::string label; // printed beside the box
        // Left empty when the box shows the start of the text itself.
        std::string shown = {}; // what the box shows the start of, when not the text
    } cases[] = {
        {"Claim1", 1, "Claim1 P1", "{casereferencenumber}",
         [](clsQX3Form& c, const std::string& t) { c.ClientDetails()->SetCaseReferenceNumber(t); },
         pasted, "Our case reference number"},
        {"Claim1A", 1, "Claim1A P1", "{casereferencenumber}",
         [](clsQX3Form& c, const std::string& t) { c.ClientDetails()->SetCaseReferenceNumber(t); },
         pasted, "Our case reference number"},
        {"Claim1", 10, "Claim1 P10", "{address}",
         [](clsQX3Form& c, const std::string& t) { c.DebtorsDetails()->SetAddress(t); }, lines,
         "Address", joined},
        {"Claim1A", 12, "Claim1A P12", "{offerbydebtordetails}",
         [](clsQX3Form& c, const std::string& t) {
             c.DetailsOfCostsAwarded()->SetOfferByDebtorDetails(t);
         },
         pasted, "Details of the offer"},
    };
    // The "…" as its UTF-8 bytes, so the suffix check below compares bytes.
    const std::string ellipsis = "\xE2\x80\xA6";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName + " " + c.tag);
        ExportFixture f(c.form, {c.page});
        c.set(f.claim, c.text);
        const ExportResult result = f.Export();
        // The document is still written, even though the text was cut.
        ASSERT_FALSE(result.written.empty());
        // Exactly one problem, the cut, is expected for each case.
        ASSERT_EQ(result.problems.size(), 1u);
        // The sheet is named by its page number and "(1)", the first sheet of that page.
        EXPECT_EQ(result.problems[0].sheet, std::to_string(c.page) + "(1)");
        // The message pairs the label printed beside the box with what CutTextProblem gives for
        // the full text.
        EXPECT_EQ(result.problems[0].what, c.label + ": " + CutTextProblem(c.text));
        // A cut is reported but does not spoil the output.
        EXPECT_FALSE(result.problems[0].spoilsOutput);
        const docx::DocumentContent doc = f.Read();
        // A single sheet: the box keeps its size and no continuation sheet is made.
        ASSERT_EQ(doc.sheets.size(), 1u);
        const std::string shown = ReadTags(doc.sheets[0], c.templateName)[c.tag];
        // More than the ellipsis and ten bytes must remain, so the start check below compares real
        // text.
        ASSERT_GT(shown.size(), ellipsis.size() + 10);
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
        // What the box shows, less the ellipsis, must be a prefix of the text. For the
        // run-together lines it must be a prefix of the joined form instead.
        EXPECT_EQ((c.shown.empty() ? c.text : c.shown)
                      .rfind(shown.substr(0, shown.size() - ellipsis.size()), 0),
                  0u)
            << "the start of the text";
    }
}
