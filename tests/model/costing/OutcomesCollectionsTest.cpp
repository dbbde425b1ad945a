/*
 * Tests the five outcome choice lists and the outcome record that stores a chosen position. Each
 * list builder returns its own list. Position 0 holds the " No Selection" placeholder, and every
 * later entry starts with a code followed by ") ". OutcomeCodeAt turns a stored position back into
 * that code, giving empty text for any position the list lacks. The fixture loads a claim form and
 * binds the record to its outcomeofcase element, so text written into that element is read back by
 * the record's getters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Resources.h"
#include "XmlDom.h"
#include "clsQX3OutcomeOfCase.h"
#include "mdOutcomesCollections.h"

using namespace qx3;

namespace {

// One list under test: a name for the failure trace, its builder, and the expected code at each
// position, with an empty code for the placeholder at 0.
struct ListCase {
    const char* name;
    std::function<OutcomeCollection()> build;
    std::vector<std::string> codes; // by position, 0 first
};

// A function-local static, so the table is built on first use and shared by every later call.
const std::vector<ListCase>& Lists() {
    static const std::vector<ListCase> lists{
        {"StageOfCaseEnd",
         StageOfCaseEndCollection,
         {"", "A", "B", "C", "D", "E1", "E2", "F1", "F2", "G", "H", "I1", "I2", "J", "K", "L",
          "M"}},
        {"HowDidCaseEnd",
         HowDidCaseEndCollection,
         {"", "A", "B", "C", "D", "E", "F", "G", "H", "I"}},
        {"Result",
         ResultCollection,
         {"", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
          "R"}},
        {"ADRProposed",
         ADRProposedCollection,
         {"", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        // Not alphabetical: P stands before N.
        {"PublicBenefitsAchieved", PublicBenefitsAchievedCollection, {"", "P", "N"}},
    };
    return lists;
}

TEST(OutcomesCollections, EveryListHasItsCodesAtTheirPositions) {
    for (const ListCase& c : Lists()) {
        SCOPED_TRACE(c.name);
        const OutcomeCollection list = c.build();
        // ASSERT ends the whole test on a size mismatch, which stops c.codes[p] from being read
        // past its end below.
        ASSERT_EQ(list.size(), c.codes.size());
        EXPECT_EQ(list[0], " No Selection");
        for (std::size_t p = 0; p < list.size(); ++p) {
            EXPECT_EQ(OutcomeCodeAt(list, static_cast<std::int32_t>(p)), c.codes[p]) << p;
            // The placeholder at 0 has no code, so its prefix is not checked. For "E1) ...",
            // substr(0, 2 + 2) must equal "E1) ".
            if (p > 0) { // the code, then ") " and the wording
                EXPECT_EQ(list[p].substr(0, c.codes[p].size() + 2), c.codes[p] + ") ") << p;
            }
        }
    }
}

// Spot checks that depend on exact wording, including the odd spacing in "rolled - up" and the
// trailing space after "client".
TEST(OutcomesCollections, EntriesAreWordedExactly) {
    EXPECT_EQ(StageOfCaseEndCollection()[3], "C) Determined at final hearing");
    EXPECT_EQ(StageOfCaseEndCollection()[8],
              "F2) Permission refused, concluded at a rolled - up hearing");
    EXPECT_EQ(ResultCollection()[18],
              "R) None of the above apply (i.e. concluded with no favourable order or settlement)");
    EXPECT_EQ(PublicBenefitsAchievedCollection()[1],
              "P) The case achieved significant benefits for individuals other than the client ");
    EXPECT_EQ(ADRProposedCollection()[1], "A) ADR was not considered appropriate to the case and "
                                          "neither side proposed any form of ADR");
}

TEST(OutcomesCollections, EachCallBuildsANewList) {
    OutcomeCollection first = HowDidCaseEndCollection();
    // Erasing from and overwriting this copy must leave the next call's list untouched, because
    // each call builds a new value.
    first.erase(first.begin() + 2);
    first[0] = "changed";
    const OutcomeCollection second = HowDidCaseEndCollection();
    EXPECT_EQ(second.size(), 10u);
    EXPECT_EQ(second[0], " No Selection");
    EXPECT_EQ(OutcomeCodeAt(second, 2), "B");
}

TEST(OutcomesCollections, APositionOutsideItsListHasNoCode) {
    const OutcomeCollection list = PublicBenefitsAchievedCollection();
    // Negative positions, positions past the end and both int32 extremes all give empty text
    // rather than an index error.
    for (const std::int32_t p : {-1, 3, 99, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(OutcomeCodeAt(list, p), "") << p;
    EXPECT_EQ(OutcomeCodeAt(OutcomeCollection{}, 0), "");
    // The code is the text before the first ")": in ")x" that is empty, and in "E1) a) b" it is
    // "E1".
    EXPECT_EQ(OutcomeCode(")x"), "");
    EXPECT_EQ(OutcomeCode("E1) a) b"), "E1");
}

class OutcomeRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the claim form from the bundled resource and takes its "tvqform" root.
        claim = XMLLoadElement(GetResourceData("xmlQX3Form", kXmlResourceType), "tvqform");
        // The section shares claim's document, so edits made through section.node are what the
        // record reads.
        section = XmlElement{claim.doc, claim.node.child("outcomeofcase")};
        // Binds the record to the element. SetUp does this before any test calls an accessor.
        record.SetXMLNode(section);
    }
    XmlElement claim;
    XmlElement section;
    clsQX3OutcomeOfCase record;
};

TEST_F(OutcomeRecord, StoredPositionsNameTheirEntries) {
    // A freshly loaded form names no stage, so no code is found.
    EXPECT_EQ(OutcomeCodeAt(StageOfCaseEndCollection(), record.StageOfCaseEnd()), "");
    SetElementText(section.node.child("stageofcaseend"), "3");
    EXPECT_EQ(OutcomeCodeAt(StageOfCaseEndCollection(), record.StageOfCaseEnd()), "C");

    // A setter writes the position as decimal text into its child element, and the getter reads it
    // back as the same number.
    record.SetResult(18);
    EXPECT_EQ(ElementText(section.node.child("result")), "18");
    EXPECT_EQ(OutcomeCodeAt(ResultCollection(), record.Result()), "R");
}

TEST_F(OutcomeRecord, APositionOutsideItsListIsKeptAsStored) {
    // Only a file changed outside the program holds one; the record keeps it, the export prints
    // no code for it.
    SetElementText(section.node.child("adrproposed"), "99");
    // The stored 99 reads back unchanged even though the list has only 11 entries.
    EXPECT_EQ(record.ADRProposed(), 99);
    EXPECT_EQ(OutcomeCodeAt(ADRProposedCollection(), record.ADRProposed()), "");
    record.SetPublicBenefitsAchieved(-4);
    EXPECT_EQ(ElementText(section.node.child("publicbenefitsachieved")), "-4");
    EXPECT_EQ(OutcomeCodeAt(PublicBenefitsAchievedCollection(), record.PublicBenefitsAchieved()),
              "");
}

} // namespace
