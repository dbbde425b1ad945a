/*
 * Fixed-point money held as a signed int64 count of ten-thousandths of a pound, with saturating
 * arithmetic, rounding through the Int128 division helpers of Decimal, formatting and parsing.
 * ParseMoney and ParseMoneyNumber share ScanMoney, which checks the syntax and hands each digit
 * and its place to a callback. ParseMoney collects exact units plus a fifth-place digit and a
 * sticky flag for rounding, and ParseMoneyNumber rebuilds a plain digit string for
 * ParseWholeDecimal.
 */
#include "Money.h"

#include <limits>

namespace qx3 {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A comma goes before each digit, except the first, that has a multiple of three digits from it to
// the end. Example: "1234567" becomes "1,234,567".
std::string WithThousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

Money Money::operator+(Money o) const {
    std::int64_t r;
    // A sum can only overflow in the direction of the second operand's sign.
    if (__builtin_add_overflow(m_units, o.m_units, &r))
        r = o.m_units > 0 ? kMax : kMin;
    return FromUnits(r);
}

Money Money::operator-(Money o) const {
    std::int64_t r;
    // Subtracting a negative overflows upward, subtracting a positive downward.
    if (__builtin_sub_overflow(m_units, o.m_units, &r))
        r = o.m_units < 0 ? kMax : kMin;
    return FromUnits(r);
}

// The int64 minimum has no positive counterpart, so its negation saturates to the maximum.
Money Money::operator-() const { return FromUnits(m_units == kMin ? kMax : -m_units); }

Money Money::operator*(std::int64_t k) const {
    // Both factors are within int64, so the product is exact in 128 bits before it is clamped.
    return FromUnits(SaturateToInt64(static_cast<Int128>(m_units) * k));
}

Money Money::RoundToPence() const {
    // Example: 12345 units (1.2345) divides to 123 with remainder 45, giving 12300; 12350 is an
    // exact half and goes away from zero to 12400.
    return FromUnits(SaturateToInt64(DivideHalfAway(m_units, 100) * 100));
}

Money Money::MulDivHalfEven(std::int64_t num, std::int64_t den) const {
    // A zero denominator gives zero money instead of a division by zero.
    if (den == 0)
        return Money{};
    Int128 n = static_cast<Int128>(m_units) * num;
    Int128 d = den;
    // Moving the sign onto the numerator keeps the denominator positive, as DivideHalfEven
    // requires.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return FromUnits(SaturateToInt64(DivideHalfEven(n, d)));
}

std::string Money::ToString(int decimals, bool thousands) const {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Dividing by 10^(4 - decimals) rounds the units to the places shown. Example: 12345 units
    // with two places divides by 100 to 123, printed "1.23". The sign is taken after rounding, so
    // -49 units rounds to 0 and prints "0.00" with no minus.
    Int128 div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    const Int128 scaled = DivideHalfAway(m_units, div);
    const bool negative = scaled < 0;
    Int128 mag = negative ? -scaled : scaled;
    Int128 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const Int128 whole = mag / unit;
    const Int128 frac = mag % unit;
    std::string w;
    Int128 t = whole;
    // A do-while gives at least one digit, so a zero whole part prints "0".
    do {
        w.insert(w.begin(), static_cast<char>('0' + static_cast<int>(t % 10)));
        t /= 10;
    } while (t > 0);
    std::string out = negative ? "-" : "";
    out += thousands ? WithThousands(w) : w;
    if (decimals > 0) {
        // The places are filled from the right, padding with leading zeros: frac 5 at two places
        // gives "05".
        std::string f(static_cast<size_t>(decimals), '0');
        Int128 x = frac;
        for (int i = decimals - 1; i >= 0; --i) {
            f[static_cast<size_t>(i)] = static_cast<char>('0' + static_cast<int>(x % 10));
            x /= 10;
        }
        out += '.';
        out += f;
    }
    return out;
}

namespace {

// Walks the money syntax: blanks around, an optional sign, whole digits with "," thousands
// separators only between digits, an optional "." and places. Each digit goes to `onDigit(d,
// place)`, place 0 for whole digits and 1, 2, ... after the point. False for any other text.
template <class OnDigit> bool ScanMoney(std::string_view text, bool& negative, OnDigit onDigit) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    const std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(i)) {
            onDigit(s[i] - '0', 0);
            digits = true;
        } else if (s[i] != ',' || !digits || !isDigit(i + 1)) {
            break;
        }
    }
    // A point with no digits after it is accepted when whole digits came before ("12."), and ".5"
    // is accepted since its place digits count.
    if (i < s.size() && s[i] == '.') {
        int place = 0;
        for (++i; isDigit(i); ++i) {
            onDigit(s[i] - '0', ++place);
            digits = true;
        }
    }
    return digits && i == s.size();
}

} // namespace

std::optional<Money> ParseMoney(std::string_view text) {
    // Past 2^100 whole digits are no longer added, so whole × 10 cannot overflow Int128; any such
    // value is far beyond the money range anyway.
    constexpr Int128 kTooLarge = static_cast<Int128>(1) << 100;
    Int128 whole = 0;    // whole digits
    Int128 places = 0;   // the first four places, in ten-thousandths
    int roundDigit = 0;  // the fifth place
    bool sticky = false; // anything nonzero after it
    bool tooLarge = false;
    bool negative = false;
    const bool read = ScanMoney(text, negative, [&](int d, int place) {
        if (place == 0) {
            if (!tooLarge)
                whole = whole * 10 + d;
            tooLarge = tooLarge || whole > kTooLarge;
        } else if (place <= 4) {
            Int128 scale = 1;
            for (int k = place; k < 4; ++k)
                scale *= 10;
            places += d * scale;
        } else if (place == 5) {
            roundDigit = d;
        } else if (d != 0) {
            sticky = true;
        }
    });
    if (!read || tooLarge)
        return std::nullopt;
    // Rounding acts on the magnitude before the sign is applied, so halves go to even the same way
    // for either sign. Example: "0.00005" stays 0 units, "0.00015" goes from 1 to 2, and
    // "0.000051" goes from 0 to 1 because of the sticky digit.
    Int128 units = whole * Money::kScale + places;
    // Four places kept, halves to even.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || units % 2 != 0)))
        ++units;
    if (negative)
        units = -units;
    // The range check comes after the sign, so exactly the int64 minimum is still accepted.
    if (units > kMax || units < kMin)
        return std::nullopt; // beyond the range of money
    return Money::FromUnits(static_cast<std::int64_t>(units));
}

std::optional<Decimal> ParseMoneyNumber(std::string_view text) {
    std::string number;
    bool negative = false;
    bool point = false;
    const bool read = ScanMoney(text, negative, [&](int d, int place) {
        // The point is written only before the first place digit, so "12." becomes "12"; commas
        // never reach the string.
        if (place > 0 && !point) {
            number += '.';
            point = true;
        }
        number += static_cast<char>('0' + d);
    });
    Decimal d;
    if (!read || !ParseWholeDecimal(number, d))
        return std::nullopt;
    // The rebuilt string carries no sign, so it is applied here; a zero stays unsigned.
    if (!d.IsZero())
        d.negative = negative;
    return d;
}

Money MoneyOrZero(std::string_view text) { return ParseMoney(text).value_or(Money{}); }

// Multiplying by kScale turns pounds into units before rounding: 1.23456 becomes 12345.6 and
// rounds to 12346.
Money DecimalToMoney(const Decimal& d) { return Money::FromUnits(d.RoundHalfEven(Money::kScale)); }

} // namespace qx3
