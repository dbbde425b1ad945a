#pragma once
// File names at the file system's limit, which is counted in bytes of UTF-8.
#include <cstddef>
#include <string>

namespace qx3::test {

// A claim file name of exactly `bytes` bytes: the letter repeated, digits to make up the
// count, then ".qx3". 255 bytes hold 83 CJK or 125 Cyrillic letters besides the extension.
inline std::string NameOfBytes(const std::string& letter, std::size_t bytes = 255) {
    std::string name;
    while (name.size() + letter.size() + 4 <= bytes)
        name += letter;
    while (name.size() + 4 < bytes)
        name += '0';
    return name + ".qx3";
}

inline const std::string kCjkLetter = "\u6587";
inline const std::string kCyrillicLetter = "\u0416";

} // namespace qx3::test
