/*
 * Finds the direction of text with ICU's character classes and bidirectional algorithm, and writes
 * a paragraph's direction into its WordprocessingML. FirstStrongDirection and HoldsRightToLeft
 * scan code points directly. BidiLevels hands a UTF-16 copy of the text to ubidi and maps the
 * resolved levels back onto code points. SetParagraphDirection reads the paragraph's characters
 * and uses BidiLevels to split its typed characters into right-to-left and left-to-right
 * stretches, then marks the runs of each stretch.
 */
#include "Direction.h"

#include <memory>
#include <string>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include "Ooxml.h"
#include "Paragraph.h"

namespace qx3::docx {

namespace {

bool IsRightToLeftClass(UCharDirection d) {
    return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

} // namespace

TextDirection FirstStrongDirection(std::u32string_view text) {
    int isolates = 0; // what an isolate encloses does not decide
    for (const char32_t c : text) {
        const UCharDirection d = u_charDirection(static_cast<UChar32>(c));
        if (d == U_LEFT_TO_RIGHT_ISOLATE || d == U_RIGHT_TO_LEFT_ISOLATE ||
            d == U_FIRST_STRONG_ISOLATE) {
            ++isolates;
        } else if (d == U_POP_DIRECTIONAL_ISOLATE) {
            // A pop with no open isolate is ignored rather than driving the count below zero, so
            // later strong characters still decide.
            isolates = isolates > 0 ? isolates - 1 : 0;
        } else if (isolates == 0 && d == U_LEFT_TO_RIGHT) {
            return TextDirection::LeftToRight;
        } else if (isolates == 0 && IsRightToLeftClass(d)) {
            return TextDirection::RightToLeft;
        }
    }
    return TextDirection::Neutral;
}

bool HoldsRightToLeft(std::u32string_view text) {
    for (const char32_t c : text)
        // Nothing before the Hebrew block is written right to left.
        if (c >= 0x590 && IsRightToLeftClass(u_charDirection(static_cast<UChar32>(c))))
            return true;
    return false;
}

std::vector<unsigned char> BidiLevels(std::u32string_view text, bool rightToLeft) {
    const unsigned char base = rightToLeft ? 1 : 0;
    // Every character starts at the base level, which is what the caller gets back if ICU cannot
    // be opened or fails.
    std::vector<unsigned char> levels(text.size(), base);
    if (text.empty())
        return levels;
    std::u16string units;
    // at[i] is the index of the first UTF-16 unit of character i; it reads each level back once
    // surrogate pairs have shifted the positions.
    std::vector<int32_t> at(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        at[i] = static_cast<int32_t>(units.size());
        // A manual line break ends a line, not the paragraph whose direction it keeps.
        const char32_t c = text[i] == U'\v' ? U'\u2028' : text[i];
        // A code point above the BMP becomes a surrogate pair: U+1F600 gives 0xD7C0 + 0x7D =
        // 0xD83D and 0xDC00 | 0x200 = 0xDE00.
        if (c > 0xFFFF) {
            units.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    // Declared after units, so it is closed before the UTF-16 text it was given is freed.
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    if (!bidi)
        return levels;
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()),
                  static_cast<int32_t>(units.size()), base, nullptr, &status);
    const UBiDiLevel* resolved = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
    if (resolved == nullptr || U_FAILURE(status))
        return levels;
    for (size_t i = 0; i < text.size(); ++i)
        levels[i] = resolved[at[i]];
    return levels;
}

bool IsRightToLeftParagraph(pugi::xml_node p) {
    const pugi::xml_node bidi = p.child("w:pPr").child("w:bidi");
    return bidi && ooxml::OnOff(bidi);
}

// Sets or clears the paragraph's w:bidi and makes the w:rtl marks of its typed runs agree with it.
void SetParagraphDirection(pugi::xml_node p, bool rightToLeft) {
    pugi::xml_node pPr = p.child("w:pPr");
    if (!rightToLeft) {
        // Left to right as the paragraph was before anything marked it: its typed runs too.
        pPr.remove_child("w:bidi");
        const ParagraphText pt = ReadParagraph(p);
        // A run's w:rtl is removed once, at the run's first character, and only when that
        // character is typed.
        for (size_t k = 0; k < pt.chars.size(); ++k)
            if (pt.typed[k] && (k == 0 || pt.pieces[k].run != pt.pieces[k - 1].run))
                pt.pieces[k].run.child("w:rPr").remove_child("w:rtl");
        return;
    }
    if (!pPr)
        pPr = p.prepend_child("w:pPr");
    // A w:bidi with no w:val is on.
    ooxml::ChildInOrder(pPr, "w:bidi", ooxml::kParagraphPropertyOrder).remove_attribute("w:val");
    // The runs typed here, each marked right to left where its characters read so; a stretch
    // of Latin or digits among right-to-left words is a run of its own, unmarked.
    const ParagraphText pt = ReadParagraph(p);
    // With a right-to-left base, Hebrew gets level 1 and Latin letters or digits among it get
    // level 2, so the parity alone tells how each character reads.
    const std::vector<unsigned char> levels = BidiLevels(pt.chars, true);
    struct Stretch {
        size_t begin;
        size_t end;
        bool rtl;
    };
    std::vector<Stretch> stretches;
    for (size_t k = 0; k < pt.chars.size(); ++k) {
        if (!pt.typed[k])
            continue;
        const bool rtl = (levels[k] & 1) != 0;
        // A stretch grows only over adjacent typed characters that read the same way; an untyped
        // character between them starts a new stretch.
        if (!stretches.empty() && stretches.back().end == k && stretches.back().rtl == rtl)
            ++stretches.back().end;
        else
            stretches.push_back({k, k + 1, rtl});
    }
    for (const Stretch& s : stretches) {
        for (pugi::xml_node run : IsolateRuns(p, s.begin, s.end)) {
            pugi::xml_node rPr = run.child("w:rPr");
            if (!s.rtl)
                rPr.remove_child("w:rtl");
            else
                ooxml::ChildInOrder(rPr ? rPr : run.prepend_child("w:rPr"), "w:rtl",
                                    ooxml::kRunPropertyOrder)
                    .remove_attribute("w:val");
        }
    }
}

} // namespace qx3::docx
