#include "TextFit.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "Text.h"

namespace qx3::docx {

namespace {

// Widths in thousandths of an em, each at least the character's advance in both faces, grouped
// by the widest of a group.
constexpr std::u32string_view kNarrow = U" ',.:;-/\\|()[]!fijlrtIJ\u2018\u2019";
constexpr std::u32string_view kMedium = U"abcdeghknopqsuvxyz0123456789\"?*_`${}EFLPSTY\u00A3\u20AC"
                                        U"\u201C\u201D\u2013";
constexpr std::u32string_view kCapital = U"ABCDGHKNOQRUVXZ&";
constexpr int kNarrowWidth = 420;
constexpr int kMediumWidth = 660;
constexpr int kCapitalWidth = 800;
constexpr int kWideWidth = 1000; // m, w, M, W, %, @, ..., and every character not listed
// Signs and pictographs, printed by the stand-in face or a fallback, run wider than an em: up
// to 1.44 em among the currency, number, arrow, mathematical, technical and shape signs, up to
// 1.74 em for the per mille signs and the emoji.
constexpr int kSignWidth = 1450;
constexpr int kPictographWidth = 1750;

// A line is 1.22 em: the taller of the two faces' (1.207 em) with room for rounding.
constexpr int kLineMilliEm = 1220;
// A line with a character that only a fallback face prints: those faces set lines up to 1.45 em
// tall (the common Chinese, Japanese and Korean faces).
constexpr int kTallLineMilliEm = 1500;
// A row's borders take from the height its text may use.
constexpr int kRowBorders = 30;

int CharWidth(char32_t c) {
    if (kNarrow.find(c) != std::u32string_view::npos)
        return kNarrowWidth;
    if (kMedium.find(c) != std::u32string_view::npos)
        return kMediumWidth;
    if (kCapital.find(c) != std::u32string_view::npos)
        return kCapitalWidth;
    if (c == U'\u2030' || c == U'\u2031' || (c >= 0x1F000 && c < 0x1FB00))
        return kPictographWidth;
    if ((c >= 0x20A0 && c < 0x2C00) || (c >= 0xA000 && c < 0xAC00))
        return kSignWidth;
    return kWideWidth;
}

// Chinese, Japanese and Korean text is set with a gap where it meets other text that no space
// parts it from: 0.2 em as printed here, a quarter em elsewhere.
constexpr int kAsianGap = 250;

bool IsAsian(char32_t c) {
    return (c >= 0x2E80 && c < 0xA000) || (c >= 0xAC00 && c < 0xD7B0) ||
           (c >= 0xF900 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) ||
           (c >= 0xFF00 && c < 0xFFF0) || (c >= 0x20000 && c < 0x40000);
}

// The width of c set after `before` in the same word, the gap between them included.
int CharWidthAfter(char32_t before, char32_t c) {
    return CharWidth(c) + (IsAsian(before) != IsAsian(c) ? kAsianGap : 0);
}

// True for a character the templates' faces and their stand-in have none of, so that a
// fallback face with taller lines prints it: outside Latin, Greek, Cyrillic, Armenian, Hebrew,
// Arabic, the punctuation, signs and emoji, and the presentation forms of those scripts.
bool PrintsTall(char32_t c) {
    return !(c < 0x0700 || (c >= 0x1D00 && c < 0x2C00) || (c >= 0xFB00 && c < 0xFB50) ||
             (c >= 0xFE00 && c < 0xFE10) || (c >= 0xFE70 && c < 0xFF00) ||
             (c >= 0xFFF0 && c < 0x10000) || (c >= 0x1F000 && c < 0x1FB00));
}

// The width of text[at] in a stretch without spaces that starts at `start`, with the gap
// after the character before it.
int WidthInWord(std::u32string_view text, size_t at, size_t start) {
    return at > start ? CharWidthAfter(text[at - 1], text[at]) : CharWidth(text[at]);
}

bool IsBlank(char32_t c) {
    return c == U' ' || IsLineBreak(c);
}

// The lines a text takes on lines of lineMilli milli-em, wrapped as a word processor wraps:
// a word goes on the line when it fits after the spaces before it, else on a new line; a word
// longer than a whole line starts a new line and breaks where each line ends. Spaces at the
// end of a line hang past it; spaces at the start of a paragraph take their room.
//
// The wrapping stops as soon as it takes more than `most` lines, and then sets *overflow to a
// length of the text's start that already takes more (every start that fits is shorter), so
// that fitting a long text to a box looks at little more than what the box holds.
int Lines(std::u32string_view text, long long lineMilli, int most = INT_MAX,
          size_t* overflow = nullptr) {
    int lines = 1;
    long long x = 0;      // the width set on the current line
    long long spaces = 0; // the spaces since the last word
    bool lineStart = true;
    size_t i = 0;
    const auto wordEnd = [&](size_t from) {
        while (from < text.size() && !IsBlank(text[from]))
            ++from;
        return from;
    };
    const auto over = [&](size_t length) {
        if (lines <= most)
            return false;
        if (overflow != nullptr)
            *overflow = length;
        return true;
    };
    while (i < text.size()) {
        const char32_t c = text[i];
        if (IsLineBreak(c)) {
            ++lines;
            if (over(i + 1))
                return lines;
            x = spaces = 0;
            lineStart = true;
            i += LineBreakLength(text, i);
            continue;
        }
        if (c == U' ') {
            spaces += CharWidth(c);
            ++i;
            continue;
        }
        // The word's width, measured no further than a line: one wider is broken anyway.
        size_t end = i;
        long long word = 0;
        while (end < text.size() && !IsBlank(text[end]) && word <= lineMilli) {
            word += WidthInWord(text, end, i);
            ++end;
        }
        if (lineStart) {
            x = spaces; // a paragraph's leading spaces
        } else if (x + spaces + word > lineMilli) {
            ++lines;
            if (over(wordEnd(end)))
                return lines;
            x = 0;
        } else {
            x += spaces;
        }
        if (x + word <= lineMilli) {
            x += word;
        } else {
            // Too long for a line of its own: broken character by character.
            if (x > 0) {
                ++lines;
                if (over(wordEnd(end)))
                    return lines;
                x = 0;
            }
            for (end = i; end < text.size() && !IsBlank(text[end]); ++end) {
                const long long w = WidthInWord(text, end, i);
                if (x > 0 && x + w > lineMilli) {
                    ++lines;
                    if (over(end + 1))
                        return lines;
                    x = 0;
                }
                x += w;
            }
        }
        spaces = 0;
        lineStart = false;
        i = end;
    }
    return lines;
}

long long LineMilli(int width, int halfPoints) {
    // A line of `width` twips holds width / (halfPoints * 10) em.
    return halfPoints <= 0 ? 0
                           : static_cast<long long>(std::max(width, 0)) * 1000 / (halfPoints * 10);
}

// The number of characters of the longest start of the text that takes at most `most` lines,
// ended before a space or a line break, or inside the first word when not even that fits
// whole; the whole text's length when it all fits.
size_t FittingStart(std::u32string_view text, long long lineMilli, int most) {
    size_t overflow = text.size();
    if (Lines(text, lineMilli, most, &overflow) <= most)
        return text.size();
    const auto fits = [&](size_t n) { return Lines(text.substr(0, n), lineMilli, most) <= most; };
    // A longer start never takes fewer lines, so the longest that fits is found by halving:
    // first among the places where a line may end, then inside the first word.
    std::vector<size_t> ends;
    for (size_t i = 1; i < overflow; ++i)
        if (IsBlank(text[i]) && !IsBlank(text[i - 1]))
            ends.push_back(i);
    size_t low = 0, high = ends.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (fits(ends[mid - 1]))
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0)
        return ends[low - 1];
    size_t chars = 0, longest = (ends.empty() ? overflow : ends.front()) - 1;
    while (chars < longest) {
        const size_t mid = (chars + longest + 1) / 2;
        if (fits(mid))
            chars = mid;
        else
            longest = mid - 1;
    }
    return chars;
}

std::u32string TrimEnd(std::u32string text) {
    while (!text.empty() && (text.back() == U' ' || IsLineBreak(text.back())))
        text.pop_back();
    return text;
}

// The text's lines run together as one: ", " between lines, a space alone after a line that
// ends in a comma, semicolon or colon, blank lines left out and each line trimmed of spaces.
// A stored line break is two characters (CR LF), as many as ", ", so the joined text is never
// longer than the stored one.
std::u32string JoinedLines(std::u32string_view text) {
    std::u32string joined;
    joined.reserve(text.size());
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = at;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        std::u32string_view line = text.substr(at, end - at);
        while (!line.empty() && line.front() == U' ')
            line.remove_prefix(1);
        while (!line.empty() && line.back() == U' ')
            line.remove_suffix(1);
        if (!line.empty()) {
            if (!joined.empty())
                joined += std::u32string_view(U",;:").find(joined.back()) == std::u32string_view::npos
                              ? U", "
                              : U" ";
            joined += line;
        }
        if (end == text.size())
            break;
        at = end + LineBreakLength(text, end);
    }
    return joined;
}

} // namespace

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v';
}

