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
    static const char* hex = "0123456789ABCDEF";
    const std::string bytes = Utf8ToCp1252(text);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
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
    // Decoding never lengthens the text: fill a buffer of the stored length and trim it.
    std::string bytes(stored.size(), '\0');
    size_t out = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '+') {
            bytes[out++] = ' ';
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
            bytes[out++] = static_cast<char>(value);
            i = end - 1;
        } else {
            bytes[out++] = c;
        }
    }
    bytes.resize(out);
    if (IsAscii(bytes))
        return bytes;
    return Cp1252ToUtf8(bytes);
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
