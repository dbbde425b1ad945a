/*
 * Reads decimal text into a sign, a mantissa of up to eighteen digits, a power-of-ten exponent and
 * an inexact flag, and rounds such values, times an integer multiplier plus an addend, to int64.
 * Reading runs from LeadingNumber or ParseWholeDecimal through ReadDecimal to AppendDigit for each
 * digit; "&H" and "&O" texts go to ReadRadix instead. Rounding runs from RoundHalfEven or
 * RoundHalfAway through RoundWith into FloorDivide and RoundParts, and every result saturates
 * instead of wrapping. The inexact flag set while reading becomes the sticky sign during rounding,
 * so a dropped nonzero digit settles what would otherwise look like an exact half.
 */
#include "Decimal.h"

#include <limits>
#include <string>

namespace qx3 {
namespace {

// While the mantissa is below 1e17, ten times it plus 9 stays below 1e18, well inside uint64, so a
// mantissa never holds more than eighteen digits.
constexpr std::uint64_t kMantissaLimit = 100000000000000000ULL; // 1e17: room for one more digit
// Exponents are clamped to ±100000, far past any value that rounds into int64, which keeps the
// narrowing to int32 in ReadDecimal exact.
constexpr std::int32_t kExponentLimit = 100000;

// Only space, tab and line feed count as blanks; a carriage return is kept and stops a number.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string StripBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text)
        if (!IsBlank(c))
            s += c;
    return s;
}

// Once the mantissa is full, a further whole digit raises the exponent by one and a further
// fractional digit is dropped; either way a nonzero digit sets inexact. Example:
// "1234567890123456789" keeps 123456789012345678 with exponent 1 and inexact set.
void AppendDigit(Decimal& d, int digit, bool afterPoint) {
    if (d.mantissa < kMantissaLimit) {
        d.mantissa = d.mantissa * 10 + static_cast<unsigned>(digit);
        if (afterPoint)
            --d.exponent;
    } else {
        if (digit != 0)
            d.inexact = true;
        if (!afterPoint)
            ++d.exponent;
    }
}

// No overflow check here: RoundWith passes at most 30, and 10^30 is far below 2^127.
Int128 Pow10(int n) {
    Int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// floor(num / den) and the remainder 0 <= r < den.
void FloorDivide(Int128 num, Int128 den, Int128& q, Int128& r) {
    // C++ division truncates toward zero, so a negative numerator leaves a negative remainder; the
    // correction lowers q by one and raises r by den. Example: -7 / 2 gives q -3, r -1, corrected
    // to q -4, r 1. Requires den > 0.
    q = num / den;
    r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
}

// Even sends an exact half to the even neighbour; Away sends it away from zero.
enum class Tie { Even, Away };

// q + r / den rounded to an integer, where 0 <= r < den.
Int128 RoundParts(Int128 q, Int128 r, Int128 den, int stickySign, Tie tie) {
    // Twice the remainder against the denominator tells below, above or exactly half; only at
    // exactly half does the sticky sign, then the tie rule, decide. Example: q 2, r 5, den 10 is a
    // tie: Even gives 2, Away 3, and stickySign +1 gives 3 with either rule.
    const Int128 twice = r * 2;
    if (twice > den)
        return q + 1;
    if (twice < den)
        return q;
    if (stickySign > 0)
        return q + 1;
    if (stickySign < 0)
        return q;
    if (tie == Tie::Even)
        return (q % 2 == 0) ? q : q + 1;
    return q >= 0 ? q + 1 : q; // the half lies at q + 0.5: away from zero
}

Int128 DivideRounded(Int128 num, Int128 den, int stickySign, Tie tie) {
    Int128 q, r;
    FloorDivide(num, den, q, r);
    return RoundParts(q, r, den, stickySign, tie);
}

// Every bit set but the sign bit: 2^127 - 1.
constexpr Int128 kInt128Max = ~(static_cast<Int128>(1) << 127);

// round(value × multiplier + addend). The product of a mantissa (below 2^64) and a multiplier
// (at most 2^63 in size) fits 128 bits; the addend joins the whole part only after the
// division, so no product with the denominator can overflow.
std::int64_t RoundWith(const Decimal& d, std::int64_t multiplier, std::int64_t addend, Tie tie) {
    // The multiplier's magnitude is taken in 128 bits, so even the magnitude of the int64 minimum
    // (2^63) is exact; its sign is folded into `negative`.
    Int128 m = static_cast<Int128>(d.mantissa) *
               (multiplier < 0 ? -static_cast<Int128>(multiplier) : static_cast<Int128>(multiplier));
    const bool negative = d.negative != (multiplier < 0);
    // A zero multiplier makes the product exactly zero, so dropped digits can no longer move it.
    bool sticky = d.inexact && multiplier != 0;
    // The direction a sticky remainder points once the sign is applied.
    const int side = negative ? -1 : 1;
    int e = d.exponent;
    if (e >= 0) {
        // A whole number: scale up, saturating far beyond the int64 range.
        for (; e > 0 && m != 0; --e) {
            // Testing against a hundredth of the maximum before multiplying by ten leaves
            // headroom; a value this large is already far beyond int64, so the saturated limit is
            // the same answer SaturateToInt64 would give. A zero mantissa ends the loop at once,
            // so zero stays zero.
            if (m > kInt128Max / 100)
                return side > 0 ? std::numeric_limits<std::int64_t>::max()
                                : std::numeric_limits<std::int64_t>::min();
            m *= 10;
        }
        if (negative)
            m = -m;
        // Dropped digits are a rest below one: they only settle which way nothing rounds.
        return SaturateToInt64(m + addend);
    }
    int shift = -e;
    // Keep the denominator within 10^30; digits shifted out only mark the value inexact.
    while (shift > 30) {
        // Zero stays zero however far it is shifted, so the remaining shift is simply capped at
        // 30.
        if (m == 0) {
            shift = 30;
            break;
        }
        // A nonzero digit shifted out makes the value lie just above its kept part, which settles
        // a tie the same way as an inexact mantissa.
        if (m % 10 != 0)
            sticky = true;
        m /= 10;
        --shift;
    }
    if (negative)
        m = -m;
    const Int128 den = Pow10(shift);
    Int128 q, r;
    // Example: 2.5 (mantissa 25, exponent -1) gives den 10, q 2, r 5, a tie: Even 2, Away 3. For
    // -2.5, m is -25, so q is -3 and r 5: Even gives -2, Away keeps -3. The addend is whole, so
    // adding it to q leaves the fraction alone but does decide which result counts as even.
    FloorDivide(m, den, q, r);
    // |q| < 2^127 / 10 and |addend| < 2^63: the sum cannot overflow.
    return SaturateToInt64(RoundParts(q + addend, r, den, sticky ? side : 0, tie));
}

} // namespace

// Public wrappers over DivideRounded; den must be positive, as FloorDivide requires.
Int128 DivideHalfEven(Int128 num, Int128 den, int stickySign) {
    return DivideRounded(num, den, stickySign, Tie::Even);
}

Int128 DivideHalfAway(Int128 num, Int128 den, int stickySign) {
    return DivideRounded(num, den, stickySign, Tie::Away);
}

// Clamps to the int64 ends; values inside pass unchanged.
std::int64_t SaturateToInt64(Int128 v) {
    if (v > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (v < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::int32_t SaturateToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int64_t Decimal::RoundHalfEven(std::int64_t multiplier, std::int64_t addend) const {
    return RoundWith(*this, multiplier, addend, Tie::Even);
}

std::int64_t Decimal::RoundHalfAway(std::int64_t multiplier, std::int64_t addend) const {
    return RoundWith(*this, multiplier, addend, Tie::Away);
}

namespace {

// Reads a decimal number at the start of s; returns the characters used (0 when none).
size_t ReadDecimal(const std::string& s, Decimal& d) {
    size_t i = 0;
    // Resets every field, so nothing left in the caller's Decimal survives into the result.
    d = Decimal{};
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    // At least one digit is needed before or after the point: ".", "+" and "-." read as no number.
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        AppendDigit(d, s[i] - '0', false);
        digits = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            AppendDigit(d, s[i] - '0', true);
            digits = true;
            ++i;
        }
    }
    // Characters already passed, such as a lone sign, are given back: zero used, zero value.
    if (!digits) {
        d = Decimal{};
        return 0;
    }
    // An exponent is taken only when a digit follows the E and its optional sign; otherwise i
    // stays before the E, so "12E" reads 12 using two characters.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        bool negExp = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negExp = s[j] == '-';
            ++j;
        }
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            std::int64_t exp = 0;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                // Digits past the limit are still consumed but no longer added, so a very long
                // exponent cannot overflow.
                if (exp < kExponentLimit)
                    exp = exp * 10 + (s[j] - '0');
                ++j;
            }
            exp = negExp ? -exp : exp;
            // The exponent already holds the shift from fractional and dropped digits. Example:
            // "1.5E2" has mantissa 15 and exponent -1, so the total is 1 and the value 150.
            std::int64_t total = d.exponent + exp;
            if (total > kExponentLimit)
                total = kExponentLimit;
            if (total < -kExponentLimit)
                total = -kExponentLimit;
            d.exponent = static_cast<std::int32_t>(total);
            i = j;
        }
    }
    // A zero with no dropped digits loses its sign, so "-0" reads the same as "0".
    if (d.mantissa == 0 && !d.inexact)
        d.negative = false;
    return i;
}

