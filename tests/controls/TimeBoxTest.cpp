/*
 * Checks how oTimeBox reads a typed duration once the focus leaves it. Digits alone are minutes, a
 * decimal point makes them hours, and a colon splits hours from minutes; each result is shown with
 * the hours padded to at least two digits. Each case is typed into the inner text box, the focus
 * is moved away with LeaveTo, and then the shown text, the invalid flag and the focus are read.
 * Every case runs under each locale in test::kLocales with the same expected text, so the reading
 * must not follow the locale's separators.
 */
#include <QLineEdit>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

class TimeBoxTest : public ::testing::TestWithParam<const char*> {
protected:
    test::LocaleGuard locale{GetParam()};
    test::ActiveWindow window;
};

TEST_P(TimeBoxTest, DurationsBecomeHoursAndMinutes) {
    auto* box = window.Add(new oTimeBox);
    window.Show();
    EXPECT_EQ(box->Text(), "00:00");
    const struct {
        const char* typed;
        const char* shown; // nullptr: invalid, the text stays as typed
    } cases[] = {
        {"1:30", "01:30"},   {"1.5", "01:30"},     {"90", "01:30"},     {"01:30", "01:30"},
        {"1:5", "01:05"},    {"1:75", "02:15"},    {":30", "00:30"},    {"2:", "02:00"},
        {"1.25", "01:15"},   {".75", "00:45"},     {"1.333", "01:20"},  {"2.125", "02:08"},
        {"0", "00:00"},      {"600", "10:00"},     {"6000", "100:00"},  {" 1:30 ", "01:30"},
        {"1.", "01:00"},     {"1,000", "16:40"},   {"1,000:05", "1000:05"}, {"89.5", "89:30"},
        {"+1:30", "01:30"},  {"-0", "00:00"},      {"1e2", "01:40"},
        {"35791394:07", "35791394:07"},            {"2147483647", "35791394:07"},
        {"", nullptr},       {"abc", nullptr},     {"1:30:00", nullptr}, {"1:2.5", nullptr},
        {"1,5", nullptr},    {"1 :30", nullptr},   {".", nullptr},
        // Negative durations and times beyond 32-bit minutes are refused.
        {"-1:30", nullptr},  {"-0:30", nullptr},   {"-5", nullptr},      {"-.5", nullptr},
        {"35791394:08", nullptr}, {"2147483648", nullptr}, {"1e400", nullptr},
        {"99999999999:00", nullptr}, {"0:99999999999", nullptr},
    };
    // Worked cases: "1:75" is 60 + 75 = 135 minutes, shown "02:15"; "2.125" hours is 127.5
    // minutes, shown "02:08"; "2147483647" minutes is 35791394 hours and 7 minutes, the largest
    // accepted, so one minute more is refused.
    for (const auto& c : cases) {
        test::ActiveWindow::Type(box->TextBox(), QString::fromUtf8(c.typed));
        window.LeaveTo();
        EXPECT_EQ(box->Text().toStdString(), c.shown ? c.shown : c.typed) << c.typed;
        EXPECT_EQ(box->ShownInvalid(), c.shown == nullptr) << c.typed;
        EXPECT_EQ(box->TextBox()->hasFocus(), c.shown == nullptr) << c.typed << ": focus";
    }
}

TEST_P(TimeBoxTest, AHostTextWaitsForForceFormat) {
    auto* box = window.Add(new oTimeBox);
    window.Show();
    window.other->setFocus();
    // With the focus elsewhere, SetText keeps the host's text as given; only ForceFormat reads and
    // reformats it. On an unreadable text ForceFormat returns false, marks the box and pulls the
    // focus back.
    box->SetText("90");
    EXPECT_EQ(box->Text(), "90");
    EXPECT_TRUE(box->ForceFormat());
    EXPECT_EQ(box->Text(), "01:30");
    box->SetText("abc");
    EXPECT_FALSE(box->ForceFormat());
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_TRUE(box->ShownInvalid());
    EXPECT_TRUE(box->TextBox()->hasFocus());
}

TEST_P(TimeBoxTest, KeyPressLetsTheHostDropOrChangeACharacter) {
    auto* box = window.Add(new oTimeBox);
    window.Show();
    // The handler gets each typed character by reference: 0 drops the key and any other value is
    // typed in its place, so "1x;3y0" arrives as "1:30".
    QObject::connect(box, &oTimeBox::KeyPress, [](short& key) {
        if (key >= 'a' && key <= 'z')
            key = 0;
        else if (key == ';')
            key = ':';
    });
    test::ActiveWindow::Type(box->TextBox(), "1x;3y0");
    EXPECT_EQ(box->Text(), "1:30");
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeBoxTest, ::testing::ValuesIn(test::kLocales));

} // namespace
} // namespace qx3
