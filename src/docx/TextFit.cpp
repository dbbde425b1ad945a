#include "TextFit.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Text.h"

namespace qx3::docx {

namespace {

// A text measured once in one face: each character's advance in ems, and where a line may
// start (a break opportunity before the character).
struct Measured {
    std::u32string text;
    std::vector<double> advance;
    std::vector<bool> breakBefore;
    std::vector<Reach> reach; // empty where no character reaches past the face's line
};

bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Where the Unicode line-breaking rules let a line start, from ICU's line break iterator, with
// the word processor's own few differences: a backslash breaks as a slash does (after it,
// before a letter), a closing brace as a closing parenthesis (not before a letter or digit),
// a hyphen between letters or digits lets a line break after it also before a digit, and a
// line may break before a per cent sign after a letter.
std::vector<bool> BreakOpportunities(std::u32string_view text) {
    static std::mutex mutex;
    static std::unique_ptr<icu::BreakIterator> iterator;
    std::vector<bool> breaks(text.size() + 1, false);
    std::u32string tailored(text);
    for (char32_t& c : tailored) {
        if (c == U'\\')
            c = U'/';
        else if (c == U'}')
            c = U')';
    }
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == U'-' && (IsAsciiLetter(text[i - 1]) || IsAsciiDigit(text[i - 1])) &&
            IsAsciiDigit(text[i + 1]))
            breaks[i + 1] = true;
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == U'%' && IsAsciiLetter(text[i - 1]))
            breaks[i] = true;
    const icu::UnicodeString units = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(tailored.data()), static_cast<int32_t>(tailored.size()));
    const std::lock_guard lock(mutex);
    if (!iterator) {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale("en", "GB"), status));
        if (U_FAILURE(status))
            iterator.reset();
    }
    if (!iterator) {
        // No rules to hand: a line may start after a space.
        for (size_t i = 1; i < text.size(); ++i)
            breaks[i] = text[i - 1] == U' ' && text[i] != U' ';
        return breaks;
    }
    iterator->setText(units);
    // Offsets come in UTF-16 units; characters past U+FFFF take two.
    size_t at = 0;
    int32_t unit = 0;
    for (int32_t b = iterator->first(); b != icu::BreakIterator::DONE; b = iterator->next()) {
        while (unit < b && at < text.size()) {
            unit += text[at] > 0xFFFF ? 2 : 1;
            ++at;
        }
        if (unit == b)
            breaks[at] = true;
    }
    return breaks;
}

// Measured texts, the last few kept: fitting a text measures it at many sizes and lengths.
std::shared_ptr<const Measured> Measure(std::u32string_view text, const Typeface& face) {
    struct Key {
        std::u32string text;
        Typeface face;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<std::u32string>()(k.text) ^
                   (std::hash<std::string>()(k.face.family) * 31 + k.face.bold);
        }
    };
    constexpr size_t kKept = 64;
    static std::mutex mutex;
    static std::list<Key> order; // most recent first
    static std::unordered_map<
        Key, std::pair<std::shared_ptr<const Measured>, std::list<Key>::iterator>, Hash>
        kept;
    Key key{std::u32string(text), face};
    {
        const std::lock_guard lock(mutex);
        if (const auto found = kept.find(key); found != kept.end()) {
            order.splice(order.begin(), order, found->second.second);
            return found->second.first;
        }
    }
    auto measured = std::make_shared<Measured>();
    measured->text = key.text;
    Shaped shaped = Shape(text, face);
    measured->advance = std::move(shaped.advances);
    measured->reach = std::move(shaped.reach);
    measured->breakBefore = BreakOpportunities(text);
    const std::lock_guard lock(mutex);
    if (const auto found = kept.find(key); found != kept.end())
        return found->second.first; // measured meanwhile by another thread
    if (kept.size() >= kKept) {
        kept.erase(order.back());
        order.pop_back();
    }
    order.push_front(key);
    kept.emplace(std::move(key), std::make_pair(measured, order.begin()));
    return measured;
}

// Sums within this much of a line's width count as fitting it: advances are added up in
// floating point.
constexpr double kTolerance = 1e-9;

// A word processor sets a line of exact spacing with this part of it above the baseline, the
// rest below.
constexpr double kAboveBaseline = 0.8;

