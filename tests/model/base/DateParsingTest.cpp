/*
 * Checks that ParseDate reads day-first dates typed in many forms against a reference year, and
 * that DateSerialText and FormatShortDate turn dates into year-month-day digits and two-digit-year
 * text. Text that is not a date passes through DateSerialText unchanged, and empty text stays
 * empty.
 */
#include <gtest/gtest.h>

#include "DateParsing.h"

using namespace qx3;

namespace {

TEST(DateParsing, ReadsTheFormsUsersType) {
    const struct {
        const char* text;
        // The cases show two-digit years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s, a
        // missing year takes the reference year, and a first number above 12 is taken as the day,
        // so "5/13" is 13 May.
        int y, m, d; // 0: not a date
    } cases[] = {
        {"05/03/26", 2026, 3, 5},   {"5/3/2026", 2026, 3, 5},    {"05-03-26", 2026, 3, 5},
        {"5.3", 2026, 3, 5},        {"5 3", 2026, 3, 5},         {"5 March", 2026, 3, 5},
        {"March 5", 2026, 3, 5},    {"5 mar 99", 1999, 3, 5},    {"12/12/1999", 1999, 12, 12},
        {"31/12/29", 2029, 12, 31}, {"1/1/30", 1930, 1, 1},      {"1/1/00", 2000, 1, 1},
        {"5/13", 2026, 5, 13},      {"13/5", 2026, 5, 13},       {"29/2/24", 2024, 2, 29},
        {"2026-12-13", 2026, 12, 13}, {"13 December 2026", 2026, 12, 13},
        {"29/2/25", 0, 0, 0},       {"31/4/26", 0, 0, 0},        {"13/13/26", 0, 0, 0},
        {"", 0, 0, 0},              {"abc", 0, 0, 0},            {"5", 0, 0, 0},
        {"1/2/3/4", 0, 0, 0},       {"5 Marchx", 0, 0, 0},       {"0/1/26", 0, 0, 0},
        {"1/1/123456", 0, 0, 0},    {"1:30", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // 2026 is the year used when the text gives none, so "5.3" gives 5 March 2026.
        const auto d = ParseDate(c.text, 2026);
        if (c.y == 0) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            // ASSERT ends the test before *d is read from an empty optional.
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, (CalendarDate{c.y, c.m, c.d})) << c.text;
        }
    }
}

TEST(DateParsing, SerialAndShortForms) {
    EXPECT_EQ(DateSerialText("13/12/2026"), "20261213");
    EXPECT_EQ(DateSerialText("01/02/99"), "19990201");
    EXPECT_EQ(DateSerialText(""), "");
    EXPECT_EQ(DateSerialText("not a date"), "not a date");
    EXPECT_EQ(FormatShortDate({2026, 3, 5}), "05/03/26");
    EXPECT_EQ(FormatShortDate({1999, 12, 12}), "12/12/99");
}

} // namespace
