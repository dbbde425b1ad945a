/*
 * Reads typed numbers by trimming the text, checking and removing its thousands separators,
 * handing the rest to ParseWholeDecimal and refusing any result whose nearest double is infinite.
 * The writers round through the Decimal rounding methods and Money, format dates in two-digit or
 * four-digit years around the no-date value, and give date and time texts through one UK English
 * locale built once.
 */
#include "Regional.h"

#include <cstdlib>

#include <QLocale>

#include <cmath>
#include <limits>
#include <string>

#include "Clock.h"
#include "Money.h"

namespace qx3 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole digits with their separators checked and removed; the rest is left to the model's
// reader. False when a "," stands anywhere but between groups of three whole digits.
bool DropThousands(const std::string& in, std::string& out) {
    // Trace of "1,234,567.5": a group of one digit before the first comma, then two groups of
    // exactly three, and the scan stops at "." with ".5" appended, giving "1234567.5". "12,34"
    // fails on the last group of two, "1234,567" on four digits before the first comma, and ",5"
    // on an empty group.
    size_t i = 0;
    out.clear();
    if (i < in.size() && (in[i] == '+' || in[i] == '-'))
        out += in[i++];
    int group = 0;      // digits since the last separator
    bool separated = false;
    // The scan ends at the first character that is neither a digit nor a comma, so any comma after
    // the decimal point or in the exponent is left for the model's reader to refuse.
    for (; i < in.size() && (IsDigit(in[i]) || in[i] == ','); ++i) {
        if (in[i] == ',') {
            if (group == 0 || (separated && group != 3) || (!separated && group > 3))
                return false;
            separated = true;
            group = 0;
        } else {
            out += in[i];
            ++group;
        }
    }
    if (separated && group != 3)
        return false;
    out.append(in, i, std::string::npos);
    return true;
}

} // namespace

double ApproximateValue(const Decimal& number) {
    // "<digits>e<exponent>" has no decimal point, so strtod reads it alike under any locale.
    const std::string text =
        std::to_string(number.mantissa) + "e" + std::to_string(number.exponent);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return number.negative ? -magnitude : magnitude;
}

std::optional<Decimal> ReadNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    // trimmed() also drops line feeds; the model's reader takes blanks and tabs around.
    std::string plain;
    if (s.empty() || !DropThousands(s, plain))
        return std::nullopt;
    Decimal d;
    if (!ParseWholeDecimal(plain, d))
        return std::nullopt;
    // A number too large for a double, such as "1e400", makes strtod give infinity, so it is
    // refused here although the Decimal itself was read.
    if (!std::isfinite(ApproximateValue(d)))
        return std::nullopt;
    return d;
}

std::optional<std::int32_t> WholeNumber(const Decimal& value) {
    // Rounded in 64 bits first, so a value just outside the 32-bit range is seen and refused
    // instead of wrapping.
    const std::int64_t v = value.RoundHalfEven();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<QString> TwoDecimalText(const Decimal& value) {
    constexpr std::int64_t kMaxPence = std::numeric_limits<std::int64_t>::max() / 100;
    // The value counted in hundredths, halves away from zero: 1234.5 gives 123450 and "1234.50".
    // The bound is symmetric, so anything beyond it either way gives nothing.
    const std::int64_t pence = value.RoundHalfAway(100);
    if (pence > kMaxPence || pence < -kMaxPence)
        return std::nullopt;
    return QString::fromStdString(Money::FromPence(pence).ToString(2));
}

std::optional<CalendarDate> ReadDate(const QString& text, int defaultYear) {
    return ParseDate(text.toStdString(), defaultYear);
}

QString FormatDate(const CalendarDate& date) {
    // 31/12/2029 would print as "31/12/29", the no-date text, so it alone inside the range keeps
    // four digits.
    const bool noDateCollision = date.year == 2029 && date.month == 12 && date.day == 31;
    if (date.year >= 1930 && date.year <= 2029 && !noDateCollision)
        return QString::fromStdString(FormatShortDate(date));
    // Outside 1930-2029 every part is zero-padded: 5 March 1925 gives "05/03/1925".
    return QStringLiteral("%1/%2/%3")
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.year, 4, 10, QLatin1Char('0'));
}

QDateTime Now() { return Clock().Now(); }
QDate Today() { return Now().date(); }

namespace {
// A fixed UK English locale, so month names and digits stay the same whatever the machine's locale
// is.
const QLocale& UK() {
    static const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    return uk;
}
} // namespace

QString ShortDateText(const QDate& date) { return UK().toString(date, QStringLiteral("dd/MM/yyyy")); }
QString LongDateText(const QDate& date) { return UK().toString(date, QStringLiteral("dd MMMM yyyy")); }
QString ShortTimeText(const QTime& time) { return UK().toString(time, QStringLiteral("HH:mm")); }

} // namespace qx3