// The exact line spacing, in twips, that a paragraph of text[begin, end) needs at this size: the
// face's pitch, or where its ink reaches past the face's own line, as much more as keeps it no
// further past the line's share above and below the baseline than the face's own letters go
// past them at its pitch (an accented capital above, a descender below). Its lines then stand
// as clear of each other, and of a cell's rules, as lines of the face's own letters do.
int ExactLineHeight(const Measured& m, size_t begin, size_t end, int halfPoints,
                    const Typeface& face) {
    const double pitch = LinePitch(face);
    double ems = pitch;
    if (!m.reach.empty()) {
        Reach ink;
        for (size_t i = begin; i < end; ++i) {
            ink.above = std::max(ink.above, m.reach[i].above);
            ink.below = std::max(ink.below, m.reach[i].below);
        }
        const Reach line = FaceReach(face);
        const double pastAbove = std::max(0.0, line.above - kAboveBaseline * pitch) + kOvershoot;
        const double pastBelow =
            std::max(0.0, line.below - (1 - kAboveBaseline) * pitch) + kOvershoot;
        ems = std::max({pitch, (ink.above - pastAbove) / kAboveBaseline,
                        (ink.below - pastBelow) / (1 - kAboveBaseline)});
    }
    return static_cast<int>(std::ceil(ems * halfPoints * 10 - kTolerance));
}

// The lines of that height a row of `rowHeight` holds.
int LinesOfHeight(int rowHeight, int line) {
    return line <= 0 || rowHeight <= kRowFrame ? 0 : (rowHeight - kRowFrame) / line;
}

// The lines text[begin, end) takes on lines `lineEm` ems wide, wrapped as the word processor
// wraps a paragraph: each line takes the characters that fit on it, and ends at the last break
// opportunity up to the first character that does not. One after a "/" (as in a link) is taken
// only where the line has no other, and only where the line also holds the character after it.
// Spaces at the end of a line hang past it and take no room. A stretch with no break
// opportunity before the characters that do not fit is broken where the line ends; a character
// wider than a whole line stands on a line of its own. Spaces at the start of a paragraph or of
// such a line take their room.
//
// The wrapping stops as soon as it takes more than `most` lines, and then sets *overflow to a
// length of the text's start that already takes more (every start that fits is shorter), so
// that fitting a long text to a box looks at little more than what the box holds.
int Lines(const Measured& m, size_t begin, size_t end, double lineEm, int most = INT_MAX,
          size_t* overflow = nullptr) {
    constexpr size_t kNone = SIZE_MAX;
    const std::u32string_view text = m.text;
    int lines = 1;
    double x = 0;   // the width set on the current line
    double ink = 0; // the same up to its last character that is not a space
    size_t lineStart = begin;
    size_t lastBreak = kNone; // the line's last break opportunity not after a "/"
    size_t lastSlash = kNone; // and its last one after a "/"
    const auto over = [&](size_t length) {
        if (lines <= most)
            return false;
        if (overflow != nullptr)
            *overflow = length;
        return true;
    };
    const auto newLine = [&](size_t at) {
        lineStart = at;
        lastBreak = lastSlash = kNone;
        x = ink = 0;
    };
    for (size_t j = begin; j < end;) {
        const char32_t c = text[j];
        if (IsLineBreak(c)) {
            ++lines;
            if (over(j + 1))
                return lines;
            j += LineBreakLength(text, j);
            newLine(j);
            continue;
        }
        const bool slash = j > 0 && text[j - 1] == U'/';
        const bool opportunity = j > lineStart && m.breakBefore[j];
        // A line that one character wider than a line already fills ends after it, before a
        // space too, which then starts the next line.
        const bool full = j > lineStart && ink > lineEm + kTolerance;
        if (full || (c != U' ' && j > lineStart && x + m.advance[j] > lineEm + kTolerance)) {
            size_t next = j; // no break opportunity on the line: broken here
            if (!full && !(opportunity && !slash))
                next = lastBreak != kNone ? lastBreak : lastSlash != kNone ? lastSlash : j;
            ++lines;
            if (over(j + 1))
                return lines;
            j = next;
            newLine(j);
            continue;
        }
        if (opportunity)
            (slash ? lastSlash : lastBreak) = j;
        x += m.advance[j];
        if (c != U' ')
            ink = x;
        ++j;
    }
    return lines;
}

// The word processor sets glyphs on a grid of its own, and a line it fills may need up to 2.2
// twips more than the faces' advances add up to: a line is measured this much short of its
// width.
constexpr int kGridRoom = 3;

double LineEms(int width, int halfPoints) {
    // A line of `width` twips holds width / (halfPoints * 10) ems.
    return halfPoints <= 0 ? 0 : std::max(width - kGridRoom, 0) / (halfPoints * 10.0);
}

bool IsBlank(char32_t c) {
    return c == U' ' || IsLineBreak(c);
}

