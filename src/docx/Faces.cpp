#include "Faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace qx3::docx {

namespace {

// Where the font system finds no face at all, text is taken as wide as an em a character and a
// line as tall as the widest common faces set one, so that nothing is measured short.
constexpr double kNoFaceAdvance = 1.0;
constexpr double kNoFacePitch = 1.25;

// FreeType's flag in the OS/2 table that asks for the typographic metrics to be used.
constexpr FT_UShort kUseTypoMetrics = 1 << 7;

struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    double upem = 1000;
    double pitch = kNoFacePitch;
    Reach line;                         // the face's ascent and descent
    double boxAdvance = kNoFaceAdvance; // its missing-glyph box's advance and reach
    Reach box;

    ~Face() {
        if (hb != nullptr)
            hb_font_destroy(hb);
        if (ft != nullptr)
            FT_Done_Face(ft);
    }
    bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

double PitchOf(FT_Face ft, double upem) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    double units = 0;
    if (os2 != nullptr && os2->version != 0xFFFF && (os2->fsSelection & kUseTypoMetrics) != 0)
        units = os2->sTypoAscender - os2->sTypoDescender + os2->sTypoLineGap;
    else if (hhea != nullptr && hhea->Ascender - hhea->Descender > 0)
        units = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
    else if (os2 != nullptr && os2->version != 0xFFFF)
        units = os2->usWinAscent + os2->usWinDescent;
    else
        units = ft->ascender - ft->descender + ft->height;
    return units > 0 ? units / upem : kNoFacePitch;
}

// The face's ascent and descent as its horizontal header gives them (the line a word processor
// sets it on single spaced), else its Windows metrics.
Reach LineOf(FT_Face ft, double upem) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    if (hhea != nullptr && hhea->Ascender - hhea->Descender > 0)
        return {hhea->Ascender / upem, -hhea->Descender / upem};
    if (os2 != nullptr && os2->version != 0xFFFF)
        return {os2->usWinAscent / upem, os2->usWinDescent / upem};
    return {ft->ascender / upem, -ft->descender / upem};
}

// How far a glyph's ink reaches, shifted up by `up` font units.
Reach GlyphReach(hb_font_t* font, hb_codepoint_t glyph, double up, double upem) {
    hb_glyph_extents_t extents{};
    if (!hb_font_get_glyph_extents(font, glyph, &extents) || extents.height == 0)
        return {};
    return {(up + extents.y_bearing) / upem, -(up + extents.y_bearing + extents.height) / upem};
}

// Every face opened, and which one prints what. One for the process: faces are costly to find
// and open, and a document's text names few.
class FaceSystem {
public:
    static FaceSystem& Get() {
        static FaceSystem system;
        return system;
    }

    std::mutex mutex;

    // The face fontconfig gives for the family; null when it gives none.
    Face* Named(const Typeface& face) {
        const auto key = std::make_pair(face.family, face.bold);
        if (const auto found = m_named.find(key); found != m_named.end())
            return found->second;
        FcPattern* pattern = Pattern(face);
        Face* opened = nullptr;
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(m_config, pattern, &result)) {
            opened = Open(match);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return m_named[key] = opened;
    }

    // The face that prints c where the named face lacks it: the first of fontconfig's fallback
    // list for the family and the language c is written in that has it; null when none has.
    Face* Fallback(const Typeface& face, char32_t c, const char* language) {
        const auto key = std::make_tuple(face.family, face.bold, c);
        if (const auto found = m_fallback.find(key); found != m_fallback.end())
            return found->second;
        Face* opened = nullptr;
        if (const FcFontSet* sorted = Sorted(face, language)) {
            for (int i = 0; i < sorted->nfont && opened == nullptr; ++i) {
                FcCharSet* has = nullptr;
                if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                    FcCharSetHasChar(has, c)) {
                    Face* candidate = Open(sorted->fonts[i]);
                    if (candidate != nullptr && candidate->Has(c))
                        opened = candidate;
                }
            }
        }
        return m_fallback[key] = opened;
    }

    hb_buffer_t* Buffer() { return m_buffer; }

