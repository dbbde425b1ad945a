/*
 * Pins down fixed-point number handling: LeadingNumber reads a loose numeric prefix into a
 * Decimal, ParseMoney reads strict money text into Money counted in ten-thousandths, and the time
 * helpers turn hours:minutes text into minutes and into money. Rounding is half to even at the
 * fourth place and for minutes, and half away from zero at pence. Overflow saturates at the
 * integer limits rather than wrapping. The last test runs the same calls under a comma-decimal
 * locale and requires identical results.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <ostream>
#include <string>

#include "Decimal.h"
#include "Money.h"
#include "TimeFormatting.h"

using namespace qx3;

namespace {

// Holds one text and the value LeadingNumber gives it, in ten-thousandths; the stream operator
// makes gtest print the text when a parameterised case fails.
struct LeadingCase {
    friend std::ostream& operator<<(std::ostream& o, const LeadingCase& c) { return o << '"' << c.text << '"'; }
    std::string text;
    std::int64_t tenThousandths;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, Reads) {
    // RoundHalfEven(10000) scales by 10000 and rounds, so "17.5%" reads as 17.5 and gives 175000.
    // The cases show reading stops at a comma, a second point, a carriage return or a letter,
    // skips spaces between digits, reads &H as hex and &O as octal, and takes a bare "E" as no
    // exponent.
    EXPECT_EQ(LeadingNumber(GetParam().text).RoundHalfEven(10000), GetParam().tenThousandths);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LeadingNumberTest,
    ::testing::Values(LeadingCase{"", 0}, LeadingCase{"abc", 0}, LeadingCase{"12abc", 120000},
                      LeadingCase{" 1 2 3 ", 1230000}, LeadingCase{"\t\n-4.5", -45000},
                      LeadingCase{"1,000", 10000}, LeadingCase{"17.5%", 175000},
                      LeadingCase{"1.2.3", 12000}, LeadingCase{"1E2", 1000000},
                      LeadingCase{"2.5e-1", 2500}, LeadingCase{"3E", 30000},
                      LeadingCase{".5", 5000}, LeadingCase{"-", 0}, LeadingCase{"+7", 70000},
                      LeadingCase{"&H1F", 310000}, LeadingCase{"&hff", 2550000},
                      LeadingCase{"&O17", 150000}, LeadingCase{"&o8", 0}, LeadingCase{"&X1", 0},
                      LeadingCase{"1\r2", 10000}));

// Any multiplier and addend give the saturated result, never a wrapped one.
TEST(Numbers, RoundingSaturatesForAnyMultiplierAndAddend) {
    const std::int64_t max = INT64_MAX, min = INT64_MIN;
    const struct {
        const char* text;
        // Both rounding methods round value × multiplier + addend; even and away are their
        // expected results. For example "0.5" with addend max − 1 is max − 0.5, which half-even
        // rounds to the even max − 1 and half-away to max, and a huge or tiny exponent still
        // saturates or vanishes instead of wrapping.
        std::int64_t multiplier, addend, even, away;
    } cases[] = {
        {"-21.3E -39", 1, max, max, max},
        {"-21.3E -39", 1, min, min, min},
        {"21.3E-39", max, max, max, max},
        {"1E-30", min, min, min, min},
        {"0.5", 1, max - 1, max - 1, max},
        {"-0.5", 1, min + 1, min, min},
        {"&HFFFFFFFFFFFFFFFF", max, 0, max, max},
        {"&HFFFFFFFFFFFFFFFF", min, max, min, min},
        {"1E99999", min, 0, min, min},
        {"1E-99999", max, 7, 7, 7},
        {"2.5", -2, 3, -2, -2},
    };
    for (const auto& c : cases) {
        const Decimal d = LeadingNumber(c.text);
        // The multiplier is printed as well as the text, because several cases share a text.
        EXPECT_EQ(d.RoundHalfEven(c.multiplier, c.addend), c.even) << c.text << " " << c.multiplier;
        EXPECT_EQ(d.RoundHalfAway(c.multiplier, c.addend), c.away) << c.text << " " << c.multiplier;
    }
}

struct MoneyCase {
    friend std::ostream& operator<<(std::ostream& o, const MoneyCase& c) { return o << '"' << c.text << '"'; }
    std::string text;
    bool valid;
    // units is the amount in ten-thousandths and is only compared when valid is true.
    std::int64_t units;
};

class ParseMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ParseMoneyTest, Reads) {
    const auto& c = GetParam();
    const auto m = ParseMoney(c.text);
    // The cases show ParseMoney takes only the whole text, with optional sign and surrounding
    // spaces, commas only between digits and no exponent. Places past the fourth round half to
    // even, and int64 is the range, so 922337203685477.5807 is the largest amount and one unit
    // more is refused.
    ASSERT_EQ(m.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(m->Units(), c.units) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseMoneyTest,
    ::testing::Values(MoneyCase{"1,234.50", true, 12345000}, MoneyCase{"  17.5 ", true, 175000},
                      MoneyCase{"-3", true, -30000}, MoneyCase{"+0.01", true, 100},
                      MoneyCase{"0.00005", true, 0},   // a half at the fifth place: to even
                      MoneyCase{"0.00015", true, 2},   // to even, upwards
                      MoneyCase{"0.000051", true, 1},  // past the half
                      MoneyCase{"-0.00015", true, -2}, MoneyCase{"1,000,000", true, 10000000000},
                      MoneyCase{".5", true, 5000}, MoneyCase{"5.", true, 50000},
                      MoneyCase{"", false, 0}, MoneyCase{"abc", false, 0},
                      MoneyCase{"12abc", false, 0}, MoneyCase{"1,,2", false, 0},
                      MoneyCase{",12", false, 0}, MoneyCase{"1.2.3", false, 0},
                      MoneyCase{"1e3", false, 0}, MoneyCase{"-", false, 0},
                      MoneyCase{"99999999999999999999", false, 0},
                      MoneyCase{"922337203685477.5808", false, 0},
                      MoneyCase{"922337203685477.5807", true, INT64_MAX},
                      MoneyCase{"-922337203685477.5808", true, INT64_MIN}));

TEST(Money, RoundsToPenceHalvesAwayFromZero) {
    // 11250 units is 1.1250. Half-even would give 1.12, so 1.13 shows that halves go away from
    // zero, and the negative case goes the same way below zero.
    EXPECT_EQ(Money::FromUnits(11250).RoundToPence().Units(), 11300);
    EXPECT_EQ(Money::FromUnits(-11250).RoundToPence().Units(), -11300);
    EXPECT_EQ(Money::FromUnits(11249).RoundToPence().Units(), 11200);
    EXPECT_EQ(Money::FromUnits(11350).RoundToPence().Units(), 11400);
}

TEST(Money, FormatsInTheUkFormWhateverTheLocale) {
    // ToString defaults to two places without grouping. The second argument adds comma thousands
    // groups, and the point and commas stay the same under a comma locale, as the last test
    // checks.
    EXPECT_EQ(Money::FromUnits(12345000).ToString(), "1234.50");
    EXPECT_EQ(Money::FromUnits(12345000).ToString(2, true), "1,234.50");
    EXPECT_EQ(Money::FromUnits(-12345050).ToString(2, true), "-1,234.51");
    // 5 units is 0.0005, under half a penny, so 0.00. 50 units is exactly half a penny and rounds
    // away to 0.01.
    EXPECT_EQ(Money::FromUnits(5).ToString(), "0.00");
    EXPECT_EQ(Money::FromUnits(50).ToString(), "0.01");
    EXPECT_EQ(Money::FromUnits(185175).ToString(4), "18.5175");
    // 10000000000000 units is 1,000,000,000.0000; zero places leave out the point.
    EXPECT_EQ(Money::FromUnits(10000000000000).ToString(0, true), "1,000,000,000");
}

TEST(Money, ArithmeticSaturatesInsteadOfWrapping) {
    const Money max = Money::FromUnits(INT64_MAX);
    EXPECT_EQ((max + Money::FromUnits(1)).Units(), INT64_MAX);
    // -max is INT64_MIN + 1, so taking 10 more would pass the lower limit, and the result holds at
    // INT64_MIN.
    EXPECT_EQ((-max - Money::FromUnits(10)).Units(), INT64_MIN);
    EXPECT_EQ((max * 2).Units(), INT64_MAX);
    EXPECT_EQ(Money::FromUnits(30000).MulDivHalfEven(1, 4).Units(), 7500);
    // MulDivHalfEven(a, b) gives units × a / b rounded half to even: 1/2 is 0.5 and goes to 0, and
    // 3/2 is 1.5 and goes to 2.
    EXPECT_EQ(Money::FromUnits(1).MulDivHalfEven(1, 2).Units(), 0);
    EXPECT_EQ(Money::FromUnits(3).MulDivHalfEven(1, 2).Units(), 2);
}

TEST(Time, TimeToMinutes) {
    // Text is hours, a colon, then minutes. Either part may be fractional, a third part is
    // ignored, and text without a colon gives 0. The hours' sign does not carry to the minutes, so
    // "-01:30" is −60 + 30 = −30. Fractional minutes round half to even: 30.5 gives 30 and 31.5
    // gives 32, and 0.0375 hours is 2.25 minutes, giving 2. Results saturate at the int limits.
    const std::pair<const char*, int> cases[] = {
        {"01:30", 90},   {"1:5", 65},     {":45", 45},      {"2:", 120},     {"0:90", 90},
        {"1.5:00", 90},  {"1:30:15", 90}, {" 1 : 30 ", 90}, {"0:30.5", 30},  {"0:31.5", 32},
        {"-01:30", -30}, {"", 0},         {"90", 0},        {"abc:def", 0},  {"0.0125:0", 1},
        {"0.0375:0", 2}, {"99999999:0", 2147483647},
        {"1000000000:0.0000000000000000000000000001", 2147483647},
        {"1E18:1E-30", 2147483647}, {"-1000000000:0.0000000000000000000000000001", -2147483647 - 1},
    };
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(TimeToMinutes(text), minutes) << text;
}

TEST(Time, MinutesToTimeIsTheInverse) {
    // Negative times use the same form, with 0 to 59 minutes added to a negative hour, so −1
    // minute is "-01:59".
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {5, "00:05"},  {90, "01:30"},
                                                 {600, "10:00"},  {6000, "100:00"},
                                                 {-30, "-01:30"}, {-1, "-01:59"}, {-60, "-01:00"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(MinutesToTime(minutes), text) << minutes;
    // Every minute from −1500 to 1500, across zero, must survive the round trip. ASSERT stops at
    // the first failure instead of reporting thousands.
    for (int m = -1500; m <= 1500; ++m)
        ASSERT_EQ(TimeToMinutes(MinutesToTime(m)), m);
    // The int limits must round-trip too, where the hour count is at its largest.
    for (const int m : {INT32_MAX, INT32_MIN})
        EXPECT_EQ(TimeToMinutes(MinutesToTime(m)), m);
}

// TimeToMoney gives minutes / 60 × rate, rounded to pence half away from zero. For example, 7
// minutes at 45.35 is 5.2908…, which gives 5.29, and 6 minutes at 0.05 is exactly 0.005, which
// gives 0.01.
TEST(Time, TimeToMoney) {
    const struct {
        const char* time;
        const char* rate;
        const char* money;
    } cases[] = {
        {"01:30", "10.00", "15.00"}, {"00:07", "45.35", "5.29"}, {"00:15", "4.50", "1.13"},
        {"00:00", "123.45", "0.00"}, {"", "50", "0.00"},         {"00:01", "0.30", "0.01"},
        {"-01:30", "4.50", "-2.25"}, {"00:06", "0.05", "0.01"},  // 0.005: half away
        {"-01:59", "0.06", "0.00"},  // -0.001 rounds to -0.00
        {"01:00", "0.005", "0.01"},  // four-place rate, half away at pence
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeToMoney(c.time, *ParseMoney(c.rate)).ToString(), c.money)
            << c.time << " at " << c.rate;
    // 333333 units is 33.3333 an hour, so one minute is 0.5555…, which the pence rounding makes
    // 0.56, or 5600 units.
    EXPECT_EQ(TimeToMoney("00:01", Money::FromUnits(333333)).Units(), 5600);
}

// PercentageCalculate gives the money × the percent text / 100, rounded to four places half to
// even. Empty text counts as 0 percent, and a trailing % or an exponent is read as LeadingNumber
// reads text.
TEST(Time, PercentageCalculate) {
    EXPECT_EQ(PercentageCalculate(*ParseMoney("123.45"), "15").ToString(4), "18.5175");
    EXPECT_EQ(PercentageCalculate(*ParseMoney("123.45"), "").Units(), 0);
    EXPECT_EQ(PercentageCalculate(*ParseMoney("200.00"), "12.5%").ToString(4), "25.0000");
    // 0.0001 × 50% = 0.00005: a half at the fifth place rounds to even (down)
    EXPECT_EQ(PercentageCalculate(Money::FromUnits(1), "50").Units(), 0);
    EXPECT_EQ(PercentageCalculate(Money::FromUnits(3), "50").Units(), 2);
    EXPECT_EQ(PercentageCalculate(Money::FromUnits(-3), "50").Units(), -2);
    EXPECT_EQ(PercentageCalculate(*ParseMoney("100"), "-10").ToString(), "-10.00");
    EXPECT_EQ(PercentageCalculate(*ParseMoney("100"), "1E2").ToString(), "100.00");
    EXPECT_EQ(PercentageCalculate(*ParseMoney("1000"), "17.5").ToString(), "175.00");
    // No drift where binary floating point would: 0.1% of 0.35 is 0.00035 -> 0.0004 (to even)
    EXPECT_EQ(PercentageCalculate(*ParseMoney("0.35"), "0.1").Units(), 4);
}

// A C++ global locale with a comma decimal point, and the C locale too where one is installed.
class CommaLocale {
public:
    // Keeps the C++ global locale from before, so the destructor can put it back.
    CommaLocale() : m_previous(std::locale()) {
        struct CommaPunct : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
            char do_thousands_sep() const override { return '.'; }
            std::string do_grouping() const override { return "\3"; }
        };
        // The facet puts a comma decimal point and point thousands separator on top of the classic
        // locale. std::locale takes ownership of a facet made with new, so it is not deleted here.
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        // Tries some comma-decimal C locale names and stops at the first that is installed;
        // setlocale returns null for a name it cannot set.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name)) {
                m_cLocale = true;
                break;
            }
    }
    ~CommaLocale() {
        // The C locale goes back to "C", not to whatever it was before construction.
        std::setlocale(LC_ALL, "C");
        std::locale::global(m_previous);
    }
    bool cLocaleSet() const { return m_cLocale; }

private:
    std::locale m_previous;
    bool m_cLocale = false;
};

// Joins one result from each parsing and formatting call, separated by |, so one comparison covers
// them all in each locale.
std::string Snapshot() {
    std::string s;
    s += ParseMoney("1,234.56")->ToString(2, true) + "|";
    s += std::to_string(ParseMoney("17.5")->Units()) + "|";
    s += std::to_string(LeadingNumber("17.5").RoundHalfEven(1000)) + "|";
    s += std::to_string(TimeToMinutes("1.5:30")) + "|";
    s += TimeToMoney("00:07", *ParseMoney("45.35")).ToString() + "|";
    s += PercentageCalculate(*ParseMoney("123.45"), "15").ToString(4) + "|";
    // ParseMoney does not treat the comma as a decimal point, and the answer must be the same
    // under the comma locale.
    s += ParseMoney("1,5") ? "comma-money" : "no-comma-money";
    return s;
}

TEST(Numbers, ResultsDoNotDependOnTheLocale) {
    const std::string inC = Snapshot();
    // 1.5 hours and 30 minutes is 120 minutes, and 17.5 is 17500 in thousandths.
    EXPECT_EQ(inC, "1,234.56|175000|17500|120|5.29|18.5175|comma-money");
    {
        CommaLocale comma;
        // Without such a C locale only the C++ global locale changes, and the comparison still
        // runs.
        if (!comma.cLocaleSet())
            std::printf("note: no comma-decimal C locale installed; C++ locale only\n");
        // The CommaLocale destructor at the end of this block restores both locales for later
        // tests.
        EXPECT_EQ(Snapshot(), inC);
    }
}

} // namespace