// Digits are read until the first character that is not one in the radix; no sign, point or
// exponent is read, so the exponent stays 0 and the result is whole.
Decimal ReadRadix(const std::string& s, size_t start, unsigned radix) {
    Decimal d;
    for (size_t i = start; i < s.size(); ++i) {
        const char c = s[i];
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        if (v < 0 || v >= static_cast<int>(radix))
            break;
        // The bound keeps mantissa × radix + 15 within uint64, which covers any digit in either
        // radix.
        if (d.mantissa > (std::numeric_limits<std::uint64_t>::max() - 15) / radix)
            d.mantissa = std::numeric_limits<std::uint64_t>::max() / 10; // saturate: absurd input
        else
            d.mantissa = d.mantissa * radix + static_cast<unsigned>(v);
    }
    return d;
}

} // namespace

Decimal LeadingNumber(std::string_view text) {
    const std::string s = StripBlanks(text);
    // Blanks are already gone, so "& H1F" reads as hexadecimal; an "&" before any other letter
    // falls through to ReadDecimal, which reads nothing and gives 0.
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return ReadRadix(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return ReadRadix(s, 2, 8);
    }
    Decimal d;
    // The count of characters used is ignored: anything after the number is allowed.
    ReadDecimal(s, d);
    return d;
}

std::int32_t LeadingWholeNumber(std::string_view text) {
    // Example: "2.5" gives 2 and "3.5" gives 4; values beyond 32 bits clamp to the int32 ends.
    return SaturateToInt32(LeadingNumber(text).RoundHalfEven());
}

bool ParseWholeDecimal(std::string_view text, Decimal& out) {
    // Only spaces and tabs are trimmed, and only at the ends, unlike LeadingNumber, which drops
    // blanks anywhere.
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    const std::string s(text.substr(b, e - b));
    Decimal d;
    const size_t used = ReadDecimal(s, d);
    // The number must take every character, so "12E" or "1 2" fail; `out` is left untouched on
    // failure.
    if (used == 0 || used != s.size())
        return false;
    out = d;
    return true;
}

} // namespace qx3
