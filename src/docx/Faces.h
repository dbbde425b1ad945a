#pragma once
// The faces that print a document's text, found as the desktop's font system finds them: the
// face fontconfig matches to the family a run names, and for each character cluster that face
// lacks, the face fontconfig falls back to. Widths come from shaping the text with HarfBuzz, one
// run per face and script; line metrics from the face's own tables through FreeType. Lengths
// are in ems of the text's size.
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

// The named face's line: its ascent and descent, which its own letters keep within (the
// highest accented capital, the lowest descender).
Reach FaceReach(const Typeface& face);

// The part of the named face's pitch that its letters stand in: the ascent and descent its
// pitch is made of, which its unaccented letters keep within; the rest of the pitch is the gap
// it leaves between the lines of them.
Reach LetterReach(const Typeface& face);

// A text as it prints: each stretch of one face and one script shaped as a whole.
struct Shaped {
    // Each character's advance in ems. A character cluster (a letter and its marks, as ICU's
    // character boundaries give them) takes its width on its first character, the others 0,
    // measured in the face that prints it here: the named face where it has the cluster, else
    // one of the fonts the setup script installs where one has it, so that a document prints
    // alike wherever the setup ran, whatever else is installed; else the first other font that
    // has it. Where the named face is not the setup script's own (Windows' Tahoma), never
    // narrower than the setup script's face would print it. A cluster the named face lacks is
    // taken kFallbackMargin wider than that; one that no face here has is as wide as the named
    // face's missing-glyph box, which prints it.
    std::vector<double> advances;
    // The same without the margin: as wide as the faces here and the setup script's print it.
    std::vector<double> printed;
    // Each character's reach, a cluster's (its marks' included, where they stand) on its first
    // character, the furthest of the two faces; a cluster no face has reaches as far as that
    // box. Empty where no character reaches past the named face's letters (LetterReach).
    std::vector<Reach> reach;
};
Shaped Shape(std::u32string_view text, const Typeface& face);

// The slot of a run's fonts that word processors take a script's letters from: the complex
// scripts' (Thai, Lao, Khmer, Burmese, the Indian scripts, Hebrew, Arabic ...), the east Asian
// one (Chinese, Japanese, Korean), or the others' (Latin and the rest).
enum class FontSlot { Other, ComplexScript, EastAsian };
// The slot the character's script takes (the others' for what all scripts share: spaces,
// digits, signs).
FontSlot SlotOf(char32_t c);

// A stretch of text that prints here in a face other than the one its run names: whole
// character clusters the named face lacks, all printed by one fallback face (characters that
// need no glyph between two of them, a zero-width space between words, taken in), with that
// face's family and the slot its script takes. Text the named face has, and clusters that no
// face here has, are in none.
struct FallbackStretch {
    size_t begin = 0;
    size_t end = 0;
    std::string family;
    FontSlot slot = FontSlot::Other;
};
std::vector<FallbackStretch> FallbackStretches(std::u32string_view text, const Typeface& face);

// The scripts of the character clusters in the text that no face here has, each once in the
// order met: such text prints as nothing or as missing-glyph boxes. Named as the user knows
// them: "Chinese", "Japanese" (kana, and the Chinese characters of a text that holds kana),
// "Korean"; others by Unicode's name ("Ethiopic", "Egyptian Hieroglyphs"), "Common" for signs
// that all scripts share and "Unknown" for private-use and unassigned characters.
std::vector<std::string> ScriptsNoFacePrints(std::u32string_view text, const Typeface& face = {});

// Other machines fall back to other faces for what the named face lacks, and those can be wider
// than both the one here and the setup script's (Thai in the face LibreOffice takes where the
// common Thai fonts are installed is 11% wider than in the setup's): such clusters are measured
// this much wider. No more: every line measured wider than it prints leaves room unused, and a
// line as typed that fills more than 1 / (1 + margin) of its line is taken as two.
inline constexpr double kFallbackMargin = 0.125;

} // namespace qx3::docx
