#pragma once
// Which way a text is written: the direction of its first strong character (a letter of a
// script written one way, as the Unicode bidirectional algorithm finds it), and the embedding
// levels that algorithm gives each character of a paragraph laid out one way or the other.
#include <string_view>
#include <vector>

namespace qx3::docx {

enum class TextDirection { Neutral, LeftToRight, RightToLeft };

// The direction of the text's first strong character, passing over what directional isolates
// enclose; Neutral when it has none (digits, punctuation and spaces only).
TextDirection FirstStrongDirection(std::u32string_view text);

// True when the text holds a character written right to left (Hebrew, Arabic, Syriac...).
bool HoldsRightToLeft(std::u32string_view text);

// The embedding level of each character of the text laid out as one paragraph of this
// direction: odd where it reads right to left. A tab separates segments, a manual line break
// ('\v') is a blank.
std::vector<unsigned char> BidiLevels(std::u32string_view text, bool rightToLeft);

} // namespace qx3::docx
