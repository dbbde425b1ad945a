/*
 * Tests the claim's item lists. Adds give the next order id and, for kinds that carry one, a
 * unique id from the shared idcounter. Deletes renumber positions but leave order ids alone.
 * Lookups work by position, order id and exact unique id. The derived collections (billed schedule
 * items, additional information, FAS bolt-ons and travel, counsel and non-counsel disbursements,
 * group totals) are checked to follow each add, delete, set and reopen without a rebuild call.
 * Each test uses the fixture's single claim, with services and a temp dir for the files it opens
 * or saves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ClaimFiles.h"
#include "RecordingServices.h"
#include "clsQX3Form.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// Descriptions in the collection's iteration order, so the tests compare order as well as content.
template <class T> std::vector<std::string> Descriptions(const ItemCollection<T>& collection) {
    std::vector<std::string> out;
    for (const auto& item : collection)
        out.push_back(item->Description());
    return out;
}

// Each item's Index, which these tests expect to be its 1-based position in its list.
template <class T> std::vector<std::int32_t> Indexes(const ItemCollection<T>& collection) {
    std::vector<std::int32_t> out;
    for (const auto& item : collection)
        out.push_back(item->Index());
    return out;
}

// The raw idcounter text, compared as a string rather than parsed.
std::string Counter(const clsQX3Form& claim) {
    return ElementText(claim.XMLNode().node.child("idcounter"));
}

class ClaimListsTest : public ::testing::Test {
protected:
    // Schedule items in document order, with these descriptions, order ids and advocacy flags.
    void AddTimeItems(const std::vector<std::tuple<std::string, int, bool>>& items) {
        for (const auto& [description, orderId, advocacy] : items) {
            const auto item = claim.AddScheduleOfTimeItem();
            item->SetDescription(description);
            item->SetOrderID(orderId);
            item->SetAdvocacy(advocacy);
        }
    }

    RecordingServices services;
    TempDir dir;
    // Declared after services and dir, so it is constructed after them.
    clsQX3Form claim;
};

// One counter serves every kind: the group, counsel, enhancement and fee earner get ID1 to ID4 in
// add order, and the next group gets ID5.
TEST_F(ClaimListsTest, AddedItemsTakeTheNextPositionOrderIdAndUniqueId) {
    const auto group = claim.AddFeeEarnerGroup();
    EXPECT_EQ(group->OrderID(), 1);
    EXPECT_EQ(group->Index(), 1);
    EXPECT_EQ(group->UniqueID(), "ID1");
    EXPECT_EQ(Counter(claim), "1");
    EXPECT_EQ(claim.AddCounsel()->UniqueID(), "ID2");
    EXPECT_EQ(claim.AddEnhancement()->UniqueID(), "ID3");
    EXPECT_EQ(claim.AddFeeEarner()->UniqueID(), "ID4");
    const auto second = claim.AddFeeEarnerGroup();
    EXPECT_EQ(second->OrderID(), 2);
    EXPECT_EQ(second->Index(), 2);
    EXPECT_EQ(second->UniqueID(), "ID5");
    // Kinds nobody refers to get no id and leave the counter alone.
    const auto invoice = claim.AddExpertInvoice();
    // Expert invoices have their own list, so the first invoice gets order id 1 even though other
    // lists already hold items.
    EXPECT_EQ(invoice->OrderID(), 1);
    EXPECT_EQ(invoice->XMLNode().node.child("uniqueid"), pugi::xml_node());
    EXPECT_EQ(Counter(claim), "5");
    // Items are appended to their list element in the claim.
    EXPECT_EQ(group->XMLNode().node.parent(), claim.XMLFeeEarnerGroupsNode().node);
    EXPECT_EQ(claim.XMLFeeEarnerGroupsNode().node.parent(), claim.XMLNode().node);
    EXPECT_EQ(group->OwnerClaim(), &claim);
}

TEST_F(ClaimListsTest, DeletingLeavesOrderIdsAsTheyWereAndRenumbersPositions) {
    for (int i = 0; i < 3; ++i)
        claim.AddFeeEarnerGroup()->SetName("G" + std::to_string(i + 1));
    // With G1 to G3 holding order ids 1 to 3, deleting position 1 leaves positions 1 and 2 with
    // order ids 2 and 3.
    claim.DeleteFeeEarnerGroup(1);
    const auto groups = claim.FeeEarnerGroupsCollection();
    EXPECT_EQ(Indexes(*groups), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(claim.FeeEarnerGroup(1)->OrderID(), 2);
    EXPECT_EQ(claim.FeeEarnerGroup(2)->OrderID(), 3);
    // No item now has order id 1.
    EXPECT_EQ(claim.FeeEarnerGroupByOrderID(1), nullptr);
    // An add before the grid renumbers repeats an order id; the lookup takes the earlier item.
    const auto added = claim.AddFeeEarnerGroup();
    EXPECT_EQ(added->OrderID(), 3);
    EXPECT_EQ(claim.FeeEarnerGroupByOrderID(3)->Name(), "G3");
    // The counter already reached 3, so the new group gets ID4 even though ID1 was freed.
    EXPECT_EQ(added->UniqueID(), "ID4"); // ids are never reused
}

TEST_F(ClaimListsTest, UniqueIdLookupsAreExact) {
    claim.AddFeeEarnerGroup();
    claim.AddFeeEarner();
    claim.AddCounsel();
    claim.AddEnhancement();
    // Ids follow add order: group ID1, fee earner ID2, counsel ID3, enhancement ID4.
    EXPECT_EQ(claim.FeeEarnerGroupByUniqueID("ID1"), claim.FeeEarnerGroup(1));
    EXPECT_EQ(claim.FeeEarnerByUniqueID("ID2"), claim.FeeEarner(1));
    EXPECT_EQ(claim.CounselByUniqueID("ID3"), claim.Counsel(1));
    EXPECT_EQ(claim.EnhancementByUniqueID("ID4"), claim.Enhancement(1));
    // Matching is exact: a different case, a trailing space, an empty string or a bare "ID" finds
    // nothing.
    for (const char* miss : {"id1", "Id2", "ID3 ", "", "ID"}) {
        EXPECT_EQ(claim.FeeEarnerGroupByUniqueID(miss), nullptr) << miss;
        EXPECT_EQ(claim.FeeEarnerByUniqueID(miss), nullptr) << miss;
        EXPECT_EQ(claim.CounselByUniqueID(miss), nullptr) << miss;
    }
    EXPECT_EQ(claim.EnhancementByUniqueID("id4"), nullptr);
}

TEST_F(ClaimListsTest, ANewIdIsAboveTheCounterAndEveryIdInTheClaim) {
    struct Case {
        const char* counter;
        std::vector<std::string> ids;
        const char* next;
    };
    // The next id is one above the larger of the counter and every exact "ID" + digits id. "5"
    // with ID2 gives ID6. With "3", only "ID0012" counts, as 12, so the result is ID13. "abc" and
    // "-4" count as zero, and "12abc" uses its leading 12. Values past 32-bit and 64-bit limits
    // still grow by one digit-wise, so 20 nines give 1 followed by 20 zeros.
    for (const Case& c : std::vector<Case>{
             {"0", {}, "ID1"},
             {"0", {"ID7"}, "ID8"},
             {"5", {"ID2"}, "ID6"},
             {"3", {"id9", "ID", "IDx5", "ID12a", "ID0012"}, "ID13"},
             {"abc", {}, "ID1"},
             {"-4", {}, "ID1"},
             {"12abc", {}, "ID13"},
             {"2147483647", {}, "ID2147483648"},
             {"99999999999999999999", {}, "ID100000000000000000000"},
             {"", {"ID99999999999999999999"}, "ID100000000000000000000"},
         }) {
        SCOPED_TRACE(std::string("counter ") + c.counter);
        clsQX3Form fresh;
        for (const auto& id : c.ids)
            fresh.AddCounsel()->SetUniqueID(id);
        // Set after the adds, overwriting whatever the adds advanced the counter to.
        SetElementText(fresh.XMLNode().node.child("idcounter"), c.counter);
        EXPECT_EQ(fresh.GenerateUniqueID(), c.next);
        // The counter is left at the new id's number: substr(2) drops the "ID".
        EXPECT_EQ(Counter(fresh), std::string(c.next).substr(2));
    }
}

TEST_F(ClaimListsTest, TheBillFollowsFormTypeAndExclusion) {
    // Stored order is by order id, not by document order.
    AddTimeItems({{"third", 3, true}, {"second", 2, false}, {"first", 1, true}});
    struct Case {
        const char* formType;
        bool exclude;
        std::vector<std::string> billed;
    };
    // Across these cases, only the exact form type "Claim1" ignores the exclusion; lowercase
    // "claim1" and "Claim1A" both drop the non-advocacy item when exclusion is on.
    for (const Case& c : std::vector<Case>{
             {"Claim1A", true, {"first", "third"}},
             {"Claim1A", false, {"first", "second", "third"}},
             {"Claim1", true, {"first", "second", "third"}},
             {"claim1", true, {"first", "third"}},
         }) {
        SCOPED_TRACE(std::string(c.formType) + (c.exclude ? " excluding" : ""));
        claim.SetFormType(c.formType);
        claim.SetExcludeNonAdvocacy(c.exclude);
        claim.RenderScheduleOfTimeItemsForExport();
        const auto bill = claim.ScheduleOfTimeItemsForExportCollection();
        EXPECT_EQ(Descriptions(*bill), c.billed);
        // SOTItemNumber runs 1 to Count in bill order.
        for (std::int32_t n = 1; n <= bill->Count(); ++n)
            EXPECT_EQ(bill->Item(n)->SOTItemNumber(), n);
    }
    // An item left out keeps the number it had.
    EXPECT_EQ(claim.ScheduleOfTimeItemByOrderID(2)->SOTItemNumber(), 2);
    // Items in the bill keep the Index of their list.
    EXPECT_EQ(claim.ScheduleOfTimeItemsForExportCollection()->Item(1)->Index(), 3);
}

TEST_F(ClaimListsTest, AdditionalInformationIsTheBilledItemsWithADescription) {
    // The empty description is billed but not described, and "left out" is non-advocacy and not
    // billed, which leaves "kept" and "also".
    AddTimeItems({{"", 1, true}, {"left out", 2, false}, {"kept", 3, true}, {"also", 4, true}});
    claim.SetFormType("Claim1A");
    claim.SetExcludeNonAdvocacy(true);
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();
    EXPECT_EQ(Descriptions(*claim.AdditionalInformationItemsCollection()),
              (std::vector<std::string>{"kept", "also"}));
    EXPECT_EQ(claim.AdditionalInformationItem(2)->Description(), "also");
    // Position 3 is past the two items, so the lookup returns null.
    EXPECT_EQ(claim.AdditionalInformationItem(3), nullptr);
}

TEST_F(ClaimListsTest, SchemeItemCollections) {
    const auto both = claim.AddFASItem();
    both->SetBoltOnDescription("Bundle");
    both->SetExceptionalTravelReason("Far away");
    claim.AddFASItem()->SetExceptionalTravelDistance("40");
    claim.AddFASItem();
    claim.AddFASItem()->SetBoltOnDescription("Second");
    // An item with a bolt-on description joins the bolt-on collection; one with a travel reason or
    // distance joins the travel collection. Item 3 has neither and joins none.
    claim.CreateFASCollections();
    const auto boltOns = claim.FASBoltOnPaymentsCollection();
    const auto travel = claim.FASTravelBoltOnsCollection();
    ASSERT_EQ(boltOns->Count(), 2);
    EXPECT_EQ(boltOns->Item(1), both);
    EXPECT_EQ(boltOns->Item(2), claim.FASItem(4));
    ASSERT_EQ(travel->Count(), 2);
    EXPECT_EQ(travel->Item(1), both);
    EXPECT_EQ(travel->Item(2), claim.FASItem(2));
}

TEST_F(ClaimListsTest, CounselAndOtherDisbursements) {
    // Flags true, false, true: positions 1 and 3 are counsel, 2 is not, and document order is kept
    // within each side.
    for (bool counsel : {true, false, true})
        claim.AddDisbursement()->SetCounsel(counsel);
    claim.SeparateCounselAndNonCounselDisbursements();
    ASSERT_EQ(claim.CounselDisbursementsCollection()->Count(), 2);
    EXPECT_EQ(claim.CounselDisbursement(1), claim.Disbursement(1));
    EXPECT_EQ(claim.CounselDisbursement(2), claim.Disbursement(3));
    ASSERT_EQ(claim.NonCounselDisbursementsCollection()->Count(), 1);
    EXPECT_EQ(claim.NonCounselDisbursement(1), claim.Disbursement(2));
    EXPECT_EQ(claim.NonCounselDisbursement(2), nullptr);
}

TEST_F(ClaimListsTest, OrderIdsWithGapsAndRepeatsLoseNoItem) {
    // The order ids include a gap, a repeat, zero and a negative.
    AddTimeItems({{"a", 5, true}, {"b", 2, true}, {"c", 2, true}, {"d", 0, true}, {"e", -1, true}});
    claim.RenderScheduleOfTimeItemsForExport();
    claim.RenderAdditionalInformationItems();
    // Each item once, by order id, a repeat in document order.
    const std::vector<std::string> stored = {"e", "d", "b", "c", "a"};
    EXPECT_EQ(Descriptions(*claim.ScheduleOfTimeItemsForExportCollection()), stored);
    EXPECT_EQ(Descriptions(*claim.AdditionalInformationItemsCollection()), stored);

    // Order ids 9, 3, 3. Only position 2 is counsel, so the non-counsel side lists position 3
    // (order 3) before position 1 (order 9).
    for (int orderId : {9, 3, 3})
        claim.AddDisbursement()->SetOrderID(orderId);
    claim.Disbursement(2)->SetCounsel(true);
    claim.SeparateCounselAndNonCounselDisbursements();
    EXPECT_EQ(claim.CounselDisbursement(1), claim.Disbursement(2));
    EXPECT_EQ(claim.NonCounselDisbursement(1), claim.Disbursement(3));
    EXPECT_EQ(claim.NonCounselDisbursement(2), claim.Disbursement(1));
}

TEST_F(ClaimListsTest, AddAndDeleteRebuildTheirListsDerivedCollections) {
    AddTimeItems({{"one", 1, true}, {"two", 2, true}});
    EXPECT_EQ(claim.ScheduleOfTimeItemsForExportCollection()->Count(), 2);
    EXPECT_EQ(Descriptions(*claim.AdditionalInformationItemsCollection()),
              (std::vector<std::string>{"one", "two"})); // current without a rebuild call

    const auto deleted = claim.ScheduleOfTimeItem(1);
    claim.DeleteScheduleOfTimeItem(1);
    EXPECT_EQ(Descriptions(*claim.ScheduleOfTimeItemsForExportCollection()),
              (std::vector<std::string>{"two"}));
    EXPECT_EQ(Descriptions(*claim.AdditionalInformationItemsCollection()),
              (std::vector<std::string>{"two"}));

    // The deleted item keeps its own element and belongs to no claim.
    EXPECT_EQ(deleted->OwnerClaim(), nullptr);
    EXPECT_EQ(deleted->Description(), "one");
    // The deleted item's element is gone from the claim's serialisation.
    EXPECT_EQ(claim.XMLOutput().find(">one<"), std::string::npos);
    const std::string before = claim.XMLOutput();
    deleted->SetDescription("changed after delete");
    // Writes to a deleted item no longer reach the claim.
    EXPECT_EQ(claim.XMLOutput(), before);

    claim.AddDisbursement()->SetCounsel(true);
    claim.SeparateCounselAndNonCounselDisbursements();
    ASSERT_EQ(claim.CounselDisbursementsCollection()->Count(), 1);
    claim.DeleteDisbursement(1);
    // Deleting the only disbursement empties the counsel collection without another separate call.
    EXPECT_EQ(claim.CounselDisbursementsCollection()->Count(), 0);
    claim.AddFASItem()->SetBoltOnDescription("x");
    claim.CreateFASCollections();
    claim.DeleteFASItem(1);
    EXPECT_EQ(claim.FASBoltOnPaymentsCollection()->Count(), 0);
}

// No window has to remember a rebuild: every derived collection follows the claim by itself.
TEST_F(ClaimListsTest, DerivedCollectionsFollowEveryChangeWithoutARebuildCall) {
    AddTimeItems({{"advocacy", 1, true}, {"", 2, false}});
    claim.SetFormType("Claim1A");
    claim.SetExcludeNonAdvocacy(true);
    EXPECT_EQ(Descriptions(*claim.ScheduleOfTimeItemsForExportCollection()),
              (std::vector<std::string>{"advocacy"}));
    claim.SetFormType("Claim1");
    // Switching to "Claim1" puts the non-advocacy item back into the bill straight away.
    EXPECT_EQ(claim.ScheduleOfTimeItemsForExportCollection()->Count(), 2);
    // The returning item is numbered by its place in the bill.
    EXPECT_EQ(claim.ScheduleOfTimeItem(2)->SOTItemNumber(), 2);
    claim.ScheduleOfTimeItem(2)->SetDescription("now described");
    // Giving the item a description adds it to the additional information.
    EXPECT_EQ(Descriptions(*claim.AdditionalInformationItemsCollection()),
              (std::vector<std::string>{"advocacy", "now described"}));

    const auto scheme = claim.AddFASItem();
    // An item with no bolt-on or travel data joins neither FAS collection.
    EXPECT_EQ(claim.FASBoltOnPaymentsCollection()->Count(), 0);
    scheme->SetBoltOnDescription("Bundle");
    scheme->SetExceptionalTravelDistance("40");
    EXPECT_EQ(claim.FASBoltOnPaymentsCollection()->Count(), 1);
    EXPECT_EQ(claim.FASTravelBoltOnsCollection()->Count(), 1);

    const auto d = claim.AddDisbursement();
    EXPECT_EQ(claim.NonCounselDisbursement(1), d);
    // Flipping the flag moves the item from the non-counsel side to the counsel side.
    d->SetCounsel(true);
    EXPECT_EQ(claim.CounselDisbursement(1), d);
    EXPECT_EQ(claim.NonCounselDisbursement(1), nullptr);

    // Reopening a file: the derived collections are the new file's, the old objects detached.
    const std::string path = dir.file("saved.qx3");
    ASSERT_TRUE(claim.SaveXML(path));
    // Changed after the save, so the file still holds it as counsel.
    d->SetCounsel(false);
    ASSERT_TRUE(claim.LoadXML(path));
    // Loading detaches the old objects; the derived collections come from the file, which has one
    // counsel disbursement.
    EXPECT_EQ(d->OwnerClaim(), nullptr);
    EXPECT_EQ(claim.CounselDisbursementsCollection()->Count(), 1);
    EXPECT_NE(claim.CounselDisbursement(1), d);
    EXPECT_EQ(claim.FASBoltOnPaymentsCollection()->Item(1)->BoltOnDescription(), "Bundle");
    EXPECT_EQ(claim.ScheduleOfTimeItemsForExportCollection()->Count(), 2);
}

// A group's Calls and LettersIn total those of the fee earners whose GroupUniqueID matches the
// group's id.
TEST_F(ClaimListsTest, GroupCountsFollowTheirMembers) {
    const auto a = claim.AddFeeEarnerGroup();
    const auto b = claim.AddFeeEarnerGroup();
    const auto first = claim.AddFeeEarner();
    first->SetGroupUniqueID(a->UniqueID());
    first->SetCalls(3);
    const auto second = claim.AddFeeEarner();
    second->SetGroupUniqueID(a->UniqueID());
    second->SetLettersIn(2);
    EXPECT_EQ(a->Calls(), 3);
    EXPECT_EQ(a->LettersIn(), 2);
    EXPECT_EQ(a->FeeEarnersCollection()->Count(), 2);
    // Moving the fee earner to b moves its 3 calls from a to b.
    first->SetGroupUniqueID(b->UniqueID());
    EXPECT_EQ(a->Calls(), 0);
    EXPECT_EQ(b->Calls(), 3);
    claim.DeleteFeeEarner(2);
    // Deleting fee earner 2 removes its 2 letters in from a's total.
    EXPECT_EQ(a->LettersIn(), 0);
    EXPECT_EQ(b->FeeEarnersCollection()->Item(1), first);
}

TEST_F(ClaimListsTest, PositionsOutsideTheListAreChecked) {
    claim.AddJointInstruction();
    const std::string before = claim.XMLOutput();
    // Zero, negatives, one past the single item and both int32 extremes are all outside the list.
    for (std::int32_t bad : {0, -1, 2, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(claim.JointInstruction(bad), nullptr);
        EXPECT_EQ(claim.FeeEarnerGroup(bad), nullptr);
        EXPECT_EQ(claim.AdditionalInformationItem(bad), nullptr);
        EXPECT_EQ(claim.CounselDisbursement(bad), nullptr);
        EXPECT_EQ(claim.NonCounselDisbursement(bad), nullptr);
        // Deletes at bad positions are ignored.
        claim.DeleteJointInstruction(bad);
        claim.DeleteScheduleOfTimeItem(bad);
    }
    // The XML is unchanged after every bad lookup and delete.
    EXPECT_EQ(claim.XMLOutput(), before);
    // Only order id 1 exists, so order id 7 finds nothing.
    EXPECT_EQ(claim.JointInstructionByOrderID(7), nullptr);
}

TEST_F(ClaimListsTest, ACollectionFollowsAddsAndDeletesUntilTheListIsRendered) {
    // A collection taken before any add is the live one until the list is rendered.
    const auto taken = claim.EnhancementsCollection();
    claim.AddEnhancement();
    claim.AddEnhancement();
    EXPECT_EQ(taken->Count(), 2);
    claim.DeleteEnhancement(2);
    EXPECT_EQ(taken->Count(), 1);
    const auto item = claim.Enhancement(1);
    item->SetName("before");
    // Rendering replaces the collection with new objects over the same elements.
    claim.RenderEnhancements();
    EXPECT_EQ(taken->Item(1), item); // the old collection and its objects stay as they were
    EXPECT_NE(claim.EnhancementsCollection(), taken);
    EXPECT_NE(claim.Enhancement(1), item); // new objects over the same element
    EXPECT_EQ(claim.Enhancement(1)->Name(), "before");
    EXPECT_EQ(claim.Enhancement(1)->Index(), 1);
    // The outgoing object is detached, as a deleted one is: it no longer claims to belong, and
    // its writes cannot reach the claim.
    EXPECT_EQ(item->OwnerClaim(), nullptr);
    EXPECT_EQ(claim.Enhancement(1)->OwnerClaim(), &claim);
    const std::string before = claim.XMLOutput();
    item->SetName("after");
    // The outgoing object is detached, so its write does not change the claim's XML.
    EXPECT_EQ(claim.XMLOutput(), before);
}

TEST_F(ClaimListsTest, EveryChildElementOfAListIsAnItemCompletedFromItsTemplate) {
    const std::string file = EditedTemplate([](pugi::xml_node root) {
        pugi::xml_node list = root.child("scheduleoftimeitems");
        // Text and comment nodes in a list are skipped; every element child becomes an item,
        // whatever its name.
        list.append_child(pugi::node_pcdata).set_value("stray text");
        list.append_child(pugi::node_comment).set_value("a comment");
        list.append_child("scheduleoftimeitem").append_child("code").text().set("HDI");
        list.append_child("notanitem");
    });
    ASSERT_TRUE(OpenBytes(claim, dir, file));
    const auto items = claim.ScheduleOfTimeItemsCollection();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Item(1)->Code(), "HDI");
    // The item with only a code is completed from the item template, so advocacy reads false and
    // is stored as "False".
    EXPECT_FALSE(items->Item(1)->Advocacy());
    EXPECT_EQ(ElementText(items->Item(1)->XMLNode().node.child("advocacy")), "False");
    // "notanitem" still counts as the second item.
    EXPECT_EQ(items->Item(2)->XMLNode().node.name(), std::string("notanitem"));
    EXPECT_EQ(Indexes(*items), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(ClaimListsTest, DeletingADeeplyNestedItemIsSafe) {
    std::string deep = "<disbursement><description>";
    for (int i = 0; i < 100000; ++i)
        deep += "<x>";
    for (int i = 0; i < 100000; ++i)
        deep += "</x>";
    deep += "</description></disbursement>";
    std::string file = EditedTemplate([](pugi::xml_node) {});
    // 16 is the length of "<disbursements/>", the empty list element that is replaced by one
    // filled with the deep item.
    file.replace(file.find("<disbursements/>"), 16, "<disbursements>" + deep + "</disbursements>");
    ASSERT_TRUE(OpenBytes(claim, dir, file));
    ASSERT_EQ(claim.DisbursementsCollection()->Count(), 1);
    const auto item = claim.Disbursement(1);
    claim.DeleteDisbursement(1);
    EXPECT_EQ(claim.DisbursementsCollection()->Count(), 0);
    // The deleted item's element holds only nested elements and no text, so its description reads
    // empty.
    EXPECT_EQ(item->Description(), "");
}

} // namespace
