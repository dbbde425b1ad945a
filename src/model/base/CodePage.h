#pragma once
// Files and stored values are single-byte Windows-1252; text inside the program is UTF-8.
#include <string>
#include <string_view>

namespace qx3 {

// True when every byte is ASCII, which UTF-8 and Windows-1252 spell alike: claim files and
// stored values are, so their conversions can be skipped.
bool IsAscii(std::string_view text);

// UTF-8 to Windows-1252 bytes. A character the code page lacks, or a malformed UTF-8
// sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8. Every byte maps to one character (the five bytes the code
// page leaves undefined map to the control characters of the same value), so any byte
// string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

} // namespace qx3