size_t LineBreakLength(std::u32string_view text, size_t at) {
    return text[at] == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n' ? 2 : 1;
}

int LineHeight(int halfPoints) {
    // ceil(halfPoints * 10 twips * 1.220)
    return (halfPoints * 10 * kLineMilliEm + 999) / 1000;
}

int LineHeightOf(std::u32string_view text, int halfPoints) {
    if (std::none_of(text.begin(), text.end(), PrintsTall))
        return LineHeight(halfPoints);
    return (halfPoints * 10 * kTallLineMilliEm + 999) / 1000;
}

int TextWidth(std::u32string_view text, int halfPoints) {
    long long milli = 0;
    for (size_t i = 0; i < text.size(); ++i)
        milli += WidthInWord(text, i, 0);
    return static_cast<int>((milli * halfPoints * 10 + 999) / 1000);
}

int RowHeightForLines(int lines, int halfPoints) {
    return lines * LineHeight(halfPoints) + kRowBorders;
}

int LinesInRow(int rowHeight, int halfPoints) {
    const int line = LineHeight(halfPoints);
    return line <= 0 || rowHeight <= kRowBorders ? 0 : (rowHeight - kRowBorders) / line;
}

int LinesNeeded(std::u32string_view text, int width, int halfPoints) {
    return Lines(text, LineMilli(width, halfPoints));
}

