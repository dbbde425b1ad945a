#pragma once
// A text cut into the lines it prints as, measured as TextFit measures it: for the texts that
// fill their sheets a line at a time, so that each sheet takes what its page has room for.
#include <climits>
#include <cstddef>
#include <string_view>
#include <vector>

#include "Faces.h"

namespace qx3 {

// One printed line of a text: its characters [begin, end), where the text after it starts
// (past the spaces or the line break that ended it), and its height.
struct PrintedLine {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    int height = 0;
};

// The lines the text prints as from `from` on, `width` twips wide at this size and face: a line
// at each line break (a blank line kept), a longer line wrapped where a line may break, and a
// stretch longer than a line broken where the line ends. Each line is `pitch` tall, or as tall
// as it needs typed as a paragraph of its own under the one before it (StackedLineHeight); the
// lines stop at the first one that takes their height past `most`.
std::vector<PrintedLine> PrintedLines(std::u32string_view text, size_t from, int width,
                                      int halfPoints, const docx::Typeface& face, int pitch = 1,
                                      int most = INT_MAX);

} // namespace qx3
