#pragma once
// The faces that print a document's text, found as the desktop's font system finds them: the
// face fontconfig matches to the family a run names, and for each character that face lacks,
// the face fontconfig falls back to. Widths come from shaping the text with HarfBuzz, one run
// per face and script; line metrics from the face's own tables through FreeType. Lengths are in
// ems of the text's size.
#include <string>
#include <string_view>
#include <vector>

namespace qx3::docx {

// The face a run names: its family and whether it is bold.
struct Typeface {
    std::string family = "Tahoma"; // the templates' face, where a caller names none
    bool bold = false;
    bool operator==(const Typeface&) const = default;
};

// The family of the face fontconfig gives for the one named ("" when it gives none): the named
// one where it is installed, else its stand-in.
std::string PrintingFamily(const Typeface& face);

// The distance between the baselines of two single-spaced lines of the face, from the face's
// own metrics: its typographic ascent, descent and line gap where the face asks for them to be
// used, else its horizontal header's. Characters that a fallback face prints do not change it:
// a line keeps the pitch of the face its run names.
double LinePitch(const Typeface& face);

// The advance of each character of the text as it prints, in ems: each stretch of one face and
// one script shaped as a whole, a glyph cluster's advance standing on its first character (the
// others 0). A character that the named face lacks is taken kFallbackMargin wider.
std::vector<double> Advances(std::u32string_view text, const Typeface& face);

// Other machines fall back to other faces for what the named face lacks, and those differ in
// width from the ones here (an emoji or a letter of another script is up to a fifth wider in one
// common face than in the next): such characters are measured this much wider than here.
inline constexpr double kFallbackMargin = 0.2;

} // namespace qx3::docx
