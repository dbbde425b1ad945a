#pragma once
// Where an ICU break iterator's boundaries fall in a text of characters: ICU counts in UTF-16
// units, the measure in characters.
#include <cstddef>
#include <string_view>
#include <vector>

#include <unicode/brkiter.h>

namespace qx3::docx {

// Sets the text on the iterator and gives its boundaries in characters, in order.
std::vector<size_t> Boundaries(icu::BreakIterator& iterator, std::u32string_view text);

} // namespace qx3::docx
