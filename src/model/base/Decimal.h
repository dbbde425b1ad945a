#pragma once
// Exact decimal numbers read from text, and the leading-number rule. Nothing here depends on
// the process locale: the decimal point is always ".".
#include <cstdint>
#include <string_view>

namespace qx3 {

__extension__ typedef __int128 Int128;

// sign × mantissa × 10^exponent. Digits past the eighteenth significant one are dropped;
// `inexact` records that a dropped digit was not zero, so ties still round the right way.
struct Decimal {
    bool negative = false;
    std::uint64_t mantissa = 0;
    std::int32_t exponent = 0;
    bool inexact = false;

    bool IsZero() const { return mantissa == 0 && !inexact; }
    // round(value × multiplier + addend), halves to even, saturated to the int64 range. The
    // multiplier may have either sign.
    std::int64_t RoundHalfEven(std::int64_t multiplier = 1, std::int64_t addend = 0) const;
    // The same with halves away from zero.
    std::int64_t RoundHalfAway(std::int64_t multiplier = 1, std::int64_t addend = 0) const;
};

// The leading-number rule: blanks, tabs and line feeds are ignored wherever they stand; then
// the longest leading decimal number (sign, digits, one ".", an exponent such as E2) is taken;
// "&H" / "&O" read hexadecimal / octal digits; anything else, the empty text included, is 0.
Decimal LeadingNumber(std::string_view text);

// The leading number rounded to a whole number, halves to even, clamped to 32 bits.
std::int32_t LeadingWholeNumber(std::string_view text);

// Whole text a decimal number (blanks around, optional sign, optional exponent)?
// Used where a stored text "also reads as a number".
bool ParseWholeDecimal(std::string_view text, Decimal& out);

// num / den rounded to an integer; den > 0. `stickySign` (-1, 0 or +1) says the true
// numerator lies a tiny amount below or above num, which settles an apparent tie.
Int128 DivideHalfEven(Int128 num, Int128 den, int stickySign = 0);
Int128 DivideHalfAway(Int128 num, Int128 den, int stickySign = 0);

// Saturates a 128-bit value to the int64 range.
std::int64_t SaturateToInt64(Int128 v);
// Saturates to the int32 range: counts and minutes clamp instead of wrapping.
std::int32_t SaturateToInt32(std::int64_t v);

} // namespace qx3