bool TextFits(std::u32string_view text, int width, int rowHeight, int halfPoints) {
    const int most = LinesInRow(rowHeight, halfPoints);
    return Lines(text, LineMilli(width, halfPoints), most) <= most;
}

std::vector<std::pair<size_t, size_t>> FittingPieces(std::u32string_view text, int width,
                                                     int rowHeight, int halfPoints) {
    const long long lineMilli = LineMilli(width, halfPoints);
    const int most = LinesInRow(rowHeight, halfPoints);
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t at = 0;
    while (at < text.size()) {
        const std::u32string_view rest = text.substr(at);
        // One character at least, so that the cutting always comes to the text's end.
        const size_t held = std::max<size_t>(FittingStart(rest, lineMilli, most), 1);
        if (held == rest.size()) {
            pieces.emplace_back(at, text.size());
            break;
        }
        size_t end = held;
        while (end > 0 && IsBlank(rest[end - 1]))
            --end;
        if (end > 0)
            pieces.emplace_back(at, at + end);
        at += held;
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    }
    return pieces;
}

CellFit FitCellText(std::string_view text, int width, int rowHeight, int normalHalfPoints,
                    int floorHalfPoints) {
    std::u32string chars = DecodeUtf8(text);
    const int floor = std::min(floorHalfPoints, normalHalfPoints);
    const auto fits = [&](std::u32string_view t, int size) {
        return TextFits(t, width, rowHeight, size);
    };
    const auto largestFitting = [&](std::u32string_view t) {
        int size = normalHalfPoints;
        while (size >= floor && !fits(t, size))
            --size;
        return size;
    };
    if (const int size = largestFitting(chars); size >= floor)
        return {size, std::string(text), false};
    // Lines the cell cannot hold even at the floor are run together: a text within its
    // allowance then fits as any one-line text of its length does, and nothing is lost.
    if (std::any_of(chars.begin(), chars.end(), IsLineBreak)) {
        chars = JoinedLines(chars);
        if (const int size = largestFitting(chars); size >= floor)
            return {size, EncodeUtf8(chars), false};
    }
    // The longest start of the text that fits at the floor size with the ellipsis after it;
    // a longer start never takes fewer lines, so it is found by halving.
    const auto cutAt = [&](size_t n) { return TrimEnd(chars.substr(0, n)) + U'\u2026'; };
    size_t low = 0, high = chars.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (fits(cutAt(mid), floor))
            low = mid;
        else
            high = mid - 1;
    }
    const std::u32string cut = cutAt(low);
    return {floor, fits(cut, floor) ? EncodeUtf8(cut) : std::string(), true};
}

} // namespace qx3::docx
