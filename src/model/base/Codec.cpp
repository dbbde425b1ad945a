#include "Codec.h"

#include <algorithm>

#include "CodePage.h"
#include "Decimal.h"

namespace qx3 {
namespace {

bool IsAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendEncodedByte(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    if (IsAlnum(c)) {
        out += static_cast<char>(c);
    } else if (c == ' ') {
        out += '+';
    } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
}

// Upper-case hexadecimal digits, no leading zeros.
void AppendHex(std::string& out, char32_t value) {
    static const char* hex = "0123456789ABCDEF";
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0x0F];
}

// A code page byte as UTF-8.
char* WriteByte(char* out, unsigned char b) {
    if (b < 0x80) {
        *out = static_cast<char>(b);
        return out + 1;
    }
    return WriteUtf8(out, ByteToCodePoint(b));
}

// A reference "&#x" + one to six hex digits + ";" naming a scalar value, at the "&" at `at`.
// When there is one, `cp` is its character and `at` moves to its ";". Anything else is no
// reference, and its "&" is only a character.
bool ReadReference(std::string_view s, size_t& at, char32_t& cp) {
    constexpr size_t kMaxDigits = 6;
    if (s.substr(at, 3) != "&#x")
        return false;
    size_t i = at + 3;
    char32_t value = 0;
    for (; i < s.size() && i - (at + 3) < kMaxDigits; ++i) {
        const int h = HexValue(s[i]);
        if (h < 0)
            break;
        value = value * 16 + static_cast<char32_t>(h);
    }
    if (i == at + 3 || i >= s.size() || s[i] != ';' || !IsScalarValue(value))
        return false;
    cp = value;
    at = i;
    return true;
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string URLEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            AppendEncodedByte(out, c);
            ++i;
            continue;
        }
        const char32_t cp = NextCodePoint(text, i);
        const int byte = cp == kNotUtf8 ? '?' : CodePointToByte(cp);
        if (byte >= 0) {
            AppendEncodedByte(out, static_cast<unsigned char>(byte));
        } else {
            // Left raw: the "&" that starts it can come from nowhere else, since a typed "&"
            // is always "%26".
            out += "&#x";
            AppendHex(out, cp);
            out += ';';
        }
    }
    return out;
}

std::string URLDecode(std::string_view storedText) {
    // Work on the code page's bytes, so a stored character above ASCII passes through as itself.
    // Stored values are ASCII, which both spell alike, so the usual text needs no conversion.
    std::string converted;
    std::string_view stored = storedText;
    if (!IsAscii(storedText)) {
        converted = Utf8ToCp1252(storedText);
        stored = converted;
    }
    // No stored character gives more than three bytes of UTF-8; what is stored as ASCII never
    // lengthens. Fill a buffer that size and trim it.
    std::string out(converted.empty() ? stored.size() : stored.size() * 3, '\0');
    char* w = out.data();
    for (size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '+') {
            *w++ = ' ';
        } else if (c == '%') {
            // The next two characters (fewer at the end); their leading hex digits give the value.
            int value = 0;
            const size_t end = std::min(stored.size(), i + 3);
            for (size_t k = i + 1; k < end; ++k) {
                const int h = HexValue(stored[k]);
                if (h < 0)
                    break;
                value = value * 16 + h;
            }
            w = WriteByte(w, static_cast<unsigned char>(value));
            i = end - 1;
        } else if (char32_t cp = 0; c == '&' && ReadReference(stored, i, cp)) {
            w = WriteUtf8(w, cp);
        } else {
            w = WriteByte(w, static_cast<unsigned char>(c));
        }
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return out;
}

std::string XMLReplaceProblemCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') {
            out += ' ';
        } else if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0xB4) {
            out += '\''; // U+00B4 ACUTE ACCENT
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string XMLEncodeValue(std::string_view text) {
    return URLEncode(XMLReplaceProblemCharacters(text));
}

std::string XMLDecodeValue(std::string_view stored) { return URLDecode(stored); }

std::string EncodeFlag(bool value) { return value ? "True" : "False"; }

bool DecodeFlag(std::string_view stored) {
    size_t b = 0, e = stored.size();
    while (b < e && (stored[b] == ' ' || stored[b] == '\t'))
        ++b;
    while (e > b && (stored[e - 1] == ' ' || stored[e - 1] == '\t'))
        --e;
    const std::string_view s = stored.substr(b, e - b);
    if (EqualsIgnoringCase(s, "true"))
        return true;
    if (EqualsIgnoringCase(s, "false"))
        return false;
    Decimal d;
    if (ParseWholeDecimal(s, d))
        return !d.IsZero();
    return false;
}

std::string EncodeCount(std::int32_t value) { return std::to_string(value); }

std::int32_t DecodeCount(std::string_view stored) {
    // Plain digits, as the program writes every count, need no general number reading.
    if (!stored.empty() && stored.size() <= 9 &&
        std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int32_t value = 0;
        for (const char c : stored)
            value = value * 10 + (c - '0');
        return value;
    }
    return LeadingWholeNumber(stored);
}

} // namespace qx3
