#pragma once
// UTF-8 and the characters XML 1.0 allows. Text reaching a document passes through here, so
// nothing the XML grammar forbids is ever written.
#include <string>
#include <string_view>

namespace qx3::docx {

// The code point at text[i], advancing i past it; a malformed byte reads as U+FFFD and
// advances by one.
char32_t NextCodePoint(std::string_view text, size_t& i);
// Code points of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

// The Char production of XML 1.0.
constexpr bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A character that document text may hold: one XML 1.0 allows, other than DEL, the C1 controls
// and the Unicode non-characters, which no font shows and other programs draw as boxes.
constexpr bool IsTextChar(char32_t c) {
    return IsXmlChar(c) && !(c >= 0x7F && c <= 0x9F) && !(c >= 0xFDD0 && c <= 0xFDEF) &&
           (c & 0xFFFE) != 0xFFFE;
}

// The text with malformed UTF-8 replaced by U+FFFD and every character XML 1.0 forbids removed.
std::string SanitizeXmlText(std::string_view text);
// True when SanitizeXmlText would change nothing (the common case, checked cheaply).
bool IsCleanXmlText(std::string_view text);
// As SanitizeXmlText, removing every character that is not IsTextChar.
std::string SanitizeText(std::string_view text);
bool IsCleanText(std::string_view text);

// Simple case folding for the scripts a claim is written in (Latin, Greek, Cyrillic); one code
// point to one code point, so a folded match keeps its length.
char32_t FoldCase(char32_t c);

} // namespace qx3::docx