private:
    FaceSystem() {
        m_config = FcInitLoadConfigAndFonts();
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
        m_buffer = hb_buffer_create();
    }
    ~FaceSystem() {
        m_sorted.clear();
        m_faces.clear();
        hb_buffer_destroy(m_buffer);
        if (m_library != nullptr)
            FT_Done_FreeType(m_library);
        if (m_config != nullptr)
            FcConfigDestroy(m_config);
    }

    // What a face is asked for by: its family and weight, and, for a fallback, the language.
    FcPattern* Pattern(const Typeface& face, const char* language = nullptr) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(face.family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        if (language != nullptr) {
            FcLangSet* languages = FcLangSetCreate();
            FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
            FcPatternAddLangSet(pattern, FC_LANG, languages);
            FcLangSetDestroy(languages);
        }
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    // Fontconfig's fallback list for the face and language, best first, sorted once: the first
    // in it that has a character prints it, as it would be were the character asked for.
    const FcFontSet* Sorted(const Typeface& face, const char* language) {
        const auto key = std::make_tuple(face.family, face.bold, std::string(language));
        if (const auto found = m_sorted.find(key); found != m_sorted.end())
            return found->second.get();
        FcPattern* pattern = Pattern(face, language);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(m_config, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        return (m_sorted[key] = FontSetPointer(sorted)).get();
    }

    Face* Open(FcPattern* font) {
        FcChar8* file = nullptr;
        int index = 0;
        if (m_library == nullptr || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            return nullptr;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        const auto key = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
        if (const auto found = m_faces.find(key); found != m_faces.end())
            return found->second.get();
        auto face = std::make_unique<Face>();
        if (FT_New_Face(m_library, key.first.c_str(), index, &face->ft) != 0) {
            face->ft = nullptr;
            return (m_faces[key] = nullptr).get();
        }
        hb_face_t* hbFace = hb_ft_face_create_referenced(face->ft);
        face->upem = hb_face_get_upem(hbFace);
        // Unhinted advances in font units: the face's design, as a layout at any size uses it.
        face->hb = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        face->pitch = PitchOf(face->ft, face->upem);
        face->line = LineOf(face->ft, face->upem);
        face->boxAdvance = hb_font_get_glyph_h_advance(face->hb, 0) / face->upem;
        face->box = GlyphReach(face->hb, 0, 0, face->upem);
        return (m_faces[key] = std::move(face)).get();
    }

    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    hb_buffer_t* m_buffer = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> m_faces;
    std::map<std::pair<std::string, bool>, Face*> m_named;
    std::map<std::tuple<std::string, bool, char32_t>, Face*> m_fallback;
    struct FontSetDeleter {
        void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    };
    using FontSetPointer = std::unique_ptr<FcFontSet, FontSetDeleter>;
    std::map<std::tuple<std::string, bool, std::string>, FontSetPointer> m_sorted;
};

// Combining marks print in the face of the letter they stand on. (Variation selectors and
// joiners do not: the word processor prints them as characters of their own, in whichever
// face has them.)
bool FollowsBase(hb_unicode_funcs_t* unicode, char32_t c) {
    switch (hb_unicode_general_category(unicode, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        return true;
    default:
        return false;
    }
}

// The language a word processor looks for a fallback face in: emoji in fontconfig's emoji
// "language", the complex scripts (right to left, or of many shapes per letter) in the one the
// templates set for them, Arabic, and everything else in theirs, British English.
const char* FallbackLanguage(hb_script_t script, char32_t c) {
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI))
        return "und-zsye";
    switch (script) {
    case HB_SCRIPT_ARABIC:
    case HB_SCRIPT_HEBREW:
    case HB_SCRIPT_SYRIAC:
    case HB_SCRIPT_THAANA:
    case HB_SCRIPT_NKO:
    case HB_SCRIPT_THAI:
    case HB_SCRIPT_LAO:
    case HB_SCRIPT_KHMER:
    case HB_SCRIPT_MYANMAR:
    case HB_SCRIPT_TIBETAN:
    case HB_SCRIPT_DEVANAGARI:
    case HB_SCRIPT_BENGALI:
    case HB_SCRIPT_GURMUKHI:
    case HB_SCRIPT_GUJARATI:
    case HB_SCRIPT_ORIYA:
    case HB_SCRIPT_TAMIL:
    case HB_SCRIPT_TELUGU:
    case HB_SCRIPT_KANNADA:
    case HB_SCRIPT_MALAYALAM:
    case HB_SCRIPT_SINHALA:
        return "ar";
    default:
        return "en-gb";
    }
}

// The faces' features as a word processor shapes plain text: kerning off, as a document
// asks for none.
const hb_feature_t kFeatures[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)}};

} // namespace

std::string PrintingFamily(const Typeface& face) {
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    const Face* named = system.Named(face);
    return named != nullptr && named->ft->family_name != nullptr ? named->ft->family_name : "";
}

