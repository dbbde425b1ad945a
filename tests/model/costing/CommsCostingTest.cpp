/*
 * Tests the communications costing of a claim. It checks how the calls, letters-in and letters-out
 * rows of the form choose fee earner groups. It also checks how each row derives its rate, count,
 * basic amount, group and chosen enhancements and total, and how rows sum into the grand total and
 * net profit costs. Every test starts from the fixture's empty claim and builds groups through the
 * CostingClaims helpers. The services member is declared before the claim, so it is constructed
 * before the claim and destroyed after it.
 */
#include <gtest/gtest.h>

#include "CostingClaims.h"
#include "RecordingServices.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"

using namespace qx3;
using namespace qx3::test;

namespace {

class CommsCostingTest : public ::testing::Test {
protected:
    // A group with one fee earner holding these calls, at this calls rate.
    ItemPtr<clsQX3FeeEarnerGroup> CallsGroup(const std::string& reference, const std::string& rate,
                                             int calls) {
        // The group's time rates stay at the "0.00" defaults, and the fee earner reuses the
        // group's reference.
        const auto group = AddGroup(claim, reference);
        group->SetCallsRate(rate);
        AddFeeEarner(claim, reference, group->UniqueID())->SetCalls(calls);
        return group;
    }
    // The calls row of one group at this rate and count.
    ItemPtr<clsQX3FeeEarnerGroup> Row(const std::string& rate, int calls) {
        // Every call uses reference "G", so two calls give two groups with the same reference.
        return CallsGroup("G", rate, calls);
    }
    // Four places keep the fractions of a penny that only the grand total rounds.
    std::string Total(std::int32_t n = 1) { return Places4(GetCommsTotal(claim, n, ctCalls)); }
    std::string Enhancement(std::int32_t n = 1) {
        return Places4(GetCommsEnhancement(claim, n, ctCalls));
    }

    RecordingServices services;
    clsQX3Form claim;
};

TEST_F(CommsCostingTest, WithoutGroupsOrCountsEveryRowIsEmpty) {
    // This group has a rate but no fee earner counts, and G below has time but no rate, so neither
    // takes a row. Net profit is then 1 hour at 10.00 = 10.00, the same as the columns grand
    // total.
    AddGroup(claim, "no communications")->SetCallsRate("0.50");
    const auto group = AddGroup(claim, "G", "10.00");
    AddTime(claim, AddFeeEarner(claim, "FE", group->UniqueID())->UniqueID(), "01:00");
    for (std::int32_t type = ctCalls; type <= ctLettersOut; ++type)
        for (std::int32_t n = 1; n <= 2; ++n) {
            EXPECT_EQ(GetCommsFeeEarnerGroup(claim, n, type), nullptr);
            EXPECT_EQ(GetCommsRate(claim, n, type), Money());
            EXPECT_EQ(GetCommsCount(claim, n, type), "");
            EXPECT_EQ(GetCommsBasic(claim, n, type), Money());
            EXPECT_EQ(GetCommsGroupEnhancement(claim, n, type), Money());
            EXPECT_EQ(GetCommsEnhancement(claim, n, type), Money());
            EXPECT_EQ(GetCommsTotal(claim, n, type), Money());
        }
    EXPECT_EQ(GetCommsGrandTotal(claim), Money());
    EXPECT_EQ(Pounds(GetNetProfitCosts(claim)), "10.00");
    EXPECT_EQ(GetNetProfitCosts(claim), GetColumnsGrandTotal(claim));
}

// A's zero rate and B's zero calls skip both groups, so C and D take rows 1 and 2. Basic is rate ×
// count: 0.45 × 4 = 1.80 and 0.45 × 2 = 0.90, which sum to 2.70.
TEST_F(CommsCostingTest, RowsGoToTheFirstTwoGroupsWithARateAndCommunications) {
    CallsGroup("A", "0.00", 10);
    CallsGroup("B", "0.50", 0);
    const auto c = CallsGroup("C", "0.45", 4);
    const auto d = CallsGroup("D", "0.45", 2);
    CallsGroup("E", "0.45", 9);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, ctCalls), c);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 2, ctCalls), d);
    EXPECT_EQ(Pounds(GetCommsBasic(claim, 1, ctCalls)), "1.80");
    EXPECT_EQ(Pounds(GetCommsBasic(claim, 2, ctCalls)), "0.90");
    EXPECT_EQ(GetCommsCount(claim, 1, ctCalls), "4");
    EXPECT_EQ(Pounds(GetCommsRate(claim, 2, ctCalls)), "0.45");
    // E's 9 calls take no row of the form and are priced nowhere.
    EXPECT_EQ(Pounds(GetCommsGrandTotal(claim)), "2.70");
}

