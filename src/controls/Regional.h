#pragma once
// The dates and numbers the boxes accept and show, always in the UK form (day before month, "."
// decimal point, "," thousands), whatever the machine's locale. The value rules themselves are the
// model's (Decimal, Money, DateParsing); this module adds only what the boxes type and show.
#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

#include "DateParsing.h"
#include "Decimal.h"

namespace qx3 {

// The nearest double of a number: for ordering and range checks only, never for money.
double ApproximateValue(const Decimal& number);

// The numeric test: blanks around, an optional sign, digits with "," thousands separators in
// groups of three, at most one ".", an optional exponent. The value is the whole number, the
// separators dropped. A number beyond the range of a double ("1e400") is not a number.
std::optional<Decimal> ReadNumber(const QString& text);
inline bool IsNumber(const QString& text) { return ReadNumber(text).has_value(); }

// The value rounded to a whole number, halves to even; nothing outside the 32-bit range.
std::optional<std::int32_t> WholeNumber(const Decimal& value);

// The value written with two decimals, halves away from zero, no thousands separators
// ("1234.50", "-3.00", "0.50"); nothing when it lies beyond the range of money.
std::optional<QString> TwoDecimalText(const Decimal& value);

// The no-date value of the date boxes: it reads as 31 December 2029.
inline const QString kNoDateText = QStringLiteral("31/12/29");

// The date test: day before month, month-first when only that is valid, months by number or
// name, a missing year taken as `defaultYear`, two-digit years 00-29 in the 2000s and 30-99 in
// the 1900s, four-digit years as written.
std::optional<CalendarDate> ReadDate(const QString& text, int defaultYear);

// "dd/mm/yy" inside 1930-2029, so a stored date keeps its usual form; any other year, and
// 31/12/2029 itself (which would read back as the no-date value), keeps all four digits.
QString FormatDate(const CalendarDate& date);

// Today, from the replaceable clock.
QDate Today();
QDateTime Now();

// "14/12/2026", "14 December 2026" and "09:05" (24-hour), in English whatever the locale.
QString ShortDateText(const QDate& date);
QString LongDateText(const QDate& date);
QString ShortTimeText(const QTime& time);

} // namespace qx3
