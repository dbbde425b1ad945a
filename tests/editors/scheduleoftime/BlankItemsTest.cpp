/*
 * Tests the check for blank items over the claim. It counts schedule of time items whose time is
 * zero or unreadable and disbursements whose amount is zero or unreadable, whatever their VAT. It
 * shows the non-zero counts in one OK notice, or "No blank items found". It leaves the claim as it
 * was and logs a begin line and an end line. A second test runs the same check through the main
 * window's dispatcher key.
 */
#include "EditorsRegistration.h"
#include "ScheduleFixture.h"
#include "WindowDispatcher.h"
#include "mdCheckForBlankItems.h"

namespace qx3 {
namespace {

using test::ScheduleTest;

class BlankItemsTest : public ScheduleTest {
protected:
    // The amount and VAT are set as the texts given, unparsed, so a case can feed empty or
    // non-numeric values.
    void AddDisbursement(const std::string& amount, const std::string& vat) {
        auto d = Claim().AddDisbursement();
        d->SetAmount(amount);
        d->SetVAT(vat);
    }
};

TEST_F(BlankItemsTest, TheMessageForTheClaimsBlankItems) {
    struct Case {
        const char* name;
        std::vector<std::string> times;
        std::vector<std::pair<std::string, std::string>> disbursements; // amount, VAT
        const char* text;
    };
    // In the second case three of the four times are blank ("01:00" is not), and one of the two
    // disbursements is. A count of zero gets no line in the message, and lines end in CR LF.
    const std::vector<Case> cases = {
        {"empty claim", {}, {}, "No blank items found"},
        {"three blank times and one blank disbursement",
         {"00:00", "00:00", "01:00", "00:00"},
         {{"0.00", "0.00"}, {"10.00", "0.00"}},
         "Blank items: \r\n\r\nSchedule of Time Items: 3\r\nDisbursements: 1\r\n"},
        {"VAT alone is not blank", {}, {{"0.00", "5.00"}}, "No blank items found"},
        {"empty and non-numeric texts read as 0",
         {},
         {{"", "abc"}},
         "Blank items: \r\n\r\nDisbursements: 1\r\n"},
        {"times only; a time without a colon is no time",
         {"", "90", "00:01"},
         {},
         "Blank items: \r\n\r\nSchedule of Time Items: 2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new, empty claim, so the items of the case before add nothing to
        // its counts.
        session.Replace(std::make_shared<clsQX3Form>());
        for (const auto& time : c.times)
            AddItem("01/01/26", time);
        for (const auto& [amount, vat] : c.disbursements)
            AddDisbursement(amount, vat);
        const std::string before = Claim().XMLOutput();
        box.Answer(mrOK);
        CheckForBlankItems();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].Message, QString::fromLatin1(c.text));
        EXPECT_EQ(box.shown[0].Title, "Blank Items");
        EXPECT_EQ(box.shown[0].Buttons, mbOK);
        EXPECT_EQ(box.shown[0].Icon, miNotice);
        // The check only reports: the claim's XML must be the same after it as before.
        EXPECT_EQ(Claim().XMLOutput(), before);
        // Only the last two log lines are checked, so whatever was logged while the items were
        // added does not matter.
        ASSERT_GE(services.log.size(), 2u);
        EXPECT_EQ(services.log[services.log.size() - 2], "Begin Check for Blank Items");
        EXPECT_EQ(services.log.back(), "End Check for Blank Items");
        box.shown.clear();
    }
}

TEST_F(BlankItemsTest, TheMainWindowsKeyRunsTheCheck) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    for (const char* key : {"Schedule of Time", "Communications", "CheckForBlankItems"})
        EXPECT_TRUE(dispatcher.IsAvailable(QString::fromLatin1(key))) << key;
    box.Answer(mrOK);
    dispatcher.Open(QStringLiteral("CheckForBlankItems"));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Message, "No blank items found");
}

} // namespace
} // namespace qx3
