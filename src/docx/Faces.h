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

// How far ink reaches above and below the baseline, in ems (below as a positive length).
struct Reach {
    double above = 0;
    double below = 0;
};

// Outlines overshoot the lines they stand on a little (a round letter by a percent or two of an
// em): ink within this much of a face's line counts as within it.
inline constexpr double kOvershoot = 0.02;

// The named face's own line: its ascent and descent, which its own letters keep within (the
// highest accented capital, the lowest descender).
Reach FaceReach(const Typeface& face);

// A text as it prints: each stretch of one face and one script shaped as a whole.
struct Shaped {
    // Each character's advance in ems, a glyph cluster's standing on its first character (the
    // others 0). A character that the named face lacks is taken kFallbackMargin wider, and at
    // least as wide as the named face's missing-glyph box, which prints it where no face has it.
    std::vector<double> advances;
    // Each character's reach, a cluster's (its marks' included, where they stand) on its first
    // character; a character the named face lacks reaches at least as far as that box. Empty
    // where no character reaches past the named face's own line (FaceReach).
    std::vector<Reach> reach;
};
Shaped Shape(std::u32string_view text, const Typeface& face);

// Other machines fall back to other faces for what the named face lacks, and those differ in
// width from the ones here (an emoji or a letter of another script is up to a fifth wider in one
// common face than in the next): such characters are measured this much wider than here.
inline constexpr double kFallbackMargin = 0.2;

} // namespace qx3::docx
