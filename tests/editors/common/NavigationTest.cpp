// The links between the chained windows, worked out from the two forms' orders, against the
// table they must give: every window, both directions, both form types and an unknown one.
#include <gtest/gtest.h>

#include "Navigation.h"

namespace qx3 {
namespace {

// One row of the expected table: a window's key and the window each direction leads to under the
// "Claim1" and "Claim1A" form types.
struct Link {
    const char* key;
    const char* previousClaim1;
    const char* previousClaim1A;
    const char* nextClaim1;
    const char* nextClaim1A;
};

// "" is no link. Where both forms agree the link does not depend on the form type.
constexpr Link kTable[] = {
    {"Client Details", "", "", "Solicitor Details", "Solicitor Details"},
    {"Solicitor Details", "Client Details", "Client Details", "Previous Advice", "Previous Advice"},
    {"Previous Advice", "Solicitor Details", "Solicitor Details", "Case Information",
     "Outcome of Case"},
    {"Case Information", "Previous Advice", "Previous Advice", "Outcome of Case",
     "Outcome of Case"},
    {"Outcome of Case", "Case Information", "Previous Advice", "Late Submission",
     "Nature of Proceedings"},
    {"Late Submission", "Outcome of Case", "Outcome of Case", "Counsel Outstanding Claims",
     "Counsel Outstanding Claims"},
    {"Nature of Proceedings", "Outcome of Case", "Outcome of Case", "Actual Costs", "Actual Costs"},
    {"Actual Costs", "Nature of Proceedings", "Nature of Proceedings", "Counsel Outstanding Claims",
     "Counsel Outstanding Claims"},
    {"Counsel Outstanding Claims", "Late Submission", "Actual Costs", "Details of Work",
     "Disbursements"},
    {"Details of Work", "Counsel Outstanding Claims", "Family Advocacy Scheme", "Schedule of Time",
     "Schedule of Time"},
    {"Schedule of Time", "Details of Work", "Details of Work", "Disbursements", "Communications"},
    {"Disbursements", "Schedule of Time", "Counsel Outstanding Claims", "Communications",
     "Family Advocacy Scheme"},
    {"Family Advocacy Scheme", "Disbursements", "Disbursements", "Details of Work",
     "Details of Work"},
    {"Communications", "Disbursements", "Schedule of Time", "Details of Costs Awarded",
     "Details of Costs Awarded"},
    {"Details of Costs Awarded", "Communications", "Communications", "Details of Monies Awarded",
     "Debtor's Details"},
    {"Details of Monies Awarded", "Details of Costs Awarded", "Details of Costs Awarded",
     "Debtor's Details", "Debtor's Details"},
    {"Debtor's Details", "Details of Monies Awarded", "Details of Costs Awarded", "", ""},
};

// Runs the test below once for each row of kTable.
class NavigationTable : public ::testing::TestWithParam<Link> {};

TEST_P(NavigationTable, GivesTheTargetOfEachFormTypeAndStaysForAnUnknownOne) {
    const Link& link = GetParam();
    const QString key = QString::fromUtf8(link.key);
    // Pairs each direction with its two expected targets, so one loop checks Previous and Next
    // alike.
    const struct {
        NavigationDirection direction;
        QString claim1, claim1A;
    } ways[] = {
        {NavigationDirection::Previous, link.previousClaim1, link.previousClaim1A},
        {NavigationDirection::Next, link.nextClaim1, link.nextClaim1A},
    };
    for (const auto& way : ways) {
        // Labels any failure with the direction being checked, since both directions share one
        // loop.
        SCOPED_TRACE(way.direction == NavigationDirection::Next ? "Next" : "Previous");
        EXPECT_EQ(NavigationTarget(key, way.direction, "Claim1"), way.claim1);
        EXPECT_EQ(NavigationTarget(key, way.direction, "Claim1A"), way.claim1A);
        // A link depends on the form type when the two columns differ. Previous Advice's Next is
        // Case Information under Claim1 but Outcome of Case under Claim1A, so it depends; Client
        // Details' Next is Solicitor Details under both, so it does not.
        const bool depends = way.claim1 != way.claim1A;
        EXPECT_EQ(NavigationDependsOnFormType(key, way.direction), depends);
        // A link that depends on the form type goes nowhere on any other; the rest still go.
        for (const char* other : {"", "claim1", "Claim2"})
            EXPECT_EQ(NavigationTarget(key, way.direction, other),
                      depends ? QString() : way.claim1);
        // Whether a link exists is read from the Claim1 column alone; in every row both columns
        // are empty together, as for Client Details' Previous and Debtor's Details' Next.
        EXPECT_EQ(HasNavigationLink(key, way.direction), !way.claim1.isEmpty());
    }
}

// Names each instance from the key's letters and digits alone, since test names allow no spaces or
// apostrophes: "Debtor's Details" becomes DebtorsDetails.
INSTANTIATE_TEST_SUITE_P(EveryChainedWindow, NavigationTable, ::testing::ValuesIn(kTable),
                         [](const ::testing::TestParamInfo<Link>& p) {
                             std::string name;
                             for (const char* c = p.param.key; *c; ++c) {
                                 // The cast to unsigned char keeps std::isalnum defined for bytes
                                 // above 127.
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

// "Counsel" is only the start of the key "Counsel Outstanding Claims", so a partial key must give
// no link in either direction.
TEST(NavigationTest, AKeyOutsideTheChainHasNoLinks) {
    for (const auto direction : {NavigationDirection::Previous, NavigationDirection::Next}) {
        EXPECT_FALSE(HasNavigationLink("Counsel", direction));
        EXPECT_EQ(NavigationTarget("Counsel", direction, "Claim1"), QString());
    }
    // A form type with no order of its own gives an empty section order.
    EXPECT_TRUE(SectionOrder("Claim2").isEmpty());
}

} // namespace
} // namespace qx3
