/*
 * Checks the decimal and integer boxes once for each locale in test::kLocales. The LocaleGuard
 * built from the test parameter sets the locale for the whole test, and the ActiveWindow holds the
 * boxes. Check types a case, moves the focus away with LeaveTo, then compares the shown text, the
 * invalid marking and whether the focus stayed in the box. Tables of Typed cases drive the
 * typed-text tests, while the SetText tests check that text from the program is handled apart from
 * typed text.
 */
#include <QLineEdit>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "oDecimalBox.h"
#include "oIntegerBox.h"

namespace qx3 {
namespace {

// One case: the text to type, the text expected once the box is left, and whether the box should
// accept it. Most refused cases expect the text as typed, but "£1,5%" expects "1,5".
struct Typed {
    const char* typed;
    const char* shown; // the text after leaving the box
    bool valid;
};

class NumberBoxesTest : public ::testing::TestWithParam<const char*> {
protected:
    // Types each case into `box`, leaves it, and checks the text, the colour and the focus.
    void Check(ValidatedTextBox* box, const Typed& c) {
        test::ActiveWindow::Type(box->TextBox(), QString::fromUtf8(c.typed));
        window.LeaveTo();
        EXPECT_EQ(box->Text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(box->ShownInvalid(), !c.valid) << c.typed;
        // A refused entry is expected to keep the focus in the box despite LeaveTo, while an
        // accepted one lets it go.
        EXPECT_EQ(box->TextBox()->hasFocus(), !c.valid) << c.typed << ": focus";
    }

    // Declared before window, so the locale is switched before the window and its boxes are built,
    // and it is restored only after the window is destroyed.
    test::LocaleGuard locale{GetParam()};
    test::ActiveWindow window;
};

TEST_P(NumberBoxesTest, DecimalBoxRewritesWithTwoDecimalsOnLeaving) {
    auto* box = window.Add(new oDecimalBox);
    window.Show();
    EXPECT_EQ(box->Text(), "0.00");
    // Currency signs, percent signs, blanks and comma thousands separators are dropped and halves
    // round up, so 2.675 gives 2.68 and 0.005 gives 0.01. The amount 922337203685477.58 passes and
    // one cent more fails, as do 1e400 and a comma used as the decimal point.
    const Typed cases[] = {
        {"£12.5", "12.50", true},     {"17.5%", "17.50", true},      {"£", "0.00", true},
        {"", "0.00", true},           {"12", "12.00", true},         {"-3", "-3.00", true},
        {".5", "0.50", true},         {"1e3", "1000.00", true},      {"1,000", "1000.00", true},
        {"1,234.5", "1234.50", true}, {"£1,234.50", "1234.50", true}, {"2.675", "2.68", true},
        {"0.005", "0.01", true},      {" 7 ", "7.00", true},
        {"abc", "abc", false},        {"£1,5%", "1,5", false},       {"1.234,5", "1.234,5", false},
        {"1e400", "1e400", false},    {"99999999999999999999", "99999999999999999999", false},
        {"922337203685477.59", "922337203685477.59", false},
        {"922337203685477.58", "922337203685477.58", true},
    };
    for (const Typed& c : cases)
        Check(box, c);
}

TEST_P(NumberBoxesTest, DecimalBoxRewritesAProgramTextAtOnceButATypedOneOnlyOnLeaving) {
    auto* box = window.Add(new oDecimalBox);
    auto* invalid = window.Add(new oDecimalBox);
    window.Show();
    // The focus is moved elsewhere so that the SetText calls happen while the user is not in
    // either box.
    window.other->setFocus();
    box->SetText("3");
    EXPECT_EQ(box->Text(), "3.00");
    box->SetText("1,000");
    EXPECT_EQ(box->Text(), "1000.00");
    // A wrong value from the program is shown as invalid but takes no focus from the user.
    invalid->SetText("abc");
    EXPECT_EQ(invalid->Text(), "abc");
    EXPECT_TRUE(invalid->ShownInvalid());
    EXPECT_TRUE(window.other->hasFocus());

    // Typed text is left exactly as typed until the box is left.
    test::ActiveWindow::Type(box->TextBox(), "3");
    EXPECT_EQ(box->Text(), "3");
    window.LeaveTo();
    EXPECT_EQ(box->Text(), "3.00");
}

// A count is never negative: a minus sign before anything but nothing at all is refused.
TEST_P(NumberBoxesTest, IntegerBoxOnlyDropsBlanksAndSeparators) {
    auto* box = window.Add(new oIntegerBox);
    window.Show();
    EXPECT_EQ(box->Text(), "0");
    // Blanks and comma separators are removed, but "1.5" and "007" keep their form. 2147483647
    // passes and 2147483648 fails, which puts the top at the largest 32-bit signed value.
    const Typed cases[] = {
        {" 1 2 ", "12", true},     {"", "0", true},           {"1.5", "1.5", true},
        {"007", "007", true},      {"1,000", "1000", true},   {"1, 000", "1000", true},
        {"-0", "-0", true},        {"2147483647", "2147483647", true},
        {"-4", "-4", false},       {"- 5", "- 5", false},     {"-0.4", "-0.4", false},
        {"1 a", "1 a", false},     {"1,5", "1,5", false},     {"1e400", "1e400", false},
        {"2147483648", "2147483648", false},                  {"£3", "£3", false},
    };
    for (const Typed& c : cases)
        Check(box, c);
}

TEST_P(NumberBoxesTest, IntegerBoxLeavesAProgramTextUntilTheUserLeavesIt) {
    auto* box = window.Add(new oIntegerBox);
    window.Show();
    window.other->setFocus();
    // Unlike the decimal box, text from the program goes in untouched here. It is tidied only
    // after the box takes the focus and is left.
    box->SetText(" 4");
    EXPECT_EQ(box->Text(), " 4");
    box->TextBox()->setFocus(Qt::TabFocusReason);
    window.LeaveTo();
    EXPECT_EQ(box->Text(), "4");
}

// Runs every test once for each locale name in test::kLocales.
INSTANTIATE_TEST_SUITE_P(Locales, NumberBoxesTest, ::testing::ValuesIn(test::kLocales));

} // namespace
} // namespace qx3