TEST_F(CommsCostingTest, RowsFollowTheStoredOrderNotTheFileOrder) {
    const auto y = CallsGroup("Y", "1.00", 1);
    const auto x = CallsGroup("X", "1.00", 1);
    // X was added second but has the lower order id, so it takes row 1.
    x->SetOrderID(1);
    y->SetOrderID(2);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, ctCalls), x);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 2, ctCalls), y);
}

TEST_F(CommsCostingTest, GapsAndRepeatsInOrderIdsStillGiveEachGroupOneRow) {
    const auto first = CallsGroup("P", "1.00", 1);
    const auto second = CallsGroup("Q", "2.00", 1);
    const auto third = CallsGroup("R", "4.00", 1);
    // R, with order id 3, comes first. P and Q tie at 7, and P, added earlier, wins the tie. Q's
    // 2.00 is left out, so 4.00 + 1.00 = 5.00.
    first->SetOrderID(7);
    second->SetOrderID(7);
    third->SetOrderID(3);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, ctCalls), third);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 2, ctCalls), first);
    EXPECT_EQ(Pounds(GetCommsGrandTotal(claim)), "5.00");
}

TEST_F(CommsCostingTest, EachTypeTakesItsOwnRateCountAndRows) {
    // No calls rate is set, so there is no calls row. Letters out give 3 × 2.00 = 6.00, and with
    // 0.63 for letters in the grand total is 6.63.
    const auto group = AddGroup(claim, "G");
    group->SetLettersInRate("0.125");
    group->SetLettersOutRate("2.00");
    const auto fe = AddFeeEarner(claim, "FE", group->UniqueID());
    fe->SetLettersIn(5);
    fe->SetLettersOut(3);
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, ctCalls), nullptr);
    // 5 letters at 0.125: 0.625 rounds half away from zero; the rate itself shows as 0.13.
    EXPECT_EQ(Places4(GetCommsBasic(claim, 1, ctLettersIn)), "0.6300");
    EXPECT_EQ(Pounds(GetCommsRate(claim, 1, ctLettersIn)), "0.13");
    EXPECT_EQ(GetCommsCount(claim, 1, ctLettersIn), "5");
    EXPECT_EQ(GetCommsCount(claim, 1, ctLettersOut), "3");
    EXPECT_EQ(Pounds(GetCommsTotal(claim, 1, ctLettersOut)), "6.00");
    EXPECT_EQ(Pounds(GetCommsGrandTotal(claim)), "6.63");
    // A type code outside 0 to 2, and row 0, have no group.
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, 3), nullptr);
    EXPECT_EQ(GetCommsCount(claim, 0, ctLettersIn), "");
    EXPECT_EQ(GetCommsTotal(claim, -1, ctLettersOut), Money());
}

TEST_F(CommsCostingTest, GroupAndChosenEnhancementsOfTheBasicAmount) {
    // The group enhancement is basic × group rate: 10.00 × 50% = 5.00. The chosen 12.5%
    // enhancement adds 10.00 × 12.5% = 1.25, for 6.25.
    const auto group = Row("10.00", 1);
    group->SetEnhanceComms(true);
    group->SetEnhancementRate("50");
    const auto chosen = AddEnhancement(claim, "12.5");
    auto section = claim.Communications();
    section->SetCallsEnhancementUniqueID(chosen->UniqueID());

    // The section flag not set: the group's own enhancement only.
    EXPECT_EQ(Pounds(GetCommsGroupEnhancement(claim, 1, ctCalls)), "5.00");
    EXPECT_EQ(Enhancement(), "5.0000");
    EXPECT_EQ(Total(), "15.0000");
    // The section's own flag for calls switches on the chosen enhancement.
    section->SetEnhanceCalls(true);
    EXPECT_EQ(Enhancement(), "6.2500");
    EXPECT_EQ(Total(), "16.2500");
    // The flag set but no enhancement with that id (the empty id included): no chosen part.
    section->SetCallsEnhancementUniqueID("");
    EXPECT_EQ(Enhancement(), "5.0000");
    section->SetCallsEnhancementUniqueID(chosen->UniqueID());
    // The group's Enhance switch plays no part; EnhanceComms does.
    group->SetEnhance(true);
    group->SetEnhanceComms(false);
    EXPECT_EQ(Enhancement(), "1.2500");
    // Another type's flag does not reach the calls.
    section->SetEnhanceCalls(false);
    section->SetEnhanceLettersIn(true);
    section->SetLettersInEnhancementUniqueID(chosen->UniqueID());
    EXPECT_EQ(Enhancement(), "0.0000");
}

