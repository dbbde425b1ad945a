#pragma once
// The two conversions every window uses: lengths in twips and colours written as 0xBBGGRR.
#include <QColor>

#include <cstdint>

namespace qx3 {

// 15 twips to a pixel, the usual screen setting the windows were laid out for.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

// 0xBBGGRR: blue in the high byte, red in the low one.
inline QColor ColourFromBGR(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The library's accent purple and border grey.
constexpr std::uint32_t kAccentColour = 0x6C0F6E;
constexpr std::uint32_t kBorderColour = 0xCCCCCC;

} // namespace qx3
