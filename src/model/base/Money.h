#pragma once
// Exact fixed-point money with four decimal places. No binary floating point anywhere in a
// money path; every rounding says which way a half goes.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Decimal.h"

namespace qx3 {

class Money {
public:
    static constexpr std::int64_t kScale = 10000; // units per pound

    constexpr Money() = default;
    static constexpr Money FromUnits(std::int64_t units) {
        Money m;
        m.m_units = units;
        return m;
    }
    static constexpr Money FromPence(std::int64_t pence) { return FromUnits(pence * 100); }
    static constexpr Money FromPounds(std::int64_t pounds) { return FromUnits(pounds * kScale); }

    constexpr std::int64_t Units() const { return m_units; }
    constexpr bool IsZero() const { return m_units == 0; }

    // Arithmetic saturates at the ends of the range instead of wrapping.
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Money operator*(std::int64_t k) const;
    constexpr auto operator<=>(const Money&) const = default;

    // Rounded to pence, halves away from zero.
    Money RoundToPence() const;
    // value × num / den, exact, rounded to the unit (four places) with halves to even.
    Money MulDivHalfEven(std::int64_t num, std::int64_t den) const;

    // "1234.50" (decimals 0 to 4, halves away from zero) or with thousands "1,234.50".
    std::string ToString(int decimals = 2, bool thousands = false) const;

private:
    std::int64_t m_units = 0;
};

// Reading a text as money: the whole text a decimal number, blanks around it, an optional
// sign, "," thousands separators among the whole digits; four places kept, halves to even.
// Anything else, the empty text included, has no money value.
std::optional<Money> ParseMoney(std::string_view text);

// The same text read as an exact decimal number, every digit kept, for the amounts that are
// multiplied before they are rounded.
std::optional<Decimal> ParseMoneyNumber(std::string_view text);

// ParseMoney, with no value read as zero (totals treat it so).
Money MoneyOrZero(std::string_view text);

// A decimal to money: four places, halves to even, saturated.
Money DecimalToMoney(const Decimal& d);

} // namespace qx3
