/*
 * Converts text between UTF-8 and the single-byte code page. Bytes 0x80-0x9F go through the kHigh
 * table, and every other byte is its own code point. AsciiPrefix finds the leading ASCII run,
 * which both conversions copy as it stands, so work per character starts only at the first high
 * byte. NextCodePoint decodes one UTF-8 character and WriteUtf8 encodes one.
 */
#include "CodePage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace qx3 {
namespace {

// Unicode code points of bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the leading run of ASCII bytes, which both encodings spell alike. Claim files
// and stored values are ASCII throughout, so the run is usually the whole text.
size_t AsciiPrefix(std::string_view s) {
    size_t i = 0;
    // Eight bytes at a time while no high bit is set.
    for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
        // memcpy avoids an unaligned read. Byte order does not matter, because the test only asks
        // whether any of the eight bytes has its high bit set.
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    // Handles the tail of fewer than eight bytes, and finds the exact byte inside a word that
    // stopped the loop above.
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

char32_t ByteToCodePoint(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : static_cast<char32_t>(b);
}

int CodePointToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // Built once, on the first call that gets past the range test, and C++ makes that
    // initialisation thread-safe. Only code points held in the table map back; any other code
    // point gives -1.
    static const std::unordered_map<char32_t, unsigned char> reverse = [] {
        std::unordered_map<char32_t, unsigned char> m;
        for (unsigned i = 0; i < kHigh.size(); ++i)
            m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    const auto it = reverse.find(cp);
    return it == reverse.end() ? -1 : it->second;
}

char* WriteUtf8(char* out, char32_t cp) {
    // The branch is picked by the range of the code point; for example 0xE9 is below 0x800, so it
    // is written as 0xC0|3 = 0xC3 followed by 0x80|0x29 = 0xA9.
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

char32_t NextCodePoint(std::string_view s, size_t& at) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    if (b0 < 0x80) {
        ++at;
        return b0;
    }
    // len stays 0 for a continuation byte or a lead byte of 0xF8 or more, and that makes ok false.
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    }
    // Rejects a sequence cut off by the end of the text before any of its bytes past the end are
    // read.
    bool ok = len > 0 && at + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[at + k]);
        if ((b & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (b & 0x3F);
    }
    // Reject overlong forms so each character has exactly one spelling.
    if (!ok || (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) {
        // Only one byte is consumed, so the next byte is looked at again as a possible start; for
        // example "\xC3A" gives kNotUtf8 and then 'A'.
        ++at;
        return kNotUtf8;
    }
    at += len;
    return IsScalarValue(cp) ? cp : kNotUtf8;
}

bool IsAscii(std::string_view text) { return AsciiPrefix(text) == text.size(); }

std::string Utf8ToCp1252(std::string_view s) {
    size_t i = AsciiPrefix(s);
    std::string out(s.substr(0, i));
    if (i == s.size())
        return out;
    out.reserve(s.size());
    while (i < s.size()) {
        // Each decoded character becomes exactly one byte, so the output is never longer than the
        // input, which is what the reserve above allows for.
        const char32_t cp = NextCodePoint(s, i);
        const int byte = cp == kNotUtf8 ? -1 : CodePointToByte(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    const size_t ascii = AsciiPrefix(bytes);
    std::string out(bytes.substr(0, ascii));
    if (ascii == bytes.size())
        return out;
    // A byte is at most three bytes of UTF-8.
    out.resize(ascii + (bytes.size() - ascii) * 3);
    char* w = out.data() + ascii;
    for (const char c : bytes.substr(ascii))
        w = WriteUtf8(w, ByteToCodePoint(static_cast<unsigned char>(c)));
    out.resize(static_cast<size_t>(w - out.data()));
    return out;
}

} // namespace qx3
