#pragma once
// Hours-and-minutes text, money for time and percentages of amounts.
#include <cstdint>
#include <string>
#include <string_view>

#include "Money.h"

namespace qx3 {

// "01:30" -> 90. Each part by the leading-number rule; parts after the second are ignored.
// A text without a colon, the empty text included, is 0 minutes. Clamped to 32 bits.
std::int32_t TimeToMinutes(std::string_view time);

// 90 -> "01:30"; -30 -> "-01:30" (the minutes still count upwards).
std::string MinutesToTime(std::int32_t minutes);

// rate × minutes / 60, rounded to pence with halves away from zero, exactly.
Money TimeToMoney(std::string_view time, Money rate);

// amount / 100 × percent (the leading number of the text), to four places, halves to even;
// not rounded to pence.
Money PercentageCalculate(Money amount, std::string_view percent);

} // namespace qx3
