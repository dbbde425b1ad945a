#pragma once
// Files and stored values are single-byte Windows-1252; text inside the program is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx3 {

// True when every byte is ASCII, which UTF-8 and Windows-1252 spell alike: claim files and
// stored values are, so their conversions can be skipped.
bool IsAscii(std::string_view text);

// UTF-8 to Windows-1252 bytes. A character the code page lacks, or a malformed UTF-8
// sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);

// A Unicode scalar value: at most U+10FFFF and no surrogate.
constexpr bool IsScalarValue(char32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// What NextCodePoint gives for bytes that spell no character.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character whose UTF-8 starts at `at`, which moves past it. A malformed or overlong
// sequence gives kNotUtf8 and moves one byte; a well-formed one that is no scalar value gives
// kNotUtf8 and moves past it. `at` must be inside the text.
char32_t NextCodePoint(std::string_view utf8, size_t& at);

// Writes the character as UTF-8 (one to four bytes) at `out` and returns the end of what it
// wrote; the caller passes a scalar value.
char* WriteUtf8(char* out, char32_t cp);

// The character of a code page byte, and the byte of a character (-1 when the code page lacks it).
char32_t ByteToCodePoint(unsigned char b);
int CodePointToByte(char32_t cp);

// Windows-1252 bytes to UTF-8. Every byte maps to one character (the five bytes the code
// page leaves undefined map to the control characters of the same value), so any byte
// string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

} // namespace qx3