TEST_F(CommsCostingTest, TheChosenEnhancementKeepsFourPlacesUntilTheGrandTotal) {
    // The chosen 10% of 10.05 is 1.005. It is kept as 1.0050, so the row total is 11.0550 until
    // the grand total rounds it to 11.06.
    Row("10.05", 1);
    const auto chosen = AddEnhancement(claim, "10");
    claim.Communications()->SetEnhanceCalls(true);
    claim.Communications()->SetCallsEnhancementUniqueID(chosen->UniqueID());
    EXPECT_EQ(Enhancement(), "1.0050");
    EXPECT_EQ(Total(), "11.0550");
    EXPECT_EQ(Pounds(GetCommsGrandTotal(claim)), "11.06");
    EXPECT_EQ(Places4(GetCommsGrandTotal(claim)), "11.0600");
    // A second such row: the grand total rounds the rows' sum once, 22.11, not 11.06 twice.
    CallsGroup("H", "10.05", 1);
    EXPECT_EQ(Total(2), "11.0550");
    EXPECT_EQ(Pounds(GetCommsGrandTotal(claim)), "22.11");
}

TEST_F(CommsCostingTest, TheGroupEnhancementIsRoundedToPence) {
    // 0.25 × 33% = 0.0825 -> 0.08; a 0.005 enhancement rounds away from zero to 0.01.
    const auto group = Row("0.25", 1);
    group->SetEnhanceComms(true);
    group->SetEnhancementRate("33");
    EXPECT_EQ(Places4(GetCommsGroupEnhancement(claim, 1, ctCalls)), "0.0800");
    group->SetEnhancementRate("2");
    EXPECT_EQ(Places4(GetCommsGroupEnhancement(claim, 1, ctCalls)), "0.0100");
}

TEST_F(CommsCostingTest, NetProfitCostsAreTheScheduleAndCommunicationsTotals) {
    const auto group = Row("0.125", 5); // 0.63
    // Seven minutes at 45.35 an hour is 45.35 × 7 / 60 ≈ 5.2908, shown as 5.29. Adding the 0.63
    // calls row gives 5.92.
    group->SetHourlyRate("45.35");
    AddTime(claim, claim.FeeEarner(1)->UniqueID(), "00:07"); // 5.29
    EXPECT_EQ(Pounds(GetNetProfitCosts(claim)), "5.92");
}

TEST_F(CommsCostingTest, RatesThatAreNotNumbersPriceNothing) {
    // The leading number decides whether a group takes a row; a rate that is not a number as a
    // whole then prices at 0.
    const struct {
        const char* rate;
        bool row;
    } cases[] = {{"", false},     {"abc", false},     {"-1.00", false}, {"0", false},
                 {"12abc", true}, {"1,000.00", true}, {"&H10", true}};
    // Each case uses a fresh claim built without the helpers, so no group from an earlier case can
    // take a row.
    for (const auto& c : cases) {
        clsQX3Form fresh;
        const auto group = fresh.AddFeeEarnerGroup();
        group->SetCallsRate(c.rate);
        const auto fe = fresh.AddFeeEarner();
        fe->SetGroupUniqueID(group->UniqueID());
        fe->SetCalls(2);
        SCOPED_TRACE(c.rate);
        // A row needs a positive leading number. "", "abc", "-1.00" and "0" get no row, while
        // "12abc", "1,000.00" and "&H10" do.
        EXPECT_EQ(GetCommsFeeEarnerGroup(fresh, 1, ctCalls) != nullptr, c.row);
        EXPECT_EQ(GetCommsCount(fresh, 1, ctCalls), c.row ? "2" : "");
        // Only the comma-grouped rate reads as a number as a whole, so 2 calls × 1000.00 =
        // 2000.00. The other rates price 0.00 even where they take a row.
        const std::string basic = c.rate == std::string("1,000.00") ? "2000.00" : "0.00";
        EXPECT_EQ(Pounds(GetCommsBasic(fresh, 1, ctCalls)), basic);
        EXPECT_EQ(Pounds(GetCommsGrandTotal(fresh)), basic);
    }
}

} // namespace
