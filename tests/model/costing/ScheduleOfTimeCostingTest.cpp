/*
 * Tests how a claim prices its schedule of time. Fee earners join a group through an exact match
 * on the group's unique id. A group reports its members' summed counts each time it is asked. Each
 * time item takes its rate from its fee earner's group according to its flags, takes its column
 * from its flags and its code's first letter, and adds enhancement percentages. The column and
 * advocacy totals must reflect every change at once. They also honour the form type's
 * advocacy-only filter and, on the family form, the scheme items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CostingClaims.h"
#include "RecordingServices.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetFASTotals.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// Reads each member's reference in the order the collection yields them, so a test can check that
// order.
std::vector<std::string> References(const ItemCollection<clsQX3FeeEarner>& members) {
    std::vector<std::string> out;
    for (const auto& member : members)
        out.push_back(member->Reference());
    return out;
}

class CostingTest : public ::testing::Test {
protected:
    // Declared before claim, so it is constructed first and destroyed after the claim.
    RecordingServices services;
    clsQX3Form claim;
};

// Fee earner groups and their members.

TEST_F(CostingTest, NewGroupAndFeeEarnerHaveNoMembersCountsOrGroup) {
    // A new group has no members and zero counts. A new fee earner has no group, and its group
    // reference is empty both directly and by property name.
    const auto group = claim.AddFeeEarnerGroup();
    EXPECT_EQ(group->FeeEarnersCollection()->Count(), 0);
    EXPECT_EQ(group->Calls(), 0);
    EXPECT_EQ(group->LettersIn(), 0);
    EXPECT_EQ(group->LettersOut(), 0);
    const auto feeEarner = claim.AddFeeEarner();
    EXPECT_EQ(feeEarner->Group(), nullptr);
    EXPECT_EQ(feeEarner->GroupReference(), "");
    EXPECT_EQ(feeEarner->PropertyByName("GroupReference"), "");
}

// Members come in the order they were added: B was added first and stays first, although A is
// given the lower order id.
TEST_F(CostingTest, MembersComeInCollectionOrderAndMatchTheGroupIdExactly) {
    const auto group = AddGroup(claim, "G");
    const auto b = AddFeeEarner(claim, "B", group->UniqueID());
    const auto a = AddFeeEarner(claim, "A", group->UniqueID());
    a->SetOrderID(1);
    b->SetOrderID(2);
    // Letter case counts: "id1" is not "ID1".
    const auto stranger = AddFeeEarner(claim, "C", "id1");
    // The first group gets "ID1", so the stranger's "id1" differs only in letter case and must not
    // match.
    ASSERT_EQ(group->UniqueID(), "ID1");

    EXPECT_EQ(References(*group->FeeEarnersCollection()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(a->Group(), group);
    EXPECT_EQ(a->GroupReference(), "G");
    // Property names are looked up without regard to case.
    EXPECT_EQ(a->PropertyByName("groupreference"), "G");
    EXPECT_EQ(stranger->Group(), nullptr);
    EXPECT_EQ(stranger->GroupReference(), "");
}

TEST_F(CostingTest, GroupCountsAreTheMembersSumsReadAfresh) {
    const auto group = AddGroup(claim, "G");
    std::vector<ItemPtr<clsQX3FeeEarner>> members;
    // The members have calls 2, 0 and 5, letters in 20, 0 and 50, and letters out 200, 0 and 500,
    // so the sums are 7, 70 and 700.
    for (const int calls : {2, 0, 5}) {
        members.push_back(AddFeeEarner(claim, "F", group->UniqueID()));
        members.back()->SetCalls(calls);
        members.back()->SetLettersIn(calls * 10);
        members.back()->SetLettersOut(calls * 100);
    }
    // A fee earner in another group adds nothing to this group's counts.
    AddFeeEarner(claim, "other", "ID99")->SetCalls(1000);
    EXPECT_EQ(group->Calls(), 7);
    EXPECT_EQ(group->LettersIn(), 70);
    EXPECT_EQ(group->LettersOut(), 700);
    // Changing a member shows at once (2 becomes 1, so the total is 6), with no rebuild step,
    // because the sums are read afresh.
    members[0]->SetCalls(1);
    EXPECT_EQ(group->Calls(), 6);
    EXPECT_EQ(group->PropertyByName("Calls"), "6");
}

// Schedule of time items.

TEST_F(CostingTest, RateAndColumnFollowTheFlagsInOrderOfPriority) {
    // The four group rates are used as follows, as the cases show: the first is the default and
    // the one used under H, the second is for advocacy, the third for counsel, and the fourth for
    // travel or waiting.
    const auto group = AddGroup(claim, "G", "10.00", "20.00", "30.00", "40.00");
    const auto feeEarner = AddFeeEarner(claim, "FE", group->UniqueID());
    // Bit flags: advocacy, counsel, travel, waiting and use-hourly-rate.
    enum : unsigned { A = 1, C = 2, T = 4, W = 8, H = 16 };
    const struct {
        unsigned flags;
        const char* rate;
        int column;
    } cases[] = {
        {0, "10.00", 0},     {A, "20.00", 0},
        {C, "30.00", 0},     {A | C, "30.00", 0},
        {T, "40.00", 3},     {W, "40.00", 4},
        {T | W, "40.00", 3}, {A | T, "40.00", 3},
        {H | A, "10.00", 0}, {H | C, "10.00", 0},
        {H | T, "10.00", 3}, {H | W, "10.00", 4},
        {H, "10.00", 0},     {H | A | C | T | W, "10.00", 3},
    };
    for (const auto& c : cases) {
        const auto item = AddTime(claim, feeEarner->UniqueID(), "01:30");
        item->SetAdvocacy(c.flags & A);
        item->SetCounsel(c.flags & C);
        item->SetTravel(c.flags & T);
        item->SetWaiting(c.flags & W);
        item->SetUseHourlyRate(c.flags & H);
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(Pounds(item->Rate()), c.rate);
        EXPECT_EQ(item->TimeColumn(), c.column);
        // The time 01:30 is 1.5 hours, so the basic claim is the rate's units × 3 / 2, for example
        // 40.00 → 60.00.
        EXPECT_EQ(item->BasicClaim(), Money::FromUnits(item->Rate().Units() * 3 / 2));
    }
}

TEST_F(CostingTest, ColumnFollowsTheCodesFirstLetterCaseSensitively) {
    // An uppercase first letter decides the column: H gives 2, and D, R or O give 1. Lowercase
    // letters, other letters and an empty code give 0.
    const std::pair<const char*, int> cases[] = {
        {"HDI", 2}, {"DOT", 1}, {"ROP", 1}, {"OOT", 1}, {"ACL", 0}, {"", 0},
        {"hdi", 0}, {"dot", 0}, {"rop", 0}, {"oot", 0}, {"X", 0},   {"H", 2},
    };
    for (const auto& [code, column] : cases)
        EXPECT_EQ(AddTime(claim, "", "00:10", code)->TimeColumn(), column) << code;
    const auto travel = AddTime(claim, "", "00:10", "HDI");
    // The travel flag takes precedence over the code's column.
    travel->SetTravel(true);
    EXPECT_EQ(travel->TimeColumn(), 3);
}

TEST_F(CostingTest, EnhancementsAddUpAndAreTakenOfTheBasicClaimInPence) {
    const auto group = AddGroup(claim, "G", "100.00");
    // The group's percentage counts only while the group's Enhance is on, and the item's linked
    // enhancement counts only while IncludeInEnhancements is on. Together they give 15 + 50 = 65,
    // and 100 × 1.65 = 165.
    group->SetEnhancementRate("15.00");
    const auto feeEarner = AddFeeEarner(claim, "FE", group->UniqueID());
    const auto enhancement = AddEnhancement(claim, "50.00");
    const auto item = AddTime(claim, feeEarner->UniqueID(), "01:00");
    item->SetEnhancementUniqueID(enhancement->UniqueID());

    // Each part counts only while its switch is on.
    EXPECT_EQ(Pounds(item->TotalEnhancementPercentage()), "0.00");
    EXPECT_EQ(Pounds(item->Claim()), "100.00");
    group->SetEnhance(true);
    EXPECT_EQ(Pounds(item->TotalEnhancementPercentage()), "15.00");
    item->SetIncludeInEnhancements(true);
    EXPECT_EQ(Pounds(item->TotalEnhancementPercentage()), "65.00");
    EXPECT_EQ(Pounds(item->BasicClaim()), "100.00");
    EXPECT_EQ(Pounds(item->Claim()), "165.00");
    // By property name, a whole percentage shows with no decimal places.
    EXPECT_EQ(item->PropertyByName("TotalEnhancementPercentage"), "65");
    group->SetEnhance(false);
    // With the group's part off, only 50% remains: 100 × 1.5 = 150.
    EXPECT_EQ(Pounds(item->Claim()), "150.00");

    // 10.01 with 33.33 per cent: 3.336333 -> 3.3363, claim 13.3463 -> 13.35.
    group->SetHourlyRate("10.01");
    enhancement->SetRate("33.33");
    EXPECT_EQ(Pounds(item->BasicClaim()), "10.01");
    EXPECT_EQ(Pounds(item->Claim()), "13.35");
    // A half-pence enhancement rounds away from zero: 0.05 × 50% = 0.025 -> 0.08 in all.
    group->SetHourlyRate("0.05");
    enhancement->SetRate("50");
    // 0.05 + 0.025 = 0.075, which is shown to the pence as 0.08.
    EXPECT_EQ(Pounds(item->Claim()), "0.08");
    // A fractional per cent keeps its digits: 12.5 as text.
    enhancement->SetRate("12.5");
    EXPECT_EQ(item->PropertyByName("TotalEnhancementPercentage"), "12.5");
}

TEST_F(CostingTest, NoTimeCostsNothingWhateverTheFlags) {
    const auto group = AddGroup(claim, "G", "10.00", "20.00", "30.00", "40.00");
    group->SetEnhance(true);
    group->SetEnhancementRate("50");
    const auto item =
        AddTime(claim, AddFeeEarner(claim, "FE", group->UniqueID())->UniqueID(), "00:00");
    item->SetAdvocacy(true);
    item->SetTravel(true);
    EXPECT_EQ(item->BasicClaim(), Money());
    EXPECT_EQ(item->Claim(), Money());
}

TEST_F(CostingTest, FeeEarnerMembersDatesAndNamesTheGridReads) {
    const auto group = AddGroup(claim, "Partners", "60.00");
    const auto feeEarner = AddFeeEarner(claim, "JS", group->UniqueID());
    // At 60.00 an hour, 7 minutes costs 7.00, and the HDI code puts the item in column 2.
    const auto item = AddTime(claim, feeEarner->UniqueID(), "00:07", "HDI");
    EXPECT_EQ(item->FeeEarner(), feeEarner);
    EXPECT_EQ(item->FeeEarnerGroup(), group);
    EXPECT_EQ(item->FeeEarnerReference(), "JS");
    EXPECT_EQ(item->FeeEarnerInitials(), "JS");
    // The sort key is empty until a date is set. The date 13/12/2026 is read day first and gives
    // the key 20261213.
    EXPECT_EQ(item->DDateSerial(), "");
    item->SetdDate("13/12/2026");
    EXPECT_EQ(item->DDateSerial(), "20261213");

    // The grid reads these values by name, matched without regard to case. Money is shown to two
    // places and the whole percentage with none.
    const std::pair<const char*, const char*> byName[] = {
        {"FeeEarnerReference", "JS"},
        {"feeearnerinitials", "JS"},
        {"DDateSerial", "20261213"},
        {"DDate", "13/12/2026"},
        {"TimeColumn", "2"},
        {"Rate", "60.00"},
        {"BasicClaim", "7.00"},
        {"Claim", "7.00"},
        {"TotalEnhancementPercentage", "0"},
    };
    for (const auto& [name, value] : byName)
        EXPECT_EQ(item->PropertyByName(name), value) << name;
}

// Schedule of time totals.

TEST_F(CostingTest, AClaimWithoutTimeTotalsNothing) {
    // Every column of an empty claim shows no time and no money.
    for (std::int32_t column = 0; column < tcColumnCount; ++column) {
        EXPECT_EQ(GetColumnTotalTime(claim, column), "00:00");
        EXPECT_EQ(GetColumnTotalMoney(claim, column), Money());
    }
    EXPECT_EQ(GetColumnsGrandTotal(claim), Money());
    EXPECT_EQ(GetAdvocacyTotal(claim), Money());
}

TEST_F(CostingTest, ColumnTotalsAddTimesAndClaimsOfTheBilledItems) {
    // The rates are 45.35 for attendance, 60.00 for advocacy, 0.00 for counsel and 30.00 for
    // travel.
    const auto group = AddGroup(claim, "G", "45.35", "60.00", "0.00", "30.00");
    const std::string fe = AddFeeEarner(claim, "FE", group->UniqueID())->UniqueID();
    AddTime(claim, fe, "00:40", "ACL");                  // 30.2333 -> 30.23
    AddTime(claim, fe, "00:40", "ACL");                  // 30.23
    AddTime(claim, fe, "00:07", "DOT");                  // 5.290833 -> 5.29
    // Travel puts the item in column 3 despite the HDI code, and it is priced at the travel rate.
    AddTime(claim, fe, "01:00", "HDI")->SetTravel(true); // travel, not hearing: 30.00
    const auto advocacy = AddTime(claim, fe, "00:30", "HDI");
    // This item stays in HDI's column 2 but takes the advocacy rate: 0.5 × 60.00 = 30.00.
    advocacy->SetAdvocacy(true); // 30.00

    const char* times[] = {"01:20", "00:07", "00:30", "01:00", "00:00"};
    // Column 0 is 30.23 + 30.23 = 60.46. Each item's claim is rounded to pence before it is
    // summed: the unrounded 60.4667 would show as 60.47.
    const char* money[] = {"60.46", "5.29", "30.00", "30.00", "0.00"};
    for (std::int32_t column = 0; column < tcColumnCount; ++column) {
        EXPECT_EQ(GetColumnTotalTime(claim, column), times[column]) << column;
        EXPECT_EQ(Pounds(GetColumnTotalMoney(claim, column)), money[column]) << column;
    }
    // The grand total is 60.46 + 5.29 + 30.00 + 30.00 = 125.75. The advocacy total counts only the
    // item flagged for advocacy.
    EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), "125.75");
    EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "30.00");
    // A column number outside 0 to 4 has no items.
    EXPECT_EQ(GetColumnTotalTime(claim, 7), "00:00");
    EXPECT_EQ(GetColumnTotalMoney(claim, -1), Money());
}

// The column figures come from one pass kept until the claim changes: any change shows at once.
TEST_F(CostingTest, ColumnTotalsFollowEveryChangeToWhatPricesThem) {
    const auto group = AddGroup(claim, "G", "10.00");
    const auto feeEarner = AddFeeEarner(claim, "FE", group->UniqueID());
    const auto item = AddTime(claim, feeEarner->UniqueID(), "01:00");
    EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), "10.00");
    // A rate change on the group reprices the item without any call on the item itself.
    group->SetHourlyRate("20.00");
    EXPECT_EQ(Pounds(GetColumnTotalMoney(claim, tcAttendance)), "20.00");
    item->SetTTime("00:30");
    EXPECT_EQ(GetColumnTotalTime(claim, tcAttendance), "00:30");
    EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), "10.00");
    // Changing the code moves the item's time from attendance to documents.
    item->SetCode("DOT");
    EXPECT_EQ(GetColumnTotalTime(claim, tcDocuments), "00:30");
    EXPECT_EQ(GetColumnTotalTime(claim, tcAttendance), "00:00");
    // A fee earner without a group leaves the item with no rate, so its claim is 0.00.
    feeEarner->SetGroupUniqueID("");
    EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), "0.00");
    feeEarner->SetGroupUniqueID(group->UniqueID());
    // This deletes the claim's only time item, which is numbered 1, and it drops out of every
    // total.
    claim.DeleteScheduleOfTimeItem(1);
    EXPECT_EQ(GetColumnTotalTime(claim, tcDocuments), "00:00");
    EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), "0.00");
}

TEST_F(CostingTest, TheBillFilterLeavesOutNonAdvocacyOnlyWhereTheFormSaysSo) {
    // The non-advocacy item is 1 hour × 10.00 and the advocacy item is 0.5 hour × 20.00, each
    // 10.00, so together they make 20.00.
    const auto group = AddGroup(claim, "G", "10.00", "20.00");
    const std::string fe = AddFeeEarner(claim, "FE", group->UniqueID())->UniqueID();
    AddTime(claim, fe, "01:00", "ACL");
    AddTime(claim, fe, "00:30", "ACL")->SetAdvocacy(true);
    const struct {
        const char* form;
        bool exclude;
        const char* time;
        const char* money;
    } cases[] = {
        {"Claim1A", true, "00:30", "10.00"},
        {"Claim1A", false, "01:30", "20.00"},
        {"Claim1", true, "01:30", "20.00"},
        {"claim1", true, "00:30", "10.00"}, // the form type is compared exactly
    };
    for (const auto& c : cases) {
        claim.SetFormType(c.form);
        claim.SetExcludeNonAdvocacy(c.exclude);
        SCOPED_TRACE(std::string(c.form) + (c.exclude ? " excluding" : ""));
        EXPECT_EQ(GetColumnTotalTime(claim, 0), c.time);
        EXPECT_EQ(Pounds(GetColumnTotalMoney(claim, 0)), c.money);
        EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), c.money);
        // Advocacy items always pass the filter.
        EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "10.00");
    }
}

TEST_F(CostingTest, TheFamilyFormsAdvocacyTotalComesFromSchemeItemsWhileThereAreAny) {
    claim.SetFormType("Claim1A");
    const auto group = AddGroup(claim, "G", "10.00", "20.00");
    const std::string fe = AddFeeEarner(claim, "FE", group->UniqueID())->UniqueID();
    // From time items alone, advocacy is 1 × 20.00 + 0.25 × 20.00 = 25.00.
    AddTime(claim, fe, "01:00", "HDI")->SetAdvocacy(true);
    AddTime(claim, fe, "00:15", "HDI")->SetAdvocacy(true);
    const auto scheme = claim.AddFASItem();
    scheme->SetHearingUnits(1);
    scheme->SetRateForUnits("123.45");
    scheme->SetBoltOnClaimed("33.33");
    // The scheme total is 123.45 plus a 33.33% bolt-on of 41.1459 (41.145885 kept to four places),
    // which is 164.5959.
    ASSERT_EQ(Places4(GetFASTotal(claim)), "164.5959");
    EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "164.60");
    claim.DeleteFASItem(1);
    // Once the last scheme item is deleted, the advocacy total falls back to the time items.
    EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "25.00");
    // On "Claim1" scheme items never count.
    claim.AddFASItem()->SetSettlementFee("99.00");
    EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "99.00");
    claim.SetFormType("Claim1");
    EXPECT_EQ(Pounds(GetAdvocacyTotal(claim)), "25.00");
}

} // namespace
