#include "TextFit.h"

#include <unicode/brkiter.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Boundaries.h"
#include "Text.h"

namespace qx3::docx {

namespace {

// A text measured once in one face: each character's advance in ems, and where a line may
// start (a break opportunity before the character).
struct Measured {
    std::u32string text;
    std::vector<double> advance;
    std::vector<double> printed; // without the margin for other machines' faces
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
    for (const size_t at : Boundaries(*iterator, tailored))
        breaks[at] = true;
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
    measured->printed = std::move(shaped.printed);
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

// The least gap between the ink of two lines that shows in print, in ems: where a face's pitch
// leaves less between lines of its letters, lines keep this much apart.
constexpr double kLeastGap = 0.02;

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
// that fitting a long text to a box looks at little more than what the box holds. Where each
// line starts goes into *starts, when given.
int Lines(const Measured& m, size_t begin, size_t end, double lineEm, int most = INT_MAX,
          size_t* overflow = nullptr, std::vector<size_t>* starts = nullptr) {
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
        if (starts != nullptr)
            starts->push_back(at);
    };
    if (starts != nullptr)
        starts->assign(1, begin);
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

// Lines of this many ems are never full: a text on them is broken only at its line breaks.
constexpr double kUnbroken = std::numeric_limits<double>::infinity();

// Where each of the lines of text[begin, end) `lineEm` ems wide starts; no more than one past
// `most`.
std::vector<size_t> LineStarts(const Measured& m, size_t begin, size_t end, double lineEm,
                               int most = INT_MAX) {
    std::vector<size_t> starts;
    // The wrapping stops as soon as a line past `most` is due, before it starts: its end
    // stands for it.
    if (Lines(m, begin, end, lineEm, most, nullptr, &starts) > static_cast<int>(starts.size()))
        starts.push_back(end);
    return starts;
}

// What the exact spacing of the face's lines goes by, in ems: its pitch; how far past a
// line's share above and below its baseline the face's own letters reach at that pitch (an
// accented capital above, a descender below), which the rules of a cell and the lines of
// the paragraphs beside it leave room for; the line its unaccented letters stand in; and the
// gap its pitch leaves between lines of them.
struct Spacing {
    double pitch = 0;
    double pastAbove = 0;
    double pastBelow = 0;
    Reach letters;
    double gap = 0;
};

Spacing SpacingOf(const Typeface& face) {
    Spacing s;
    s.pitch = LinePitch(face);
    const Reach line = FaceReach(face);
    s.pastAbove = std::max(0.0, line.above - kAboveBaseline * s.pitch) + kOvershoot;
    s.pastBelow = std::max(0.0, line.below - (1 - kAboveBaseline) * s.pitch) + kOvershoot;
    s.letters = LetterReach(face);
    s.gap = std::max(s.pitch - s.letters.above - s.letters.below, kLeastGap);
    return s;
}

// How far a line's ink reaches as lines beside it meet it: ink within the overshoot of the
// face's letters as on their line.
Reach Meeting(Reach ink, const Spacing& s) {
    if (ink.above <= s.letters.above + kOvershoot)
        ink.above = std::min(ink.above, s.letters.above);
    if (ink.below <= s.letters.below + kOvershoot)
        ink.below = std::min(ink.below, s.letters.below);
    return ink;
}

Reach InkOf(const Measured& m, size_t begin, size_t end) {
    Reach ink;
    if (m.reach.empty())
        return ink;
    for (size_t i = begin; i < end; ++i) {
        ink.above = std::max(ink.above, m.reach[i].above);
        ink.below = std::max(ink.below, m.reach[i].below);
    }
    return ink;
}

// The ink of each line of text[begin, end) whose lines start at `starts`.
std::vector<Reach> LineInks(const Measured& m, const std::vector<size_t>& starts, size_t end) {
    std::vector<Reach> inks;
    for (size_t k = 0; k < starts.size() && (starts[k] < end || k == 0); ++k)
        inks.push_back(
            InkOf(m, starts[k], k + 1 < starts.size() ? std::min(starts[k + 1], end) : end));
    return inks;
}

// The distance between the baselines of a line and the one under it that keeps their ink
// apart by the face's gap, in ems.
double ApartEms(const Reach& upper, const Reach& lower, const Spacing& s) {
    return Meeting(upper, s).below + Meeting(lower, s).above + s.gap;
}

bool Inked(const Reach& ink) {
    return ink.above > 0 || ink.below > 0;
}

// The least exact spacing, in ems, of a paragraph of lines of this ink: the face's pitch; so
// far apart that each line's ink stands clear of the ink of the line above it by the face's
// gap (a blank line keeps the ones beside it two lines apart); the first line's ink reaching no
// further than `roomAbove` past its line's share above its baseline; and, where `roomBelow` is
// given, the last line's no further than that past its share below.
double SpacingEms(const std::vector<Reach>& inks, const Spacing& s, double roomAbove,
                  std::optional<double> roomBelow) {
    double ems = s.pitch;
    if (inks.empty())
        return ems;
    ems = std::max(ems, (inks.front().above - roomAbove) / kAboveBaseline);
    if (roomBelow)
        ems = std::max(ems, (inks.back().below - *roomBelow) / (1 - kAboveBaseline));
    for (size_t k = 1; k < inks.size(); ++k)
        if (Inked(inks[k - 1]) && Inked(inks[k]))
            ems = std::max(ems, ApartEms(inks[k - 1], inks[k], s));
    return ems;
}

int Twips(double ems, int halfPoints) {
    return static_cast<int>(std::ceil(ems * halfPoints * 10 - kTolerance));
}

// Where a paragraph stands: on its own among others, whose lines and rules its first and last
// lines keep as clear of as the face's own letters do; or in a box, a table cell, whose first
// line's ink may reach into the cell's top margin and whose last line's into its bottom one.
enum class Standing { Alone, InBox };

// The exact line spacing, in twips, that a paragraph needs whose lines' ink is `inks`.
int ExactHeight(const std::vector<Reach>& inks, int halfPoints, const Typeface& face,
                Standing standing) {
    const Spacing s = SpacingOf(face);
    if (standing == Standing::InBox)
        return Twips(SpacingEms(inks, s, kCellTopMargin / (halfPoints * 10.0), std::nullopt),
                     halfPoints);
    return Twips(SpacingEms(inks, s, s.pastAbove, s.pastBelow), halfPoints);
}

// The same for the text set `lineEm` ems wide.
int ExactLineHeight(const Measured& m, size_t begin, size_t end, int halfPoints,
                    const Typeface& face, double lineEm, Standing standing) {
    if (m.reach.empty())
        return Twips(LinePitch(face), halfPoints);
    return ExactHeight(LineInks(m, LineStarts(m, begin, end, lineEm), end), halfPoints, face,
                       standing);
}

// True when lines of text[begin, end) `lineEm` ems wide, no more than `most`, fit a row of
// `rowHeight`, each as tall as they need: their lines within the cell's margins, and the last
// line's ink clear of the rule under the row.
bool BoxHolds(const Measured& m, size_t begin, size_t end, double lineEm, int most, int rowHeight,
              int halfPoints, const Typeface& face) {
    if (m.reach.empty())
        return Lines(m, begin, end, lineEm, most) <= most;
    const std::vector<size_t> starts = LineStarts(m, begin, end, lineEm, most);
    const int lines = static_cast<int>(starts.size());
    if (lines > most)
        return false;
    const std::vector<Reach> inks = LineInks(m, starts, end);
    const int line = ExactHeight(inks, halfPoints, face, Standing::InBox);
    const double below = inks.back().below * halfPoints * 10;
    return lines <= LinesOfHeight(rowHeight, line) &&
           (lines - (1 - kAboveBaseline)) * line + below <=
               rowHeight - kCellTopMargin - kRowBorders + kTolerance;
}

bool IsBlank(char32_t c) {
    return c == U' ' || IsLineBreak(c);
}

// The end of the longest start of text[begin, ...) that fits (`fits(end)`, which no longer
// start does where a shorter one does not), ended where a line may break or before a line
// break, or inside the first unbroken stretch when not even that fits whole; the text's end
// when it all fits. No start that fits takes more than `most` lines.
template <typename Fits>
size_t FittingEnd(const Measured& m, size_t begin, double lineEm, int most, Fits fits) {
    const size_t size = m.text.size();
    if (fits(size))
        return size;
    size_t overflow = size;
    Lines(m, begin, size, lineEm, most, &overflow);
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

// The text cut into pieces as FittingPieces cuts it, a piece text[begin, end) fitting where
// `fits(begin, end)`, with no more than `most` lines.
template <typename Fits>
std::vector<std::pair<size_t, size_t>> Pieces(const Measured& m, double lineEm, int most,
                                              Fits fits) {
    const std::u32string_view text = m.text;
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t at = 0;
    while (at < text.size()) {
        // One character at least, so that the cutting always comes to the text's end.
        const size_t held = std::max(
            FittingEnd(m, at, lineEm, most, [&](size_t end) { return fits(at, end); }), at + 1);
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

int LineHeight(std::u32string_view text, int halfPoints, const Typeface& face, int width) {
    return LineHeight(text, 0, text.size(), halfPoints, face, width);
}

int LineHeight(std::u32string_view text, size_t begin, size_t end, int halfPoints,
               const Typeface& face, int width) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return ExactLineHeight(*m, begin, std::min(end, text.size()), halfPoints, face,
                           width > 0 ? LineEms(width, halfPoints) : kUnbroken, Standing::Alone);
}

int StackedLineHeight(std::u32string_view text, size_t aboveBegin, size_t aboveEnd, int aboveHeight,
                      size_t begin, size_t end, int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    const Spacing s = SpacingOf(face);
    end = std::min(end, text.size());
    const Reach ink = InkOf(*m, begin, end);
    const Reach upper = InkOf(*m, aboveBegin, std::min(aboveEnd, text.size()));
    if (!Inked(upper))
        return Twips(SpacingEms({ink}, s, s.pastAbove, std::nullopt), halfPoints);
    // Its baseline stands a fifth of the line above's height and four fifths of its own under
    // the line above's.
    const double apart = Inked(ink) ? ApartEms(upper, ink, s) * halfPoints * 10 : 0;
    const double needed = (apart - (1 - kAboveBaseline) * aboveHeight) / kAboveBaseline;
    return std::max(Twips(s.pitch, halfPoints), static_cast<int>(std::ceil(needed - kTolerance)));
}

bool ReachesPastLetters(std::u32string_view text, const Typeface& face) {
    return !Measure(text, face)->reach.empty();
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

int LinesPrinted(std::u32string_view text, int width, int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    Measured printed = *m;
    printed.advance = m->printed;
    return Lines(printed, 0, text.size(), LineEms(width, halfPoints));
}

bool TextFits(std::u32string_view text, int width, int rowHeight, int halfPoints,
              const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    return BoxHolds(*m, 0, text.size(), LineEms(width, halfPoints),
                    LinesInRow(rowHeight, halfPoints, face), rowHeight, halfPoints, face);
}

std::vector<std::pair<size_t, size_t>> FittingPieces(std::u32string_view text, int width,
                                                     int rowHeight, int halfPoints,
                                                     const Typeface& face) {
    const int most = LinesInRow(rowHeight, halfPoints, face);
    const std::shared_ptr<const Measured> m = Measure(text, face);
    const double lineEm = LineEms(width, halfPoints);
    return Pieces(*m, lineEm, most, [&](size_t begin, size_t end) {
        return BoxHolds(*m, begin, end, lineEm, most, rowHeight, halfPoints, face);
    });
}

std::vector<std::pair<size_t, size_t>> PrintedLines(std::u32string_view text, int width,
                                                    int halfPoints, const Typeface& face) {
    const std::shared_ptr<const Measured> m = Measure(text, face);
    const double lineEm = LineEms(width, halfPoints);
    return Pieces(*m, lineEm, 1,
                  [&](size_t begin, size_t end) { return Lines(*m, begin, end, lineEm, 1) <= 1; });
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
    // The spacing its lines were fitted with.
    const auto spacing = [&](std::u32string_view t, int size) {
        const std::shared_ptr<const Measured> m = Measure(t, face);
        return ExactLineHeight(*m, 0, t.size(), size, face, LineEms(width, size), Standing::InBox);
    };
    const auto fitted = [&](std::u32string_view t, int size, bool cut) {
        return CellFit{size, EncodeUtf8(t), cut, spacing(t, size)};
    };
    if (const int size = largestFitting(chars); size >= floor)
        return {size, std::string(text), false, spacing(chars, size)};
    // Lines the cell cannot hold even at the floor are run together: a text within its
    // allowance then fits as any one-line text of its length does, and nothing is lost.
    if (std::any_of(chars.begin(), chars.end(), IsLineBreak)) {
        chars = JoinedLines(chars);
        if (const int size = largestFitting(chars); size >= floor)
            return fitted(chars, size, false);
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
    return fitted(fits(cut, floor) ? std::u32string_view(cut) : std::u32string_view(), floor, true);
}

} // namespace qx3::docx
