/*
 * Converts the text to UTF-16 for ICU, then walks the iterator's boundaries, advancing a character
 * index until its UTF-16 count reaches each one.
 */
#include "Boundaries.h"

#include <unicode/unistr.h>

namespace qx3::docx {

std::vector<size_t> Boundaries(icu::BreakIterator& iterator, std::u32string_view text) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    iterator.setText(units);
    std::vector<size_t> boundaries;
    // Offsets come in UTF-16 units; characters past U+FFFF take two.
    size_t at = 0;
    int32_t unit = 0;
    for (int32_t b = iterator.first(); b != icu::BreakIterator::DONE; b = iterator.next()) {
        while (unit < b && at < text.size()) {
            unit += text[at] > 0xFFFF ? 2 : 1;
            ++at;
        }
        // A boundary between the two units of one character never matches and is dropped. For
        // example, "a" followed by a character past U+FFFF gives units 0, 1, 3 and characters 0,
        // 1, 2.
        if (unit == b)
            boundaries.push_back(at);
    }
    return boundaries;
}

} // namespace qx3::docx
