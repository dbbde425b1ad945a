/*
 * Converts hours-and-minutes text to minutes and back, and prices a time at a rate or takes a
 * percentage of an amount. Each text is read by the leading-number rule, and money is worked in
 * exact integers.
 */
#include "TimeFormatting.h"

#include <limits>

#include "Decimal.h"

namespace qx3 {
namespace {

// Pads to at least two digits; a longer number stays whole, so 123 gives "123".
std::string TwoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

} // namespace

std::int32_t TimeToMinutes(std::string_view time) {
    const size_t colon = time.find(':');
    if (colon == std::string_view::npos)
        return 0;
    const std::string_view hoursText = time.substr(0, colon);
    std::string_view minutesText = time.substr(colon + 1);
    const size_t second = minutesText.find(':');
    if (second != std::string_view::npos)
        minutesText = minutesText.substr(0, second);
    // Hours are scaled to minutes before rounding, so fractional hours count: "1.5:00" gives 90.
    const std::int64_t hourMinutes = LeadingNumber(hoursText).RoundHalfEven(60);
    const std::int64_t total =
        LeadingNumber(minutesText).RoundHalfEven(1, hourMinutes);
    return SaturateToInt32(total);
}

std::string MinutesToTime(std::int32_t minutes) {
    const std::int64_t m = minutes;
    // Floors the hours so the remainder is always 0 to 59. Example: -30 gives h = 0, which is
    // moved to -1, and r = 30, so the result is "-01:30".
    std::int64_t h = m / 60;
    if (m % 60 != 0 && m < 0)
        --h; // towards minus infinity
    const std::int64_t r = m - 60 * h;
    std::string hours = h < 0 ? "-" + TwoDigits(-h) : TwoDigits(h);
    return hours + ":" + TwoDigits(r);
}

Money TimeToMoney(std::string_view time, Money rate) {
    const std::int64_t minutes = TimeToMinutes(time);
    // units × minutes / 60 gives units; pence are units / 100.
    const Int128 num = static_cast<Int128>(rate.Units()) * minutes;
    // Dividing by 6000 turns units × minutes into whole pence, and the product by 100 turns those
    // back into units.
    const Int128 pence = DivideHalfAway(num, static_cast<Int128>(60) * 100);
    return Money::FromUnits(SaturateToInt64(pence * 100));
}

Money PercentageCalculate(Money amount, std::string_view percent) {
    Decimal p = LeadingNumber(percent);
    // amount × p / 100: fold the amount into the decimal's mantissa exactly.
    p.exponent -= 2;
    const bool negativeAmount = amount.Units() < 0;
    const std::uint64_t magnitude = negativeAmount
                                        ? static_cast<std::uint64_t>(-(static_cast<Int128>(amount.Units())))
                                        : static_cast<std::uint64_t>(amount.Units());
    // RoundHalfEven multiplies by an int64; split the amount so nothing overflows.
    if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        if (negativeAmount)
            p.negative = !p.negative;
        const std::int64_t units = p.RoundHalfEven(static_cast<std::int64_t>(magnitude));
        return Money::FromUnits(units);
    }
    // Only an amount whose magnitude exceeds the int64 maximum reaches here. Its result is clamped
    // to the limit of the product's sign.
    return Money::FromUnits(p.negative ? std::numeric_limits<std::int64_t>::max()
                                       : std::numeric_limits<std::int64_t>::min());
}

} // namespace qx3
