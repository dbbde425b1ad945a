/*
 * Tests the list items a claim form holds, driven by a table with one row for each stored property
 * of each item kind. A row gives the kind, the accessor name, the XML element, the expected form
 * and the template's stored text. It also holds three type-erased callables: one adds an item of
 * that kind to a claim, one writes a sample through the typed setter, and one reads the typed
 * getter as text. The table tests check each property's default, its lookup by name in either
 * case, a round trip, and the template's child order for each kind. Smaller tests cover index and
 * unknown names, items made outside a claim, PropertyRow's name, and nested RecordingServices
 * fakes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "RecordingServices.h"
#include "StoredForms.h"
#include "clsQX3Form.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// One stored property of one item kind: where it is stored, its template default and its form.
struct ItemProperty {
    // Stringized kind name, used in failure traces and as the grouping key when one item of each
    // kind is collected.
    const char* kind;
    // Accessor name as written in the table, passed to PropertyByName both as is and upper-cased.
    const char* name;
    // Name of the child element under the item's own XML node that holds this property.
    const char* element;
    // Form that SetSample is expected to report for this property's getter type.
    Form form;
    const char* stored; // the template's stored text
    // Calls the claim's Add member for this kind and hands the new item back as the common base
    // type.
    std::function<std::shared_ptr<clsQX3ListItem>(clsQX3Form&)> add;
    // Writes a sample through the typed setter and returns its form and the text it was stored as.
    std::function<SampleResult(clsQX3ListItem&)> setSample;
    // Reads the typed getter and turns its value into text with AsText, for comparison with
    // PropertyByName.
    std::function<std::string(const clsQX3ListItem&)> read;
};

// T is deduced from the Add member's return type, so set and get receive the concrete item type.
// Their static_cast from clsQX3ListItem holds only because each row's callables are applied to an
// item made by the same row's add.
template <class T, class SetFn, class GetFn>
ItemProperty Row(std::shared_ptr<T> (clsQX3Form::*add)(), const char* kind, const char* name,
                 const char* element, Form form, const char* stored, SetFn set, GetFn get) {
    // The add lambda's shared_ptr<T> converts implicitly to shared_ptr<clsQX3ListItem>, so rows of
    // every kind share one element type.
    return {kind,
            name,
            element,
            form,
            stored,
            [add](clsQX3Form& claim) -> std::shared_ptr<clsQX3ListItem> { return (claim.*add)(); },
            [set](clsQX3ListItem& item) { return set(static_cast<T&>(item)); },
            [get](const clsQX3ListItem& item) { return get(static_cast<const T&>(item)); }};
}

// Token pasting derives both accessors from Name. For example, PROP(AddCounsel, Counsel, VAT,
// "vat", Flag, "False") reads i.VAT(), writes via i.SetVAT(v), and records kind "Counsel" and name
// "VAT". SetSample receives the current value, so the sample's type follows the getter's return
// type.
#define PROP(Add, Kind, Name, element, form, stored)                                               \
    Row(                                                                                           \
        &clsQX3Form::Add, #Kind, #Name, element, Form::form, stored,                               \
        [](auto& i) { return SetSample(i.Name(), [&](auto v) { i.Set##Name(v); }); },              \
        [](const auto& i) { return AsText(i.Name()); })

// Built once as a function-local static. Within each kind, rows follow the order in which the item
// template holds its children, because TemplatesHoldEveryStoredPropertyInOrder compares that order
// directly. The stored column is what an item holds when it is the first of its list in a new
// claim, hence orderid "1" and uniqueid "ID1".
const std::vector<ItemProperty>& StoredProperties() {
    // Nine kinds appear here, matching the count asserted in
    // TemplatesHoldEveryStoredPropertyInOrder.
    static const std::vector<ItemProperty> rows = {
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, OrderID, "orderid", Count, "1"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, UniqueID, "uniqueid", Text, "ID1"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, Reference, "reference", Text, ""),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, Name, "name", Text, ""),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, Enhance, "enhance", Flag, "False"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, EnhancementRate, "enhancementrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, EnhanceComms, "enhancecomms", Flag, "False"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, HourlyRate, "hourlyrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, CallsRate, "callsrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, LettersInRate, "lettersinrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, LettersOutRate, "lettersoutrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, AdvocacyRate, "advocacyrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, CounselRate, "counselrate", Text, "0.00"),
        PROP(AddFeeEarnerGroup, FeeEarnerGroup, TravelAndWaitingRate, "travelandwaitingrate", Text,
             "0.00"),

        PROP(AddFeeEarner, FeeEarner, OrderID, "orderid", Count, "1"),
        PROP(AddFeeEarner, FeeEarner, UniqueID, "uniqueid", Text, "ID1"),
        PROP(AddFeeEarner, FeeEarner, Reference, "reference", Text, ""),
        PROP(AddFeeEarner, FeeEarner, GroupUniqueID, "groupuniqueid", Text, ""),
        PROP(AddFeeEarner, FeeEarner, Calls, "calls", Count, "0"),
        PROP(AddFeeEarner, FeeEarner, LettersIn, "lettersin", Count, "0"),
        PROP(AddFeeEarner, FeeEarner, LettersOut, "lettersout", Count, "0"),

        PROP(AddCounsel, Counsel, OrderID, "orderid", Count, "1"),
        PROP(AddCounsel, Counsel, UniqueID, "uniqueid", Text, "ID1"),
        PROP(AddCounsel, Counsel, Name, "name", Text, ""),
        PROP(AddCounsel, Counsel, AccountNumber, "accountnumber", Text, ""),
        PROP(AddCounsel, Counsel, VAT, "vat", Flag, "False"),

        PROP(AddEnhancement, Enhancement, OrderID, "orderid", Count, "1"),
        PROP(AddEnhancement, Enhancement, UniqueID, "uniqueid", Text, "ID1"),
        PROP(AddEnhancement, Enhancement, Name, "name", Text, ""),
        PROP(AddEnhancement, Enhancement, Rate, "rate", Text, "0.00"),

        PROP(AddDisbursement, Disbursement, OrderID, "orderid", Count, "1"),
        PROP(AddDisbursement, Disbursement, Counsel, "counsel", Flag, "False"),
        PROP(AddDisbursement, Disbursement, CounselUniqueID, "counseluniqueid", Text, ""),
        PROP(AddDisbursement, Disbursement, DateOfWork, "dateofwork", Text, ""),
        PROP(AddDisbursement, Disbursement, Description, "description", Text, ""),
        PROP(AddDisbursement, Disbursement, Amount, "amount", Text, "0.00"),
        PROP(AddDisbursement, Disbursement, VAT, "vat", Text, "0.00"),

        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, OrderID, "orderid", Count, "1"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, FeeEarnerUniqueID, "feeearneruniqueid",
             Text, ""),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, dDate, "ddate", Text, ""),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Code, "code", Text, ""),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Description, "description", Text, ""),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, TTime, "ttime", Text, ""),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Advocacy, "advocacy", Flag, "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Counsel, "counsel", Flag, "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Travel, "travel", Flag, "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, Waiting, "waiting", Flag, "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, UseHourlyRate, "usehourlyrate", Flag,
             "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, IncludeInEnhancements,
             "includeinenhancements", Flag, "False"),
        PROP(AddScheduleOfTimeItem, ScheduleOfTimeItem, EnhancementUniqueID, "enhancementuniqueid",
             Text, ""),

        PROP(AddExpertInvoice, ExpertInvoice, OrderID, "orderid", Count, "1"),
        PROP(AddExpertInvoice, ExpertInvoice, ExpertGroup, "expertgroup", Text, ""),
        PROP(AddExpertInvoice, ExpertInvoice, ExpertType, "experttype", Text, ""),
        PROP(AddExpertInvoice, ExpertInvoice, PriorAuthorityObtained, "priorauthorityobtained",
             Flag, "False"),
        PROP(AddExpertInvoice, ExpertInvoice, PreparationHourlyRate, "preparationhourlyrate", Text,
             "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, TotalPrepCost, "totalprepcost", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, CourtAttendanceHourlyRate,
             "courtattendancehourlyrate", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, TotalCourtCost, "totalcourtcost", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, TravelTimeCosts, "traveltimecosts", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, OtherCosts, "othercosts", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, NetAmount, "netamount", Text, "0.00"),
        PROP(AddExpertInvoice, ExpertInvoice, VATAmount, "vatamount", Text, "0.00"),

        PROP(AddFASItem, FASItem, OrderID, "orderid", Count, "1"),
        PROP(AddFASItem, FASItem, dDate, "ddate", Text, ""),
        PROP(AddFASItem, FASItem, LevelOfCourt, "levelofcourt", Text, ""),
        PROP(AddFASItem, FASItem, FDR, "fdr", Text, ""),
        PROP(AddFASItem, FASItem, ActualTimeSpent, "actualtimespent", Count, ""),
        PROP(AddFASItem, FASItem, HearingUnits, "hearingunits", Count, ""),
        PROP(AddFASItem, FASItem, RateForUnits, "rateforunits", Text, ""),
        PROP(AddFASItem, FASItem, BoltOnClaimed, "boltonclaimed", Text, ""),
        PROP(AddFASItem, FASItem, BoltOnDescription, "boltondescription", Text, ""),
        PROP(AddFASItem, FASItem, CourtBundlePayment, "courtbundlepayment", Text, ""),
        PROP(AddFASItem, FASItem, SettlementFee, "settlementfee", Text, ""),
        PROP(AddFASItem, FASItem, ExceptionalTravel, "exceptionaltravel", Text, ""),
        PROP(AddFASItem, FASItem, ExceptionalTravelDistance, "exceptionaltraveldistance", Text, ""),
        PROP(AddFASItem, FASItem, ExceptionalTravelReason, "exceptionaltravelreason", Text, ""),
        PROP(AddFASItem, FASItem, VATForFAS, "vatforfas", Text, ""),

        PROP(AddJointInstruction, JointInstruction, OrderID, "orderid", Count, "1"),
        PROP(AddJointInstruction, JointInstruction, ExpertType, "experttype", Text, ""),
        PROP(AddJointInstruction, JointInstruction, PartyName, "partyname", Text, ""),
        PROP(AddJointInstruction, JointInstruction, Solicitor, "solicitor", Text, ""),
        PROP(AddJointInstruction, JointInstruction, CertificateReference, "certificatereference",
             Text, ""),
        PROP(AddJointInstruction, JointInstruction, PercentApportioned, "percentapportioned", Text,
             "0"),
    };
    return rows;
}

// Upper-cases ASCII letters only and leaves other bytes as they are, so "dDate" becomes "DDATE".
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Each test gets its own RecordingServices, installed for the length of the test.
class ListItemsTest : public ::testing::Test {
protected:
    // While this fake is alive, calls made through Services() reach it, and
    // NestedFakesRestoreTheOuterOne checks the restore on destruction.
    RecordingServices services;
};

// A fresh claim for each row makes the item the first of its list and the claim's first id, which
// is the state the stored column describes.
TEST_F(ListItemsTest, EveryStoredPropertyHasItsElementDefaultFormAndRoundTrip) {
    for (const auto& p : StoredProperties()) {
        // Failures are labelled kind.name, for example "Counsel.VAT".
        SCOPED_TRACE(std::string(p.kind) + "." + p.name);
        clsQX3Form claim;
        const auto item = p.add(claim);
        ASSERT_TRUE(item);
        // A new item (first of its list, first id of the claim) holds the template default.
        EXPECT_EQ(StoredText(item->XMLNode(), p.element), p.stored);
        // By-name lookup must give the same text as the typed getter, first with the exact name
        // and then with it upper-cased.
        EXPECT_EQ(item->PropertyByName(p.name), p.read(*item));
        EXPECT_EQ(item->PropertyByName(Upper(p.name)), p.read(*item));

        const SampleResult sample = p.setSample(*item);
        EXPECT_EQ(sample.form, p.form);
        EXPECT_EQ(StoredText(item->XMLNode(), p.element), sample.stored);
        // Text samples read back as kSampleText and counts as "-42". For flags, the read text
        // equals the stored text itself.
        EXPECT_EQ(p.read(*item), sample.form == Form::Text    ? kSampleText
                                 : sample.form == Form::Count ? "-42"
                                                              : sample.stored);
        EXPECT_EQ(item->PropertyByName(p.name), p.read(*item));
        // Written into the claim at once.
        EXPECT_NE(claim.XMLOutput().find(sample.stored), std::string::npos);
    }
}

// All kinds share one claim here, since only the child element order of each item is compared.
TEST_F(ListItemsTest, TemplatesHoldEveryStoredPropertyInOrder) {
    // std::map sorts the kinds, but each vector keeps the row order in which its elements were
    // pushed.
    std::map<std::string, std::vector<std::string>> expected;
    std::map<std::string, std::shared_ptr<clsQX3ListItem>> items;
    clsQX3Form claim;
    for (const auto& p : StoredProperties()) {
        expected[p.kind].push_back(p.element);
        // Only a kind's first row adds an item, so every later row of that kind is checked against
        // the same item.
        if (!items.count(p.kind))
            items[p.kind] = p.add(claim);
    }
    ASSERT_EQ(items.size(), 9u);
    for (const auto& [kind, elements] : expected) {
        std::vector<std::string> actual;
        // Children of the item's XML node, in document order.
        for (const auto& child : items[kind]->XMLNode().node.children())
            actual.push_back(child.name());
        EXPECT_EQ(actual, elements) << kind;
    }
}

// Adding two items makes the second one index "2" within its list, so the index counts from 1.
// "DDate" still finds dDate, whose default is empty, and for this kind "SOTItemNumber" reads the
// same as the index. Unknown and empty names give nullopt, not an empty string.
TEST_F(ListItemsTest, IndexAndUnknownNamesByName) {
    clsQX3Form claim;
    claim.AddScheduleOfTimeItem();
    const auto item = claim.AddScheduleOfTimeItem();
    EXPECT_EQ(item->PropertyByName("index"), "2");
    EXPECT_EQ(item->PropertyByName("DDate"), "");
    EXPECT_EQ(item->PropertyByName("SOTItemNumber"), "2");
    EXPECT_EQ(item->PropertyByName("NoSuchProperty"), std::nullopt);
    EXPECT_EQ(item->PropertyByName(""), std::nullopt);
}

TEST_F(ListItemsTest, ANewItemStandsAloneWithItsDefaults) {
    // An item built directly rather than through a claim has its own XML node. Only rate carries a
    // template value, while orderid and uniqueid stay empty.
    const clsQX3Enhancement e;
    EXPECT_EQ(e.XMLOutput(),
              "<enhancement><orderid/><uniqueid/><name/><rate>0.00</rate></enhancement>");
    // With no owner claim, index and OrderID stay 0, unlike the "1" a claim assigns on Add.
    EXPECT_EQ(e.OwnerClaim(), nullptr);
    EXPECT_EQ(e.Index(), 0);
    EXPECT_EQ(e.OrderID(), 0);
}

// A row keeps its own copy of the name it was given.
TEST(PropertyTableTest, ARowOwnsItsName) {
    // The name is heap-allocated and freed before it is read, so the row must hold its own copy.
    // The length exceeds the short-string buffer, so the text is not stored inline.
    auto name = std::make_unique<std::string>("A name longer than a short-string buffer");
    const PropertyRow<clsQX3Enhancement> row(*name, &clsQX3Enhancement::Rate);
    name.reset();
    EXPECT_EQ(row.Name(), "A name longer than a short-string buffer");
}

// A fake installed inside another hands the services back to the outer one, not the default.
TEST(RecordingServicesTest, NestedFakesRestoreTheOuterOne) {
    // Outer is installed first and inner on top of it, so while inner lives its log takes "inner".
    RecordingServices outer;
    {
        RecordingServices inner;
        Services().WriteLog("inner");
    }
    // After inner's destruction, Services() must reach outer again, so outer's log holds only
    // "outer".
    Services().WriteLog("outer");
    EXPECT_EQ(outer.log, std::vector<std::string>{"outer"});
}

} // namespace
