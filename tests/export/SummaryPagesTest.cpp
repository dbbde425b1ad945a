// The summary pages (Claim1 page 8, Claim1A page 11): claim values in, the figures in place of
// the tags out, every figure the costing's own.
#include <gtest/gtest.h>

#include <functional>

#include "ExportFixture.h"
#include "ItemsOnSheet.h"
#include "SummaryFigures.h"
#include "TimeFormatting.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// A fee earner group with these communications rates ("calls", "letters in", "letters out")
// and one fee earner with these counts.
ItemPtr<clsQX3FeeEarnerGroup> AddCommsGroup(clsQX3Form& claim, const std::string& name,
                                            const Strings& rates, std::vector<int> counts) {
    // Rates and counts are both read in the order calls, letters in, letters out. at() throws if
    // either list is shorter than three.
    const auto group = claim.AddFeeEarnerGroup();
    group->SetName(name);
    // The group's reference is the first two characters of the name, and its one fee earner's is
    // the first character and "1".
    group->SetReference(name.substr(0, 2));
    group->SetCallsRate(rates.at(0));
    group->SetLettersInRate(rates.at(1));
    group->SetLettersOutRate(rates.at(2));
    const auto member = claim.AddFeeEarner();
    member->SetReference(name.substr(0, 1) + "1");
    // The fee earner belongs to the group through the group's UniqueID.
    member->SetGroupUniqueID(group->UniqueID());
    member->SetCalls(counts.at(0));
    member->SetLettersIn(counts.at(1));
    member->SetLettersOut(counts.at(2));
    // The group is returned so callers can add enhancements or an hourly rate.
    return group;
}

void AddCounselFee(clsQX3Form& claim, const std::string& counselID, const std::string& amount,
                   const std::string& vat) {
    const auto fee = claim.AddDisbursement();
    fee->SetCounsel(true);
    fee->SetCounselUniqueID(counselID);
    fee->SetAmount(amount);
    fee->SetVAT(vat);
    // The split is redone after each added disbursement, here and in AddOtherDisbursement. Each
    // helper therefore leaves the claim split, whatever follows.
    claim.SeparateCounselAndNonCounselDisbursements();
}

void AddOtherDisbursement(clsQX3Form& claim, const std::string& amount, const std::string& vat) {
    const auto d = claim.AddDisbursement();
    d->SetDescription("Court fee");
    d->SetAmount(amount);
    d->SetVAT(vat);
    claim.SeparateCounselAndNonCounselDisbursements();
}

void AddExpert(clsQX3Form& claim, const std::string& net, const std::string& vat) {
    const auto e = claim.AddExpertInvoice();
    e->SetExpertGroup("Medical");
    e->SetExpertType("Psychiatrist");
    e->SetNetAmount(net);
    e->SetVATAmount(vat);
}

// A claim with something in every figure of the summary: time, communications of two groups
// with both kinds of enhancement, a third group the form has no row for, experts, other
// disbursements, three counsel with fees, scheme items with and without VAT.
void RichClaim(clsQX3Form& claim) {
    claim.SetVATRate("17.5");
    // Counts of 7 calls, 12 letters in and 21 letters out. The 7 calls later read back as {tc1}.
    const auto partner = AddCommsGroup(claim, "Partner", {"4.10", "3.55", "6.30"}, {7, 12, 21});
    partner->SetHourlyRate("171.25");
    partner->SetEnhanceComms(true);
    // A group enhancement of 12.5% on top of the claim-wide letters-out enhancement set below.
    partner->SetEnhancementRate("12.5");
    AddCommsGroup(claim, "Trainee", {"2.20", "1.95", "3.35"}, {3, 0, 9});
    AddCommsGroup(claim, "Paralegal", {"1.10", "0", "0"}, {4, 0, 0});
    const auto enhancement = claim.AddEnhancement();
    enhancement->SetRate("33.333");
    claim.Communications()->SetEnhanceLettersOut(true);
    // The claim-wide letters-out enhancement is linked by the enhancement's UniqueID.
    claim.Communications()->SetLettersOutEnhancementUniqueID(enhancement->UniqueID());
    const auto time = claim.AddScheduleOfTimeItem();
    // FeeEarner(1) is the partner's fee earner, the first one added.
    time->SetFeeEarnerUniqueID(claim.FeeEarner(1)->UniqueID());
    time->SetTTime("02:47");
    time->SetCode("ACL");
    AddExpert(claim, "1250.00", "250.00");
    AddExpert(claim, "380.45", "0");
    AddOtherDisbursement(claim, "120.33", "21.06");
    // Three counsel, each with one fee of 1000.10 and 175.02 VAT.
    for (const char* account : {"1A001", "2B002", "3C003"}) {
        const auto counsel = claim.AddCounsel();
        counsel->SetAccountNumber(account);
        AddCounselFee(claim, counsel->UniqueID(), "1000.10", "175.02");
    }
    const auto fas = claim.AddFASItem();
    fas->SetRateForUnits("300");
    fas->SetHearingUnits(2);
    fas->SetVATForFAS("105");
    // A second scheme item with no VAT set; reading the scheme's VAT gives it "0".
    claim.AddFASItem()->SetRateForUnits("0");
}

