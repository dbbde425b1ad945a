/*
 * Orders two dotted version texts by their first three numeric parts and reports equal texts, a
 * newer file or anything else.
 */
#include "mdVersionComparison.h"

#include <array>
#include <cstdint>

namespace qx3 {
namespace {

using Parts = std::array<std::int64_t, 3>;

// The leading digits of one part; huge numbers stop growing rather than overflow.
std::int64_t LeadingNumber(std::string_view part) {
    constexpr std::int64_t kCap = 1'000'000'000'000;
    std::int64_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            break;
        // Past the cap, further digits are read but ignored, so a long run of digits cannot
        // overflow.
        if (value < kCap)
            value = value * 10 + (c - '0');
    }
    return value;
}

Parts ReadParts(std::string_view text) {
    Parts parts{0, 0, 0};
    for (auto& part : parts) {
        const auto dot = text.find('.');
        part = LeadingNumber(text.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

} // namespace

int VersionComparison(std::string_view fileVersion, std::string_view programVersion) {
    // Only identical texts are equal: "1.2" and "1.2.0" read the same but give vcOlderOrSame.
    if (fileVersion == programVersion)
        return vcEqual;
    const Parts file = ReadParts(fileVersion);
    const Parts program = ReadParts(programVersion);
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] != program[i])
            return file[i] > program[i] ? vcFileIsNewer : vcOlderOrSame;
    }
    return vcOlderOrSame;
}

} // namespace qx3