// The end of the longest start of text[begin, ...) that takes at most `most` lines, ended
// where a line may break or before a line break, or inside the first unbroken stretch when not
// even that fits whole; the text's end when it all fits.
//
// The lines a row holds depend on how tall the part's letters are: `most(end)` gives those of
// text[begin, end), which a longer part never makes more.
template <typename Most>
size_t FittingEnd(const Measured& m, size_t begin, double lineEm, Most most) {
    const size_t size = m.text.size();
    size_t overflow = size;
    // Every start that fits takes no more lines than the shortest one's height allows.
    const int mostOfAny = most(std::min(begin + 1, size));
    if (const int all = most(size); Lines(m, begin, size, lineEm, mostOfAny, &overflow) <= all)
        return size;
    const auto fits = [&](size_t end) {
        const int held = most(end);
        return Lines(m, begin, end, lineEm, held) <= held;
    };
    // A longer start never takes fewer lines, so the longest that fits is found by halving:
    // first among the places where a line may break, then inside the first stretch.
    std::vector<size_t> ends;
    for (size_t i = begin + 1; i < overflow; ++i)
        if ((m.breakBefore[i] || IsLineBreak(m.text[i])) && !IsLineBreak(m.text[i - 1]))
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
    size_t chars = begin, longest = (ends.empty() ? overflow : ends.front()) - 1;
    while (chars < longest) {
        const size_t mid = (chars + longest + 1) / 2;
        if (fits(mid))
            chars = mid;
        else
            longest = mid - 1;
    }
    return chars;
}

// The text cut into pieces as FittingPieces cuts it, a piece from `begin` to `end` holding
// `most(begin, end)` lines.
template <typename Most>
std::vector<std::pair<size_t, size_t>> Pieces(const Measured& m, double lineEm, Most most) {
    const std::u32string_view text = m.text;
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t at = 0;
    while (at < text.size()) {
        // One character at least, so that the cutting always comes to the text's end.
        const size_t held =
            std::max(FittingEnd(m, at, lineEm, [&](size_t end) { return most(at, end); }), at + 1);
        if (held == text.size()) {
            pieces.emplace_back(at, text.size());
            break;
        }
        size_t end = held;
        while (end > at && IsBlank(text[end - 1]))
            --end;
        if (end > at)
            pieces.emplace_back(at, end);
        at = held;
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    }
    return pieces;
}

std::u32string TrimEnd(std::u32string text) {
    while (!text.empty() && IsBlank(text.back()))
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
                joined +=
                    std::u32string_view(U",;:").find(joined.back()) == std::u32string_view::npos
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

int LineHeight(int halfPoints, const Typeface& face) {
    return static_cast<int>(std::ceil(LinePitch(face) * halfPoints * 10 - kTolerance));
}

int LineHeight(std::u32string_view text, int halfPoints, const Typeface& face) {
    return LineHeight(text, 0, text.size(), halfPoints, face);
}

int LineHeight(std::u32string_view text, size_t begin, size_t end, int halfPoints,
               const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return ExactLineHeight(*m, begin, std::min(end, text.size()), halfPoints, face);
}

int TextWidth(std::u32string_view text, int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    double ems = 0;
    for (double advance : m->advance)
        ems += advance;
    return static_cast<int>(std::ceil(ems * halfPoints * 10 - kTolerance)) + kGridRoom;
}

int RowHeightForLines(int lines, int halfPoints, const Typeface& face) {
    return lines * LineHeight(halfPoints, face) + kRowFrame;
}

int LinesInRow(int rowHeight, int halfPoints, const Typeface& face) {
    return LinesOfHeight(rowHeight, LineHeight(halfPoints, face));
}

int LinesNeeded(std::u32string_view text, int width, int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return Lines(*m, 0, text.size(), LineEms(width, halfPoints));
}

bool TextFits(std::u32string_view text, int width, int rowHeight, int halfPoints,
              const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    const int most =
        LinesOfHeight(rowHeight, ExactLineHeight(*m, 0, text.size(), halfPoints, face));
    return Lines(*m, 0, text.size(), LineEms(width, halfPoints), most) <= most;
}

std::vector<std::pair<size_t, size_t>> FittingPieces(std::u32string_view text, int width,
                                                     int rowHeight, int halfPoints,
                                                     const Typeface& face) {
    const int ordinary = LinesInRow(rowHeight, halfPoints, face);
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return Pieces(*m, LineEms(width, halfPoints), [&](size_t begin, size_t end) {
        return m->reach.empty()
                   ? ordinary
                   : LinesOfHeight(rowHeight, ExactLineHeight(*m, begin, end, halfPoints, face));
    });
}

std::vector<std::pair<size_t, size_t>> PrintedLines(std::u32string_view text, int width,
                                                    int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return Pieces(*m, LineEms(width, halfPoints), [](size_t, size_t) { return 1; });
}

CellFit FitCellText(std::string_view text, int width, int rowHeight, int normalHalfPoints,
                    int floorHalfPoints, const Typeface& face) {
    std::u32string chars = DecodeUtf8(text);
    const int floor = std::min(floorHalfPoints, normalHalfPoints);
    const auto fits = [&](std::u32string_view t, int size) {
        return TextFits(t, width, rowHeight, size, face);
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
