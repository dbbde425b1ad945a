/*
 * Reads a date typed as two or three tokens, numbers or month names split by separators, and
 * builds a checked CalendarDate. A month name fixes which token is the month. A three- or
 * four-digit first token means year, month, day. Two numbers try day first and then month first.
 * DateSerialText gives "yyyymmdd" or gives back text it cannot read, and FormatShortDate writes
 * "dd/mm/yy".
 */
#include "DateParsing.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

namespace qx3 {
namespace {

// Written in lower case because MonthByName lowers its input before comparing.
constexpr std::array<const char*, 12> kMonths = {"january", "february", "march",     "april",
                                                 "may",     "june",     "july",      "august",
                                                 "september", "october", "november", "december"};

struct Token {
    std::string text;
    bool numeric = false;
    int value = 0; // the number, or the month 1-12 of a month name
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSeparator(char c) { return c == '/' || c == '-' || c == '.' || c == ' ' || c == ','; }

int MonthByName(const std::string& word) {
    std::string w;
    for (const char c : word)
        w += Lower(c);
    for (size_t i = 0; i < kMonths.size(); ++i) {
        const std::string full = kMonths[i];
        // Accepts the full name or exactly its first three letters: "Mar" gives 3, while "Marc"
        // gives 0 and makes Tokenise fail.
        if (w == full || (w.size() == 3 && full.compare(0, 3, w) == 0))
            return static_cast<int>(i) + 1;
    }
    // "Sept" is common enough to accept.
    return w == "sept" ? 9 : 0;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool Valid(int y, int m, int d) {
    // The month is checked before DaysInMonth runs, since && stops early, so the days array is
    // never indexed out of range. Years below 100 never pass, so two-digit years count only after
    // WindowYear.
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

int WindowYear(const Token& t) {
    // "05" gives 2005 and "99" gives 1999. "0099" has four characters and stays 99, which Valid
    // rejects.
    if (t.text.size() <= 2)
        return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

bool Tokenise(std::string_view text, std::vector<Token>& out) {
    size_t i = 0;
    while (i < text.size()) {
        // Runs of separators collapse, so "5 , March" gives two tokens.
        if (IsSeparator(text[i]) || text[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (text[i] >= '0' && text[i] <= '9') {
            t.numeric = true;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                t.text += text[i];
                // A fifth digit rejects the whole text, which also keeps value far from int
                // overflow.
                if (t.text.size() > 4)
                    return false;
                t.value = t.value * 10 + (text[i] - '0');
                ++i;
            }
        } else {
            while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') ||
                                       (text[i] >= 'A' && text[i] <= 'Z'))) {
                t.text += text[i];
                ++i;
            }
            // Any character that is not a letter, digit or separator leaves the token empty.
            if (t.text.empty())
                return false; // a character that belongs in no date
            t.value = MonthByName(t.text);
            if (t.value == 0)
                return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

std::optional<CalendarDate> Make(int y, int m, int d) {
    if (!Valid(y, m, d))
        return std::nullopt;
    return CalendarDate{y, m, d};
}

} // namespace

std::optional<CalendarDate> ParseDate(std::string_view text, int currentYear) {
    std::vector<Token> t;
    if (!Tokenise(text, t) || t.size() < 2 || t.size() > 3)
        return std::nullopt;
    const bool hasYear = t.size() == 3;
    if (hasYear && !t[2].numeric && !t[0].numeric)
        return std::nullopt;

    // Year first: yyyy/mm/dd.
    if (hasYear && t[0].numeric && t[0].text.size() >= 3) {
        if (!t[2].numeric)
            return std::nullopt;
        return Make(t[0].value, t[1].value, t[2].value);
    }
    if (hasYear && !t[2].numeric)
        return std::nullopt;
    // With only two tokens, the date falls in the current year.
    const int year = hasYear ? WindowYear(t[2]) : currentYear;

    // A month name fixes which part is the month.
    if (!t[0].numeric && !t[1].numeric)
        return std::nullopt;
    if (!t[1].numeric)
        return Make(year, t[1].value, t[0].value); // 5 March
    if (!t[0].numeric)
        return Make(year, t[0].value, t[1].value); // March 5
    // Two numbers longer than two digits are rejected, as no year-first form reaches here.
    if (t[0].text.size() > 2 || t[1].text.size() > 2)
        return std::nullopt;
    // "03/05/24" gives 3 May 2024. "03/25/24" fails day first, since 25 is no month, and so gives
    // 25 March 2024.
    if (auto dayFirst = Make(year, t[1].value, t[0].value))
        return dayFirst;
    return Make(year, t[0].value, t[1].value);
}

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; tm_year counts from 1900.
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::string DateSerialText(std::string_view dateText) {
    const auto d = ParseDate(dateText, CurrentYear());
    if (!d)
        return std::string(dateText);
    char buf[16];
    // "5 March 2024" gives "20240305".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->year, d->month, d->day);
    return buf;
}

std::string FormatShortDate(const CalendarDate& date) {
    char buf[16];
    // Only the last two digits of the year are kept, so 2005 prints as "05".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", date.day, date.month, date.year % 100);
    return buf;
}

} // namespace qx3
