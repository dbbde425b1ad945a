/*
 * Checks the regional helpers for each locale in test::kLocales, with the same results expected
 * under every one. ReadNumber turns text into an optional value, and TwoDecimalText and
 * WholeNumber then format or convert that value, each able to refuse it. FormatDate writes dates,
 * and ReadDate and ParseDate read them back. The clock texts are read under a FakeClock. The
 * LocaleGuard member switches the locale for the length of each test.
 */
#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "FakeModals.h"
#include "Regional.h"

namespace qx3 {
namespace {

class RegionalTest : public ::testing::TestWithParam<const char*> {
protected:
    test::LocaleGuard locale{GetParam()};
};

TEST_P(RegionalTest, NumericTestTakesTheWholeNumberInUKForm) {
    // Stops this test if the guard could not switch to the requested locale, because the cases
    // would then not be run under it.
    ASSERT_TRUE(locale.Switched()) << GetParam();
    // Thousands commas must stand in full groups of three, so "1,000" passes but "1,5", "1,23" and
    // "1,2345" fail. Halves round away from zero, so 0.005 gives 0.01 and -0.005 gives -0.01. A
    // value too small to show gives 0.00, and blanks alone, hex forms and percent signs are
    // refused.
    const struct {
        const char* text;
        const char* twoDecimals; // nullptr: not a number
    } cases[] = {
        {"12", "12.00"},          {"1234.5", "1234.50"},     {"-3", "-3.00"},
        {".5", "0.50"},           {"1e3", "1000.00"},        {" 7 ", "7.00"},
        {"+2", "2.00"},           {"5.", "5.00"},            {"1,000", "1000.00"},
        {"1,234.5", "1234.50"},   {"12,345,678", "12345678.00"},
        {"0.005", "0.01"},        {"-0.005", "-0.01"},       {"2.675", "2.68"},
        {"-0.001", "0.00"},       {"1e-400", "0.00"},
        {"922337203685477.58", "922337203685477.58"},
        {"", nullptr},            {" ", nullptr},            {"abc", nullptr},
        {"1,5", nullptr},         {"1,23", nullptr},         {"1,2345", nullptr},
        {",100", nullptr},        {"100,", nullptr},         {"1.234,5", nullptr},
        {"1 2", nullptr},         {"1.2.3", nullptr},        {"1e", nullptr},
        {"-", nullptr},           {".", nullptr},            {"&H10", nullptr},
        {"1e400", nullptr},       {"-1e309", nullptr},       {"12%", nullptr},
        {"922337203685477.59", nullptr}, // beyond money: a number, but no amount
    };
    for (const auto& c : cases) {
        const auto value = ReadNumber(QString::fromUtf8(c.text));
        // A number that ReadNumber accepts can still be refused here. 922337203685477.59 reads as
        // a number but lies beyond the money range, so shown is empty.
        const auto shown = value ? TwoDecimalText(*value) : std::nullopt;
        if (c.twoDecimals)
            EXPECT_EQ(shown.value_or("<none>").toStdString(), c.twoDecimals) << c.text;
        else
            EXPECT_FALSE(shown.has_value()) << c.text << " -> " << shown->toStdString();
    }
    // IsNumber accepts that same amount, so it does not check the money range, yet it still
    // refuses 1e400.
    EXPECT_TRUE(IsNumber("922337203685477.59"));
    EXPECT_FALSE(IsNumber("1e400"));
}

TEST_P(RegionalTest, WholeNumbersRoundHalvesToEvenWithin32Bits) {
    const struct {
        const char* text;
        // LLONG_MIN only marks a case that WholeNumber must refuse; no case uses it as a value.
        long long whole; // LLONG_MIN: out of range
    } cases[] = {{"2.5", 2},           {"3.5", 4},           {"-2.5", -2},
                 {"2147483647", 2147483647LL}, {"2147483647.5", LLONG_MIN},
                 {"-2147483648", -2147483648LL}, {"1e10", LLONG_MIN}, {"1,000", 1000}};
    // Halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 2147483647.5
    // rounds to the even 2147483648, one past the 32-bit signed top, so it is refused, as is 1e10.
    for (const auto& c : cases) {
        const auto value = ReadNumber(c.text);
        // Every text here must read as a number, since only the conversion to a whole number is
        // under test.
        ASSERT_TRUE(value) << c.text;
        const auto whole = WholeNumber(*value);
        if (c.whole == LLONG_MIN)
            EXPECT_FALSE(whole) << c.text;
        else
            EXPECT_EQ(whole.value_or(0), c.whole) << c.text;
    }
}

TEST_P(RegionalTest, DatesKeepTheirCentury) {
    const struct {
        CalendarDate date;
        const char* text;
    } cases[] = {
        {{2026, 3, 5}, "05/03/26"},    {{1930, 1, 1}, "01/01/30"},   {{2029, 12, 30}, "30/12/29"},
        {{1999, 12, 12}, "12/12/99"},  {{1929, 12, 31}, "31/12/1929"}, {{1925, 6, 1}, "01/06/1925"},
        {{2030, 1, 1}, "01/01/2030"},  {{2029, 12, 31}, "31/12/2029"}, {{1800, 2, 3}, "03/02/1800"},
    };
    // Years 1930 to 2029 are written with two digits and all others with four, so 31/12/1929 and
    // 01/01/2030 keep their century. Both readers, given 2026, must read each written form back as
    // the same date.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(c.date).toStdString(), c.text);
        // Every written form reads back as the same date, in the model's reader too.
        EXPECT_EQ(ReadDate(c.text, 2026), c.date) << c.text;
        EXPECT_EQ(ParseDate(c.text, 2026), c.date) << c.text;
    }
    // kNoDateText reads as 31 December 2029.
    EXPECT_EQ(ReadDate(kNoDateText, 2026), (CalendarDate{2029, 12, 31}));
    // DateSerialText gives year, month and day as eight digits.
    EXPECT_EQ(DateSerialText("01/06/1925"), "19250601");
}

TEST_P(RegionalTest, ClockTextsAreEnglishAnd24Hour) {
    // With the clock fixed at 5 March 2026, 21:07:59, the short time text drops the seconds and
    // the long date spells out the month.
    test::FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(21, 7, 59)));
    EXPECT_EQ(Today(), QDate(2026, 3, 5));
    EXPECT_EQ(ShortDateText(Today()), "05/03/2026");
    EXPECT_EQ(LongDateText(Today()), "05 March 2026");
    EXPECT_EQ(ShortTimeText(Now().time()), "21:07");
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalTest, ::testing::ValuesIn(test::kLocales));

} // namespace
} // namespace qx3
