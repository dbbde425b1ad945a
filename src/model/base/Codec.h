#pragma once
// The stored forms of a value: text (URL-encoded over Windows-1252 bytes), flag and count.
#include <cstdint>
#include <string>
#include <string_view>

namespace qx3 {

// Over the text's Windows-1252 bytes: letters and digits kept, space as "+", every other byte
// as "%XX" (upper-case hex). A character the code page lacks is the reference "&#xH...;" (its
// code point in upper-case hex), left as it stands; bytes that are not UTF-8 are "?".
std::string URLEncode(std::string_view text);
// "+" is a space, "%XX" a byte (fewer than two digits, or none, read as far as they go),
// "&#x" with one to six hex digits and ";" the character with that code point when there is
// one; anything else is kept.
std::string URLDecode(std::string_view stored);

// Acute accent to apostrophe, tab to space.
std::string XMLReplaceProblemCharacters(std::string_view text);
std::string XMLEncodeValue(std::string_view text);
std::string XMLDecodeValue(std::string_view stored);

// ASCII letters compared without regard to case; every other byte exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Flags are stored "True" / "False". Reading accepts either in any letter case, or a number
// (0 false, anything else true); any other text reads false.
std::string EncodeFlag(bool value);
bool DecodeFlag(std::string_view stored);

// Counts are plain decimal whole numbers; reading takes the leading number, halves to even,
// clamped to 32 bits.
std::string EncodeCount(std::int32_t value);
std::int32_t DecodeCount(std::string_view stored);

} // namespace qx3
