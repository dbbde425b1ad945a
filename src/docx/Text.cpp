/*
 * UTF-8 decoding and encoding, filtering text down to the characters XML or document text allows,
 * and one-to-one case folding. DecodeOne is the single decoder behind every reader here. IsClean
 * scans the bytes and decodes only what is not printable ASCII. Sanitize returns the input
 * unchanged when IsClean passes. Otherwise it decodes and re-encodes, dropping each code point the
 * predicate rejects.
 */
#include "Text.h"

namespace qx3::docx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; advances i past it (one byte for a malformed sequence).
char32_t DecodeOne(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    // The lead byte sets the length and the least value that length may encode. For example, C3 A9
    // gives len 2 and c = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the text's end yields one U+FFFD for its lead byte. Its stray
    // continuation bytes then fall into the branch above and yield one U+FFFD each.
    if (i + static_cast<size_t>(len) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms are rejected, such as C0 80, which decodes to 0, below min 0x80. Surrogates
    // and values past 0x10FFFF are rejected too.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(len);
    return c;
}

} // namespace

char32_t NextCodePoint(std::string_view text, size_t& i) {
    return DecodeOne(text, i);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // No text has more code points than bytes, so this reserve is an upper bound.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out.push_back(DecodeOne(text, i));
    return out;
}

// The byte count follows the value's range; for example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

namespace {

template <bool Allowed(char32_t)> bool IsClean(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // Printable ASCII passes both predicates, so it is skipped without decoding.
        if (b >= 0x20 && b < 0x7F) {
            ++i;
            continue;
        }
        const size_t at = i;
        const char32_t c = DecodeOne(text, i);
        // A decoded U+FFFD is clean only when the bytes really were EF BF BD. One that stands for
        // malformed input would be rewritten by Sanitize.
        if (!Allowed(c) || (c == kReplacement && text.substr(at, 3) != "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

template <bool Allowed(char32_t)> std::string Sanitize(std::string_view text) {
    if (IsClean<Allowed>(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = DecodeOne(text, i);
        if (Allowed(c))
            AppendUtf8(out, c);
    }
    return out;
}

} // namespace

bool IsCleanXmlText(std::string_view text) {
    return IsClean<IsXmlChar>(text);
}

std::string SanitizeXmlText(std::string_view text) {
    return Sanitize<IsXmlChar>(text);
}

bool IsCleanText(std::string_view text) {
    return IsClean<IsTextChar>(text);
}

std::string SanitizeText(std::string_view text) {
    return Sanitize<IsTextChar>(text);
}

char32_t FoldCase(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    // Latin-1 capitals sit 0x20 below their small letters, skipping the multiplication sign at
    // 0xD7.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower as even/odd, except for a few odd-based runs.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        // These have no one-to-one small partner in this block and stay as they are.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        // 0x178 folds to its small letter at 0xFF, outside this block.
        if (c == 0x178)
            return 0xFF;
        // Elsewhere in the block an even code is the capital, so 0x100 folds to 0x101.
        return (c % 2 == 0) ? c + 1 : c;
    }
    // Greek capitals fold by 0x20, skipping 0x3A2.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    // These Cyrillic capitals fold by 0x50, so 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

} // namespace qx3::docx
