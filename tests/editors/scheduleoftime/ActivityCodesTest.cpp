/*
 * Checks the schedule of time activity code list and the test on a single code. The list always
 * holds 32 codes in a fixed order, and each call returns a list of its own. A code is valid only
 * when it matches an entry exactly, case and spaces included; any other text shows one OK notice
 * headed "Invalid Code".
 */
#include <gtest/gtest.h>

#include "FakeModals.h"
#include "mdScheduleOfTimeCodesCollection.h"

namespace qx3 {
namespace {

TEST(ActivityCodesTest, ThirtyTwoCodesInListOrderAFreshListEachTime) {
    QStringList codes = ScheduleOfTimeCodesCollection();
    ASSERT_EQ(codes.size(), 32);
    EXPECT_EQ(codes.front(), "ACL");
    EXPECT_EQ(codes[18], "DOT");
    EXPECT_EQ(codes.back(), "RWE");
    // Clearing one result must not shorten the list returned by the next call, which still has 32
    // codes.
    codes.clear();
    EXPECT_EQ(ScheduleOfTimeCodesCollection().size(), 32);
}

TEST(ActivityCodesTest, OnlyACodeOfTheListExactlyIsValid) {
    struct Case {
        const char* code;
        bool valid;
    };
    for (const Case c :
         {Case{"DOT", true}, Case{"ACL", true}, Case{"RWE", true}, Case{"dot", false},
          Case{"", false}, Case{"XYZ", false}, Case{" DOT", false}, Case{"DOTS", false}}) {
        SCOPED_TRACE(c.code);
        test::FakeMessageBox box;
        // The notice is modal, so an OK answer is scripted only for the codes expected to be
        // refused.
        if (!c.valid)
            box.Answer(mrOK);
        EXPECT_EQ(ScheduleOfTimeCodeIsValid(QString::fromLatin1(c.code)), c.valid);
        if (!c.valid) {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].Message, "The code entered is invalid");
            EXPECT_EQ(box.shown[0].Title, "Invalid Code");
            EXPECT_EQ(box.shown[0].Buttons, mbOK);
            EXPECT_EQ(box.shown[0].Icon, miNotice);
        }
    }
}

} // namespace
} // namespace qx3