Reach FaceReach(const Typeface& face) {
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    const Face* named = system.Named(face);
    return named != nullptr ? named->line : Reach{kNoFacePitch, 0};
}

double LinePitch(const Typeface& face) {
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    const Face* named = system.Named(face);
    return named != nullptr ? named->pitch : kNoFacePitch;
}

Shaped Shape(std::u32string_view text, const Typeface& face) {
    Shaped shaped;
    std::vector<double>& advances = shaped.advances;
    advances.assign(text.size(), 0.0);
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    Face* named = system.Named(face);
    if (named == nullptr) {
        std::fill(advances.begin(), advances.end(), kNoFaceAdvance);
        return shaped;
    }
    std::vector<Reach> reach(text.size());
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

    // The face and script of each character; a character no face has prints as the named
    // face's missing-glyph box.
    std::vector<Face*> faces(text.size(), named);
    std::vector<bool> fallback(text.size(), false);
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        scripts[i] = hb_unicode_script(unicode, c);
        if (i > 0 && FollowsBase(unicode, c) && faces[i - 1]->Has(c)) {
            faces[i] = faces[i - 1];
            fallback[i] = fallback[i - 1];
            continue;
        }
        if (c < 0x20 || named->Has(c))
            continue;
        // Printed by a fallback face, or as the named face's box where none has it (and by
        // some fallback face on another machine): either way measured with the margin.
        fallback[i] = true;
        Face* other = system.Fallback(face, c, FallbackLanguage(scripts[i], c));
        if (other == nullptr)
            continue;
        faces[i] = other;
        // A mark that its letter's face lacks takes the letter, and the marks before it, into
        // the face that has it, where that face has them all: the word processor prints the
        // cluster whole in one face, its marks stacked as that face stacks them.
        if (i > 0 && FollowsBase(unicode, c)) {
            size_t base = i - 1;
            while (base > 0 && FollowsBase(unicode, text[base]))
                --base;
            bool all = true;
            for (size_t k = base; k < i && all; ++k)
                all = other->Has(text[k]);
            for (size_t k = base; all && k < i; ++k)
                faces[k] = other;
        }
    }
    // Characters common to all scripts take the script of the stretch they stand in.
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < text.size(); ++i) {
        if (scripts[i] == HB_SCRIPT_COMMON || scripts[i] == HB_SCRIPT_INHERITED ||
            scripts[i] == HB_SCRIPT_UNKNOWN)
            scripts[i] = last;
        else
            last = scripts[i];
    }
    for (size_t i = text.size(); i-- > 0;)
        if (scripts[i] == HB_SCRIPT_COMMON && i + 1 < text.size())
            scripts[i] = scripts[i + 1];

    hb_buffer_t* buffer = system.Buffer();
    for (size_t from = 0; from < text.size();) {
        size_t to = from + 1;
        while (to < text.size() && faces[to] == faces[from] && scripts[to] == scripts[from])
            ++to;
        hb_buffer_clear_contents(buffer);
        // The whole text as context, so that letters join across the stretch's ends.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                            static_cast<int>(text.size()), static_cast<unsigned>(from),
                            static_cast<int>(to - from));
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES);
        hb_buffer_set_script(buffer,
                             scripts[from] == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : scripts[from]);
        hb_buffer_guess_segment_properties(buffer);
        Face* runFace = faces[from];
        hb_shape(runFace->hb, buffer, kFeatures, std::size(kFeatures));
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            const size_t at = info[g].cluster;
            if (at >= text.size())
                continue;
            advances[at] += position[g].x_advance / runFace->upem;
            const Reach ink =
                GlyphReach(runFace->hb, info[g].codepoint, position[g].y_offset, runFace->upem);
            reach[at].above = std::max(reach[at].above, ink.above);
            reach[at].below = std::max(reach[at].below, ink.below);
        }
        from = to;
    }
    bool tall = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Where the machine that prints has no face for it, the named face's box stands in.
        if (fallback[i] && text[i] >= 0x20 &&
            !u_hasBinaryProperty(static_cast<UChar32>(text[i]),
                                 UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            advances[i] = std::max(advances[i] * (1.0 + kFallbackMargin), named->boxAdvance);
            reach[i].above = std::max(reach[i].above, named->box.above);
            reach[i].below = std::max(reach[i].below, named->box.below);
        }
        tall = tall || reach[i].above > named->line.above + kOvershoot ||
               reach[i].below > named->line.below + kOvershoot;
    }
    if (tall)
        shaped.reach = std::move(reach);
    return shaped;
}

} // namespace qx3::docx
