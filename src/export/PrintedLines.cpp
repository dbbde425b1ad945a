/*
 * Walks the text one typed line at a time from `from`, wraps each typed line with
 * docx::PrintedLines, and records each printed line with where it starts, ends and where the next
 * one begins. Each line's height is stacked on the line above it, and the walk stops once the
 * running total of heights passes `most`.
 */
#include "PrintedLines.h"

#include <algorithm>

#include "TextFit.h"

namespace qx3 {

std::vector<PrintedLine> PrintedLines(std::u32string_view text, size_t from, int width,
                                      int halfPoints, const docx::Typeface& face, int pitch,
                                      int most) {
    std::vector<PrintedLine> lines;
    int height = 0;
    // Returns false once the running height exceeds `most`. The line that crossed the limit has
    // already been pushed, so the result holds one line past what fits.
    const auto add = [&](PrintedLine line) {
        // Each line's ink clear of the line's above it, as in one paragraph.
        const PrintedLine above = lines.empty() ? PrintedLine{} : lines.back();
        line.height =
            std::max(pitch, docx::StackedLineHeight(text, above.begin, above.end, above.height,
                                                    line.begin, line.end, halfPoints, face));
        lines.push_back(line);
        height += line.height;
        return height <= most;
    };
    for (size_t at = from;;) {
        // `brk` ends this typed line. `after` steps past the break itself, by the length
        // LineBreakLength gives for it.
        size_t brk = at;
        while (brk < text.size() && !docx::IsLineBreak(text[brk]))
            ++brk;
        size_t after = brk;
        if (brk < text.size())
            after += docx::LineBreakLength(text, brk);
        // The piece offsets are relative to the typed line, hence the `at +` when each one is
        // recorded.
        const auto pieces = docx::PrintedLines(text.substr(at, brk - at), width, halfPoints, face);
        // A typed line with no pieces is a blank line. It is kept as an empty line whose `next` is
        // past its break.
        if (pieces.empty() && !add({at, at, after}))
            break;
        bool room = true;
        for (size_t i = 0; room && i < pieces.size(); ++i)
            room = add({at + pieces[i].first, at + pieces[i].second,
                        i + 1 < pieces.size() ? at + pieces[i + 1].first : after});
        if (!room || brk == text.size())
            break;
        at = after;
    }
    return lines;
}

} // namespace qx3
