#pragma once
// Reading and writing dates the way the program's users type them: day before month, "/" "-"
// "." or blanks between the parts, months by number or name, two-digit years 00-29 in the 2000s
// and 30-99 in the 1900s. Independent of the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace qx3 {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// A day and month with an optional year. When day-first is impossible but month-first is a
// valid date, month-first is taken (5/13 is 13 May). A missing year is `currentYear`; a first
// part of four digits reads year, month, day. No value when the text is not a date.
std::optional<CalendarDate> ParseDate(std::string_view text, int currentYear);

// The year of today's date on this machine.
int CurrentYear();

// "yyyymmdd" for a text that reads as a date; any other text comes back unchanged.
std::string DateSerialText(std::string_view dateText);

// "dd/mm/yy".
std::string FormatShortDate(const CalendarDate& date);

} // namespace qx3