// Exports, optionally copies the whole result out through result, and reads the summary page's
// tags from the first sheet. When nothing is written, it records a failure and returns no tags.
TagValues ExportedSummary(ExportFixture& f, ExportResult* result = nullptr) {
    const bool claim1 = f.claim.FormType() == "Claim1";
    const ExportResult r = f.Export();
    if (result != nullptr)
        *result = r;
    EXPECT_FALSE(r.written.empty());
    if (r.written.empty())
        return {};
    const docx::DocumentContent doc = f.Read();
    EXPECT_TRUE(TagsLeft(doc).empty());
    // The first sheet is passed through WithoutItems before reading, with 0 for Claim1 and 2 for
    // Claim1A.
    return ReadTags(WithoutItems(doc.sheets.at(0), claim1 ? 0 : 2),
                    claim1 ? "Claim1 P8" : "Claim1A P11");
}

} // namespace

TEST(SummaryPagesTest, CommunicationRows) {
    const struct {
        const char* name;
        std::function<void(clsQX3Form&)> setUp;
        TagValues expected;
    } cases[] = {
        {"one group, 3 letters out at 5.00",
         [](clsQX3Form& c) {
             // 3 letters out at 5.00 give 15.00. That is the whole communications total, and every
             // other row stays blank.
             AddCommsGroup(c, "Solicitor", {"0", "0", "5.00"}, {0, 0, 3});
         },
         {{"{loir1}", "5.00"},
          {"{lo1}", "3"},
          {"{loenh1}", " "},
          {"{lototal1}", "15.00"},
          {"{loir2}", " "},
          {"{lo2}", " "},
          {"{lototal2}", " "},
          {"{liir1}", " "},
          {"{li1}", " "},
          {"{tc1}", " "},
          {"{tctotal2}", " "},
          {"{cmtotal}", "15.00"}}},
        {"a group with a rate but no letters out leaves row 1 to the next",
         [](clsQX3Form& c) {
             // The partner has a letters-out rate but no letters, so it takes no row, and the
             // solicitor's 2 letters at 5.00 fill row 1.
             AddCommsGroup(c, "Partner", {"0", "0", "9.00"}, {0, 0, 0});
             AddCommsGroup(c, "Solicitor", {"0", "0", "5.00"}, {0, 0, 2});
         },
         {{"{loir1}", "5.00"}, {"{lo1}", "2"}, {"{lototal1}", "10.00"}, {"{lo2}", " "}}},
        {"both enhancements of letters out",
         [](clsQX3Form& c) {
             const auto g = AddCommsGroup(c, "Solicitor", {"0", "0", "10.00"}, {0, 0, 4});
             g->SetEnhanceComms(true);
             // The enhancements are each worked on the base of 4 × 10.00 = 40.00. The group's 10%
             // gives 4.00 and the claim's 50% gives 20.00, so 24.00 in {loenh1} and 64.00 in all.
             g->SetEnhancementRate("10");
             const auto e = c.AddEnhancement();
             e->SetRate("50");
             c.Communications()->SetEnhanceLettersOut(true);
             c.Communications()->SetLettersOutEnhancementUniqueID(e->UniqueID());
         },
         {{"{loir1}", "10.00"},
          {"{lo1}", "4"},
          {"{loenh1}", "24.00"},
          {"{lototal1}", "64.00"},
          {"{cmtotal}", "64.00"}}},
        {"every type in its own rows",
         [](clsQX3Form& c) {
             AddCommsGroup(c, "Partner", {"4.00", "3.00", "2.00"}, {1, 2, 3});
             // Rows follow group order in each type. Calls: 4 × 4.00 and 5 × 1.00. Letters in: 2 ×
             // 3.00, with none for the trainee at rate 0. Letters out: 3 × 2.00 and 2 × 1.50.
             // Together that makes 24.00.
             AddCommsGroup(c, "Trainee", {"1.00", "0", "1.50"}, {5, 9, 2});
         },
         {{"{tcir1}", "4.00"},
          {"{tc1}", "1"},
          {"{tcir2}", "1.00"},
          {"{tctotal2}", "5.00"},
          {"{li1}", "2"},
          {"{litotal1}", "6.00"},
          {"{li2}", " "},
          {"{lo2}", "2"},
          {"{lototal2}", "3.00"},
          {"{cmtotal}", "24.00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is exported on both forms, on the summary page each form has.
        for (const char* form : {"Claim1", "Claim1A"}) {
            ExportFixture f(form, {std::string(form) == "Claim1" ? 8 : 11});
            c.setUp(f.claim);
            ExportResult result;
            TagValues got = ExportedSummary(f, &result);
            EXPECT_TRUE(result.Complete()) << form;
            for (const auto& [tag, text] : c.expected)
                EXPECT_EQ(got[tag], text) << form << " " << tag;
        }
    }
}

TEST(SummaryPagesTest, AThirdGroupOfATypeIsNamedAsAProblemAndLeftOutOfTheTotals) {
    for (const char* form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        const bool claim1 = std::string(form) == "Claim1";
        ExportFixture f(form, {claim1 ? 8 : 11});
        AddCommsGroup(f.claim, "Partner", {"2.00", "0", "0"}, {1, 0, 0});
        AddCommsGroup(f.claim, "Solicitor", {"3.00", "0", "0"}, {1, 0, 0});
        // The trainee is the third group with calls, so its 4 calls at 5.00 find no row. Its one
        // letter out at 7.00 is only the first group of that type.
        AddCommsGroup(f.claim, "Trainee", {"5.00", "0", "7.00"}, {4, 0, 1});
        ExportResult result;
        TagValues got = ExportedSummary(f, &result);
        EXPECT_EQ(got["{tctotal1}"], "2.00");
        EXPECT_EQ(got["{tctotal2}"], "3.00");
        EXPECT_EQ(got["{lototal1}"], "7.00"); // its letters out have a row
        // 2.00 + 3.00 + 7.00: the trainee's 20.00 of calls is left out of both the communications
        // total and the profit costs.
        EXPECT_EQ(got["{cmtotal}"], "12.00");
        EXPECT_EQ(got["{npc}"], "12.00");
        // The document is written, but the run is not complete: the user is told which
        // group's communications the form could not carry.
        EXPECT_FALSE(result.written.empty());
        EXPECT_FALSE(result.Complete());
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].sheet, claim1 ? "8(1)" : "11(1)");
        // The message must name the type, the group and its count of 4.
        EXPECT_NE(result.problems[0].what.find("telephone calls of the fee earner group "
                                               "\"Trainee\" (4)"),
                  std::string::npos)
            << result.problems[0].what;
    }
}

TEST(SummaryPagesTest, Claim1Figures) {
    const struct {
        const char* name;
        std::function<void(clsQX3Form&)> setUp;
        TagValues expected;
    } cases[] = {
        {"a new claim: every figure blank",
         [](clsQX3Form&) {},
         {{"{cmtotal}", " "},
          {"{npc}", " "},
          {"{grandtotal}", " "},
          {"{counsel}", " "},
          {"{ncf}", " "},
          {"{csl1}", " "},
          {"{cslamt1}", " "},
          {"{or}", " "}}},
        {"VAT of 17.5 per cent on profit costs of 200.00",
         [](clsQX3Form& c) {
             c.SetVATRate("17.5");
             AddCommsGroup(c, "Solicitor", {"0", "0", "20.00"}, {0, 0, 10});
         },
         {{"{npc}", "200.00"},
          {"{vpc}", "35.00"},
          {"{ntotal}", "200.00"},
          {"{vtotal}", "35.00"},
          {"{grandtotal}", "235.00"}}},
        {"one counsel: counted, its fees in the totals, no rows",
         [](clsQX3Form& c) {
             const auto counsel = c.AddCounsel();
             counsel->SetAccountNumber("1A001");
             // The counsel is counted and its fees totalled, but one counsel gets no row. Its fees
             // are expected outside {ntotal} and {grandtotal}, which stay blank.
             AddCounselFee(c, counsel->UniqueID(), "100", "17.50");
         },
         {{"{counsel}", "1"},
          {"{ncf}", "100.00"},
          {"{vcf}", "17.50"},
          {"{cftotal}", "117.50"},
          {"{csl1}", " "},
          {"{cslamt1}", " "},
          {"{ntotal}", " "},
          {"{grandtotal}", " "}}},
        {"two counsel: a row each",
         [](clsQX3Form& c) {
             for (const char* account : {"1A001", "2B002"}) {
                 const auto counsel = c.AddCounsel();
                 counsel->SetAccountNumber(account);
                 AddCounselFee(c, counsel->UniqueID(), "100", "20");
             }
             // The second counsel gets a further fee: 100 + 20 + 50 + 0 = 170.00, beside the first
             // counsel's 120.00, for a total of 290.00.
             AddCounselFee(c, c.Counsel(2)->UniqueID(), "50", "0");
         },
         {{"{counsel}", "2"},
          {"{csl1}", "1A001"},
          {"{cslamt1}", "120.00"},
          {"{csl2}", "2B002"},
          {"{cslamt2}", "170.00"},
          {"{csl3}", " "},
          {"{cftotal}", "290.00"}}},
        {"seven counsel: six rows, all seven counted",
         [](clsQX3Form& c) {
             for (int i = 1; i <= 7; ++i) {
                 const auto counsel = c.AddCounsel();
                 counsel->SetAccountNumber("C" + std::to_string(i));
                 // Seven fees of 10.00 give 70.00, though only six counsel get rows.
                 AddCounselFee(c, counsel->UniqueID(), "10", "0");
             }
         },
         {{"{counsel}", "7"}, {"{csl6}", "C6"}, {"{cslamt6}", "10.00"}, {"{ncf}", "70.00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1", {8});
        c.setUp(f.claim);
        TagValues got = ExportedSummary(f);
        for (const auto& [tag, text] : c.expected)
            EXPECT_EQ(got[tag], text) << tag;
    }
}

// The firm's own VAT follows the claim's switch; what others charged keeps its VAT.
TEST(SummaryPagesTest, ProfitCostsVATOnlyWhileTheClaimChargesVAT) {
    const struct {
        const char* form;
        bool vat;
        TagValues expected;
    } cases[] = {
        {"Claim1",
         true,
         {{"{vpc}", "40.00"},
          {"{vtotal}", "70.00"},
          {"{grandtotal}", "420.00"},
          {"{vex}", "20.00"},
          {"{vdibs}", "10.00"},
          {"{vcf}", "17.50"}}},
        {"Claim1",
         false,
         {{"{vpc}", " "},
          {"{vtotal}", "30.00"},
          {"{grandtotal}", "380.00"},
          {"{vex}", "20.00"},
          {"{vdibs}", "10.00"},
          {"{vcf}", "17.50"}}},
        {"Claim1A", true, {{"{vpc}", "40.00"}, {"{vsubtotal}", "70.00"}, {"{vtotal}", "87.50"}}},
        {"Claim1A",
         false,
         {{"{vpc}", " "},
          {"{vsubtotal}", "30.00"},
          {"{vtotal}", "47.50"},
          {"{vex}", "20.00"},
          {"{vdibs}", "10.00"},
          {"{vcsl}", "17.50"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.vat ? " with VAT" : " without VAT"));
        ExportFixture f(c.form, {std::string(c.form) == "Claim1" ? 8 : 11});
        // VAT is switched on or off while the rate stays "20".
        f.claim.SetVAT(c.vat);
        f.claim.SetVATRate("20");
        AddCommsGroup(f.claim, "Solicitor", {"0", "0", "20.00"}, {0, 0, 10});
        AddExpert(f.claim, "100", "20");
        AddOtherDisbursement(f.claim, "50", "10");
        // With VAT: profit costs VAT 40.00 + experts 20.00 + other 10.00 = 70.00, and 350.00 net
        // makes 420.00. Without VAT the 40.00 goes, leaving 30.00 and 380.00. Claim1A's total adds
        // counsel's 17.50.
        AddCounselFee(f.claim, f.claim.AddCounsel()->UniqueID(), "100", "17.50");
        TagValues got = ExportedSummary(f);
        EXPECT_EQ(got["{npc}"], "200.00");
        for (const auto& [tag, text] : c.expected)
            EXPECT_EQ(got[tag], text) << tag;
        // The rate is kept for when VAT is ticked again.
        EXPECT_EQ(f.claim.VATRate(), "20");
    }
}

TEST(SummaryPagesTest, Claim1aTotalsTakeInTheSchemeAndCounsel) {
    ExportFixture f("Claim1A", {11});
    f.claim.SetVATRate("20");
    AddCommsGroup(f.claim, "Solicitor", {"0", "0", "10.00"}, {0, 0, 10});
    AddOtherDisbursement(f.claim, "50", "10");
    const auto fas = f.claim.AddFASItem();
    fas->SetRateForUnits("300");
    // One hearing unit at 300 is 300.00, as the assertion below confirms before the export.
    fas->SetHearingUnits(1);
    const auto counsel = f.claim.AddCounsel();
    AddCounselFee(f.claim, counsel->UniqueID(), "100", "20");
    ASSERT_EQ(GetFASTotal(f.claim), Money::FromPounds(300));

    TagValues got = ExportedSummary(f);
    // Profit costs 100.00 and other disbursements 50.00. Their VAT is 20.00 at 20% plus 10.00,
    // which gives the 30.00 subtotal below.
    EXPECT_EQ(got["{nsubtotal}"], "150.00");
    EXPECT_EQ(got["{nfas}"], "300.00");
    EXPECT_EQ(got["{ncsl}"], "100.00");
    EXPECT_EQ(got["{ntotal}"], "550.00"); // the subtotal and 400.00
    EXPECT_EQ(got["{vsubtotal}"], "30.00");
    // The scheme item has no VAT, so {vfas} is blank, and the VAT total is 30.00 + 20.00.
    EXPECT_EQ(got["{vfas}"], " ");
    EXPECT_EQ(got["{vcsl}"], "20.00");
    EXPECT_EQ(got["{vtotal}"], "50.00");
    // The scheme item without VAT has been given VAT "0".
    EXPECT_EQ(f.claim.FASItem(1)->VATForFAS(), "0");
}

TEST(SummaryPagesTest, EveryFigureIsTheCostingsOwn) {
    for (const char* form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        const bool claim1 = std::string(form) == "Claim1";
        ExportFixture f(form, {claim1 ? 8 : 11});
        RichClaim(f.claim);
        // The description is set before the export, which makes the first sheet from this claim.
        f.claim.ScheduleOfTimeItem(1)->SetDescription("Attendance on client to take instructions");
        TagValues got = ExportedSummary(f);
        f.claim.RenderScheduleOfTimeItemsForExport();
        const clsQX3Form& c = f.claim;

        // Makes sure the letters-out enhancement is non-zero, so the equality below covers it.
        ASSERT_FALSE(GetCommsEnhancement(c, 1, ctLettersOut).IsZero());
        // The expected figures are worked out after the export and the render call above.
        TagValues expected = SummaryFigures(f.claim);
        expected["{or}"] = " ";
        // The whole map must match: no tag more or less than SummaryFigures gives, with {or}
        // blank.
        EXPECT_EQ(got, expected);
        // Spot checks that the costing is what a reader of the page would work out.
        EXPECT_EQ(got["{csl3}"], claim1 ? "3C003" : "");
        EXPECT_EQ(got["{tc1}"], "7");
    }
}

TEST(SummaryPagesTest, AnExcludedPage11MakesNoSheetNotEvenForTheAdditionalInformation) {
    // Only page 1 of Claim1A is selected, though the time item's 30 short lines would otherwise
    // give page 11 more to carry.
    ExportFixture f("Claim1A", {1});
    f.claim.AddScheduleOfTimeItem()->SetDescription(ShortLines(30));
    ASSERT_TRUE(f.Export().Complete());
    EXPECT_EQ(f.Read().sheets.size(), 1u);
}
