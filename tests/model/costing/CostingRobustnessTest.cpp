/*
 * Tests that costing gives defined values instead of failing on damaged claims. It covers missing
 * or dangling unique ids, and rates, times and counts that are not numbers. It also covers
 * repeated ids and order ids, items outside a claim, and values beyond the range of Money or of
 * minutes. Unique-id lookups are checked to follow changes of ids and lists, rendering and the
 * reopening of a file. Claims are built through the CostingClaims helpers, or by editing a
 * template file's XML and opening it through the fixture's TempDir.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ClaimFiles.h"
#include "CostingClaims.h"
#include "RecordingServices.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

using namespace qx3;
using namespace qx3::test;

namespace {

class CostingRobustnessTest : public ::testing::Test {
protected:
    RecordingServices services;
    TempDir dir;
};

// An item of 01:00 by a fee earner of a group with this hourly rate.
ItemPtr<clsQX3ScheduleOfTimeItem> Priced(clsQX3Form& c, const std::string& rate,
                                         const std::string& time = "01:00") {
    // Each call adds a group "G" and a fee earner "FE". In a fresh claim that group is the first,
    // so deleting group 1 leaves the item without one.
    const auto group = AddGroup(c, "G", rate);
    return AddTime(c, AddFeeEarner(c, "FE", group->UniqueID())->UniqueID(), time);
}

// What an item's costing gives when something it needs is missing or is not a number: a
// defined "" or 0, never a failure.
TEST_F(CostingRobustnessTest, MissingReferencesAndNonNumbersPriceAsNothing) {
    using Build = std::function<ItemPtr<clsQX3ScheduleOfTimeItem>(clsQX3Form&)>;
    // Each case builds a claim holding one priced item and states its expected values. Since that
    // item is the only priced thing, its claim must also equal the columns grand total and the net
    // profit costs.
    const struct {
        const char* what;
        Build build;
        const char* reference;
        bool hasGroup;
        const char* rate;
        const char* percentage;
        const char* claim;
    } cases[] = {
        {"no fee earner id", [](clsQX3Form& c) { return AddTime(c, "", "01:00"); }, "", false,
         "0.00", "0", "0.00"},
        {"an unknown fee earner id",
         [](clsQX3Form& c) {
             AddFeeEarner(c, "FE", AddGroup(c, "G", "10.00")->UniqueID());
             // ID404 names no fee earner, so the lookup finds nothing and the reference is "".
             return AddTime(c, "ID404", "01:00");
         },
         "", false, "0.00", "0", "0.00"},
        {"a fee earner without a group",
         [](clsQX3Form& c) { return AddTime(c, AddFeeEarner(c, "FE", "")->UniqueID(), "01:00"); },
         "FE", false, "0.00", "0", "0.00"},
        {"a fee earner whose group is gone",
         [](clsQX3Form& c) {
             const auto item = Priced(c, "10.00");
             // The fee earner keeps its group id, which no longer names any group.
             c.DeleteFeeEarnerGroup(1);
             return item;
         },
         "FE", false, "0.00", "0", "0.00"},
        {"an empty rate", [](clsQX3Form& c) { return Priced(c, ""); }, "FE", true, "0.00", "0",
         "0.00"},
        {"a rate of letters", [](clsQX3Form& c) { return Priced(c, "abc"); }, "FE", true, "0.00",
         "0", "0.00"},
        {"a rate of digits then letters", [](clsQX3Form& c) { return Priced(c, "12abc"); }, "FE",
         true, "0.00", "0", "0.00"},
        {"an included enhancement that is gone",
         [](clsQX3Form& c) {
             const auto item = Priced(c, "10.00");
             item->FeeEarnerGroup()->SetEnhance(true);
             item->FeeEarnerGroup()->SetEnhancementRate("10");
             item->SetIncludeInEnhancements(true);
             // The dangling id adds no chosen part, but the group's 10% still applies: 10.00 +
             // 1.00 = 11.00.
             item->SetEnhancementUniqueID("ID404");
             return item;
         },
         "FE", true, "10.00", "10", "11.00"},
        {"enhancement rates that are not numbers",
         [](clsQX3Form& c) {
             const auto item = Priced(c, "10.00");
             item->FeeEarnerGroup()->SetEnhance(true);
             // Both "12abc" and the empty rate count as 0%, so the claim stays at 10.00.
             item->FeeEarnerGroup()->SetEnhancementRate("12abc");
             item->SetIncludeInEnhancements(true);
             item->SetEnhancementUniqueID(AddEnhancement(c, "")->UniqueID());
             return item;
         },
         "FE", true, "10.00", "0", "10.00"},
        {"a time without a colon", [](clsQX3Form& c) { return Priced(c, "10.00", "abc"); }, "FE",
         true, "10.00", "0", "0.00"},
        {"a time with letters for minutes",
         [](clsQX3Form& c) { return Priced(c, "10.00", "1:xx"); }, "FE", true, "10.00", "0",
         "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new claim for each case, so no case sees another's items.
        clsQX3Form claim;
        const auto item = c.build(claim);
        EXPECT_EQ(item->FeeEarnerReference(), c.reference);
        EXPECT_EQ(item->FeeEarnerInitials(), c.reference);
        EXPECT_EQ(item->FeeEarnerGroup() != nullptr, c.hasGroup);
        EXPECT_EQ(Pounds(item->Rate()), c.rate);
        EXPECT_EQ(item->PropertyByName("TotalEnhancementPercentage"), c.percentage);
        EXPECT_EQ(Pounds(item->Claim()), c.claim);
        EXPECT_EQ(Pounds(GetColumnsGrandTotal(claim)), c.claim);
        EXPECT_EQ(Pounds(GetNetProfitCosts(claim)), c.claim);
    }
}

TEST_F(CostingRobustnessTest, ItemsOutsideAClaimPriceAsNothing) {
    // Items made outside any claim have nothing to look up, so every lookup gives null, zero or
    // "".
    const clsQX3ScheduleOfTimeItem item;
    EXPECT_EQ(item.FeeEarner(), nullptr);
    EXPECT_EQ(item.FeeEarnerReference(), "");
    EXPECT_EQ(item.Claim(), Money());
    const clsQX3FeeEarnerGroup group;
    EXPECT_EQ(group.FeeEarnersCollection()->Count(), 0);
    EXPECT_EQ(group.Calls(), 0);
    const clsQX3FeeEarner feeEarner;
    EXPECT_EQ(feeEarner.Group(), nullptr);
    // Deleted from its claim, an item no longer finds the claim's fee earners.
    clsQX3Form claim;
    const auto fe = AddFeeEarner(claim, "FE", AddGroup(claim, "G", "10.00")->UniqueID());
    const auto kept = AddTime(claim, fe->UniqueID(), "01:00");
    ASSERT_EQ(Pounds(kept->Claim()), "10.00");
    // Removes the first and only item. Its fee earner still exists, but the item can no longer
    // reach the claim's lists.
    claim.DeleteScheduleOfTimeItem(1);
    EXPECT_EQ(kept->FeeEarner(), nullptr);
    EXPECT_EQ(kept->Claim(), Money());
}

// Unique-id lookups go through an index; it must follow every change of the list and of the
// ids, and keep finding the first item in collection order.
TEST_F(CostingRobustnessTest, LookupsByUniqueIdFollowEveryChange) {
    clsQX3Form claim;
    const auto a = AddFeeEarner(claim, "A", "");
    const auto b = AddFeeEarner(claim, "B", "");
    // The helper gives the second fee earner "ID2".
    ASSERT_EQ(claim.FeeEarnerByUniqueID("ID2"), b);
    a->SetUniqueID("ID2"); // a repeated id: the first in collection order
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2"), a);
    // After the rename, no item holds "ID1" any more.
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID1"), nullptr);
    a->SetUniqueID("ID9");
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2"), b);
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID9"), a);
    // Lookups are case-sensitive.
    EXPECT_EQ(claim.FeeEarnerByUniqueID("id9"), nullptr);
    const auto c = claim.AddFeeEarner();
    // A new item is found by its id at once.
    EXPECT_EQ(claim.FeeEarnerByUniqueID(c->UniqueID()), c);
    // Removes a, the first fee earner.
    claim.DeleteFeeEarner(1);
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID9"), nullptr);
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2"), b);
    a->SetUniqueID("ID2"); // the deleted item belongs to no claim any more
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2"), b);

    // Rendering makes new objects over the same elements.
    claim.RenderFeeEarners();
    const auto rendered = claim.FeeEarnerByUniqueID("ID2");
    ASSERT_NE(rendered, nullptr);
    // The old pointer b still exists, but the claim now returns the new object. Code holding items
    // must fetch them again after rendering.
    EXPECT_NE(rendered, b);
    EXPECT_EQ(rendered->Reference(), "B");

    // Pricing follows a group whose id changes and changes back.
    const auto group = AddGroup(claim, "G", "10.00");
    rendered->SetGroupUniqueID(group->UniqueID());
    // The item reaches its price through the fee earner's id and then the group's id. The renames
    // below show the price is looked up again on each read, not fixed when first computed.
    const auto item = AddTime(claim, "ID2", "01:00");
    EXPECT_EQ(Pounds(item->Claim()), "10.00");
    const std::string id = group->UniqueID();
    group->SetUniqueID("elsewhere");
    EXPECT_EQ(Pounds(item->Claim()), "0.00");
    group->SetUniqueID(id);
    EXPECT_EQ(Pounds(item->Claim()), "10.00");

    // Opening another claim file into the same object replaces every list.
    const std::string file = EditedTemplate([](pugi::xml_node root) {
        auto fe = root.child("feeearners").append_child("feeearner");
        fe.append_child("uniqueid").text().set("ID2");
        fe.append_child("reference").text().set("Opened");
    });
    ASSERT_TRUE(OpenBytes(claim, dir, file));
    ASSERT_NE(claim.FeeEarnerByUniqueID("ID2"), nullptr);
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2")->Reference(), "Opened");
    // The group added before the open is gone.
    EXPECT_EQ(claim.FeeEarnerGroupByUniqueID(id), nullptr);
}

// A hand-edited claim file with every kind of damage the costing can meet.
std::string MessyClaimFile() {
    // Adds repeated group ids and order ids, an element of a wrong name, rates, counts, times and
    // dates that are not numbers or are out of range, and fee earners with no group or an unknown
    // one. It also adds items whose enhancement ids name nothing, and empty items.
    return EditedTemplate([](pugi::xml_node root) {
        // Appends one element, with a text child for each pair in the given order.
        const auto add = [](pugi::xml_node list, const char* name,
                            std::initializer_list<std::pair<const char*, const char*>> children) {
            auto item = list.append_child(name);
            for (const auto& [child, text] : children)
                item.append_child(child).text().set(text);
        };
        root.child("formtype").text().set("Claim1A");
        root.child("excludenonadvocacy").text().set("maybe");
        auto groups = root.child("feeearnergroups");
        add(groups, "feeearnergroup",
            {{"orderid", "2"},
             {"uniqueid", "ID1"},
             {"hourlyrate", "12abc"},
             {"advocacyrate", "1e3"},
             {"enhance", "True"},
             {"enhancementrate", "abc"},
             {"enhancecomms", "True"},
             {"callsrate", "0.50"},
             {"lettersinrate", "%26H10"},
             {"lettersoutrate", "-2"}});
        add(groups, "feeearnergroup",
            {{"orderid", "2"}, {"uniqueid", "ID1"}, {"hourlyrate", "50"}});
        add(groups, "feeearnergroup", {{"uniqueid", "ID3"}});
        add(groups, "junk", {});
        auto feeEarners = root.child("feeearners");
        add(feeEarners, "feeearner",
            {{"uniqueid", "ID4"},
             {"groupuniqueid", "ID1"},
             {"calls", "99999999999"},
             {"lettersin", "12abc"},
             {"lettersout", "-3"}});
        add(feeEarners, "feeearner", {{"uniqueid", "ID5"}, {"calls", "4"}});
        add(feeEarners, "feeearner", {{"uniqueid", "ID6"}, {"groupuniqueid", "ID77"}});
        // This fee earner has no unique id, belongs to ID3 and holds 2147483647 calls, the top of
        // the 32-bit range.
        add(feeEarners, "feeearner", {{"groupuniqueid", "ID3"}, {"calls", "2147483647"}});
        add(root.child("enhancements"), "enhancement", {{"uniqueid", "ID7"}, {"rate", "abc"}});
        auto comms = root.child("communications");
        comms.child("enhancecalls").text().set("True");
        comms.child("callsenhancementuniqueid").text().set("ID7");
        comms.child("enhancelettersin").text().set("True");
        auto times = root.child("scheduleoftimeitems");
        // Six time items pair each entry of these arrays by index. The first three get order id 1
        // and the rest -5. Advocacy alternates between "True" and "x", only the fifth item is
        // travel, and odd items point to ID7 while even ones point to a missing enhancement.
        const char* feeEarnerIds[] = {"ID4", "ID5", "ID6", "", "ID404", "ID1"};
        const char* ttimes[] = {"", "abc", "1:xx", "99999:99", "-01:30", "1.5:30:99"};
        const char* codes[] = {"hdi", "", "D", "H", "\xE9", "ROP"};
        for (int i = 0; i < 6; ++i)
            add(times, "scheduleoftimeitem",
                {{"orderid", i < 3 ? "1" : "-5"},
                 {"feeearneruniqueid", feeEarnerIds[i]},
                 {"ttime", ttimes[i]},
                 {"code", codes[i]},
                 {"advocacy", i % 2 ? "True" : "x"},
                 {"travel", i == 4 ? "True" : "False"},
                 {"includeinenhancements", "True"},
                 {"enhancementuniqueid", i % 2 ? "ID7" : "missing"},
                 {"ddate", "31/02/26"}});
        // A seventh item with no fields, hence the count of 7 below.
        add(times, "scheduleoftimeitem", {});
        auto scheme = root.child("fasitems");
        add(scheme, "fasitem", {});
        add(scheme, "fasitem",
            {{"rateforunits", "abc"},
             {"hearingunits", "x"},
             {"boltonclaimed", "%25"},
             {"vatforfas", "1,2"},
             {"ddate", "1/1/30"}});
        // Units far beyond the range of Money, which the total must saturate.
        add(scheme, "fasitem", {{"rateforunits", "99999999999999999999"}, {"hearingunits", "9"}});
        add(root.child("disbursements"), "disbursement",
            {{"amount", ""}, {"vat", "abc"}, {"counsel", "True"}, {"counseluniqueid", "nobody"}});
        add(root.child("counsel"), "counsel",
            {{"orderid", "1"}, {"uniqueid", "ID8"}, {"accountnumber", "first"}});
        add(root.child("counsel"), "counsel",
            {{"orderid", "1"}, {"uniqueid", "ID8"}, {"accountnumber", "second"}});
        add(root.child("expertinvoices"), "expertinvoice", {{"netamount", "1e3"}});
    });
}

// Reads every property by name, as the list grid would, and says whether each gave a value.
template <class T> void ReadEveryProperty(const ItemCollection<T>& collection) {
    // Compares reading by name with the property row's own reader, for every item and every row.
    for (const auto& item : collection)
        for (const auto& row : T::Properties().Rows())
            EXPECT_EQ(item->PropertyByName(row.Name()), row.Read(*item)) << row.Name();
}

TEST_F(CostingRobustnessTest, EveryComputedMemberAndTotalOfAMessyClaimHasAValue) {
    clsQX3Form claim;
    ASSERT_TRUE(OpenBytes(claim, dir, MessyClaimFile()));
    ASSERT_EQ(claim.ScheduleOfTimeItemsCollection()->Count(), 7);

    ReadEveryProperty(*claim.FeeEarnerGroupsCollection());
    ReadEveryProperty(*claim.FeeEarnersCollection());
    ReadEveryProperty(*claim.CounselCollection());
    ReadEveryProperty(*claim.EnhancementsCollection());
    ReadEveryProperty(*claim.FASItemsCollection());
    ReadEveryProperty(*claim.ScheduleOfTimeItemsCollection());
    ReadEveryProperty(*claim.ExpertInvoicesCollection());
    ReadEveryProperty(*claim.JointInstructionsCollection());
    ReadEveryProperty(*claim.DisbursementsCollection());
    // The results are not checked; these calls must only return.
    for (const auto& group : *claim.FeeEarnerGroupsCollection())
        group->FeeEarnersCollection();
    for (const auto& feeEarner : *claim.FeeEarnersCollection())
        feeEarner->Group();
    for (const auto& item : *claim.ScheduleOfTimeItemsCollection()) {
        item->FeeEarner();
        item->FeeEarnerGroup();
    }

    // The range includes -1 and tcColumnCount itself.
    for (std::int32_t column = -1; column <= tcColumnCount; ++column) {
        GetColumnTotalTime(claim, column);
        GetColumnTotalMoney(claim, column);
    }
    // Types and rows here include -1 and 3, beyond the codes 0 to 2 and the rows 1 and 2.
    for (std::int32_t type = -1; type <= 3; ++type)
        for (std::int32_t n = -1; n <= 3; ++n) {
            GetCommsFeeEarnerGroup(claim, n, type);
            GetCommsRate(claim, n, type);
            GetCommsCount(claim, n, type);
            GetCommsBasic(claim, n, type);
            GetCommsGroupEnhancement(claim, n, type);
            GetCommsEnhancement(claim, n, type);
            GetCommsTotal(claim, n, type);
        }
    for (std::int32_t n = -1; n <= 7; ++n) {
        GetCounselAccountNumber(claim, n);
        GetCounselTotal(claim, n);
    }
    for (const auto total :
         {GetColumnsGrandTotal, GetAdvocacyTotal, GetCommsGrandTotal, GetNetProfitCosts,
          GetCounselDisbursementsAmount, GetCounselDisbursementsVAT,
          GetNonCounselDisbursementsAmount, GetNonCounselDisbursementsVAT, GetExpertInvoicesNet,
          GetExpertInvoicesVAT, GetCounselFeesNet, GetCounselFeesVAT, GetCounselFeesTotal,
          GetFASTotal})
        total(claim);
    GetFASVATTotal(claim);

    // A few of the values, as chosen: what is missing or no number counts as nothing.
    EXPECT_EQ(Pounds(GetExpertInvoicesNet(claim)), "0.00");
    EXPECT_EQ(Pounds(GetCounselFeesTotal(claim)), "0.00");
    EXPECT_EQ(GetCounselAccountNumber(claim, 2), "second"); // two counsel share one order id
    // The first scheme item has no fields, and its VAT reads as "0".
    EXPECT_EQ(claim.FASItem(1)->VATForFAS(), "0");
    // Amounts beyond the range of money saturate instead of wrapping.
    EXPECT_EQ(claim.FASItem(3)->Total(), Money::FromUnits(INT64_MAX));
    // The second group repeats the first's id: its members are the first's too, and the
    // first group in collection order is every item's group.
    EXPECT_EQ(claim.FeeEarnerGroup(2)->Calls(), 2147483647);
    EXPECT_EQ(claim.FeeEarner(1)->Group(), claim.FeeEarnerGroup(1));
    // ID4's 99999999999 calls count as 2147483647, and its group takes the first calls row.
    EXPECT_EQ(GetCommsCount(claim, 1, ctCalls), "2147483647");
    // "12abc" counts 12 letters. The letters-in rate is not a number as a whole, so the row exists
    // but its rate is 0.00.
    EXPECT_EQ(GetCommsCount(claim, 1, ctLettersIn), "12");
    EXPECT_EQ(Pounds(GetCommsRate(claim, 1, ctLettersIn)), "0.00");
    // The letters-out rate of -2 is not positive, so no group takes that row.
    EXPECT_EQ(GetCommsFeeEarnerGroup(claim, 1, ctLettersOut), nullptr);
}

} // namespace

namespace {

// A time far beyond any real one clamps each item, and the column's sum, to the top of the range.
TEST_F(CostingRobustnessTest, AbsurdTimesClampTheColumnTotalInsteadOfWrapping) {
    // Both items have no fee earner and fall in the attendance column under the default code. Each
    // must clamp, and so must their sum.
    for (const char* time : {"1000000000:0.0000000000000000000000000001", "1E18:1E-30"}) {
        clsQX3Form claim;
        AddTime(claim, "", time);
        AddTime(claim, "", time);
        EXPECT_EQ(GetColumnTotalTime(claim, tcAttendance), MinutesToTime(INT32_MAX)) << time;
    }
}

} // namespace
