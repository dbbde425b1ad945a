#include "Faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "Boundaries.h"

namespace qx3::docx {

namespace {

// Where the font system finds no face at all, text is taken as wide as an em a character and a
// line as tall as the widest common faces set one, so that nothing is measured short.
constexpr double kNoFaceAdvance = 1.0;
constexpr double kNoFacePitch = 1.25;

// FreeType's flag in the OS/2 table that asks for the typographic metrics to be used.
constexpr FT_UShort kUseTypoMetrics = 1 << 7;

// The folders of the fonts the setup script installs, separated by ':' (from the build).
constexpr std::string_view kSetupFontDirs = QX3_SETUP_FONT_DIRS;

// True when the font file is one of those the setup script installs.
bool IsSetupFont(std::string_view file) {
    for (size_t from = 0; from < kSetupFontDirs.size();) {
        size_t to = kSetupFontDirs.find(':', from);
        if (to == std::string_view::npos)
            to = kSetupFontDirs.size();
        const std::string_view dir = kSetupFontDirs.substr(from, to - from);
        if (!dir.empty() && file.size() > dir.size() && file.starts_with(dir) &&
            file[dir.size()] == '/')
            return true;
        from = to + 1;
    }
    return false;
}

// A letter of the script the cluster is written in, as ICU gives one for each script; none for
// what all scripts share. A face that has the cluster but not that letter has a few of the
// script's characters, not the script: a face of another script that borrows them.
std::optional<char32_t> ScriptLetter(std::u32string_view chars) {
    for (const char32_t c : chars) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
            script == USCRIPT_UNKNOWN)
            continue;
        UChar sample[8];
        const int32_t length = uscript_getSampleString(script, sample, 8, &status);
        if (U_FAILURE(status) || length <= 0)
            return std::nullopt;
        int32_t at = 0;
        UChar32 letter = 0;
        U16_NEXT(sample, at, length, letter);
        return static_cast<char32_t>(letter);
    }
    return std::nullopt;
}

struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    double upem = 1000;
    double pitch = kNoFacePitch;
    Reach line;                         // the face's ascent and descent
    Reach letters;                      // the ascent and descent its pitch is made of
    double boxAdvance = kNoFaceAdvance; // its missing-glyph box's advance and reach
    Reach box;
    bool setup = false; // one of the fonts the setup script installs

    ~Face() {
        if (hb != nullptr)
            hb_font_destroy(hb);
        if (ft != nullptr)
            FT_Done_Face(ft);
    }
    bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
    bool HasAll(std::u32string_view chars) const {
        return std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return Has(c); });
    }
    std::string_view Family() const {
        return ft->family_name != nullptr ? ft->family_name : std::string_view();
    }
};

const TT_OS2* Os2(FT_Face ft) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    return os2 != nullptr && os2->version != 0xFFFF ? os2 : nullptr;
}

const TT_HoriHeader* Hhea(FT_Face ft) {
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    return hhea != nullptr && hhea->Ascender - hhea->Descender > 0 ? hhea : nullptr;
}

// The ascent and descent that make the face's pitch, in font units, and its line gap: its
// typographic ones where it asks for them to be used, else its horizontal header's, else its
// Windows metrics.
struct PitchParts {
    double ascent = 0;
    double descent = 0;
    double gap = 0;
};
PitchParts PitchPartsOf(FT_Face ft) {
    const TT_OS2* os2 = Os2(ft);
    if (os2 != nullptr && (os2->fsSelection & kUseTypoMetrics) != 0)
        return {static_cast<double>(os2->sTypoAscender), -static_cast<double>(os2->sTypoDescender),
                static_cast<double>(os2->sTypoLineGap)};
    if (const TT_HoriHeader* hhea = Hhea(ft))
        return {static_cast<double>(hhea->Ascender), -static_cast<double>(hhea->Descender),
                static_cast<double>(hhea->Line_Gap)};
    if (os2 != nullptr)
        return {static_cast<double>(os2->usWinAscent), static_cast<double>(os2->usWinDescent), 0};
    return {static_cast<double>(ft->ascender), -static_cast<double>(ft->descender),
            static_cast<double>(ft->height - ft->ascender + ft->descender)};
}

// The face's ascent and descent as its horizontal header gives them (the line a word processor
// sets it on single spaced), else its Windows metrics.
Reach LineOf(FT_Face ft, double upem) {
    if (const TT_HoriHeader* hhea = Hhea(ft))
        return {hhea->Ascender / upem, -hhea->Descender / upem};
    if (const TT_OS2* os2 = Os2(ft))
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

// The faces that print a cluster: where this machine prints it, and where a machine with only
// the fonts the setup script installs would (null where none has it).
struct Printers {
    Face* here = nullptr;
    Face* setup = nullptr;
};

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

    // The faces that print the characters of one cluster: the named face where it has them
    // all; else the first of fontconfig's fallback list for the family and the language the
    // cluster is written in that has them all among the fonts the setup script installs, so that
    // a document prints alike wherever the setup ran, whatever else is installed; else the
    // first such of the machine's other fonts. The cluster is printed whole in one face. And,
    // where the named face is not the setup script's, the first such of its fonts.
    Printers Printing(const Typeface& face, Face* named, std::u32string_view chars,
                      const char* language) {
        // Most text is the named face's own, and the setup script's face is the named one.
        if (named->setup && named->HasAll(chars))
            return {named, named};
        auto key =
            std::make_tuple(face.family, face.bold, std::string(language), std::u32string(chars));
        if (const auto found = m_printers.find(key); found != m_printers.end())
            return found->second;
        Printers printers;
        if (named->HasAll(chars))
            printers.here = named;
        Face* other = nullptr; // the first of the other fonts that has them
        const std::optional<char32_t> letter = ScriptLetter(chars);
        if (const FcFontSet* sorted = Sorted(face, language)) {
            for (int i = 0; i < sorted->nfont && printers.setup == nullptr; ++i) {
                FcCharSet* has = nullptr;
                if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                    !std::all_of(chars.begin(), chars.end(),
                                 [&](char32_t c) { return FcCharSetHasChar(has, c) != 0; }))
                    continue;
                FcChar8* file = nullptr;
                // A setup's face serves only where it has the script, not a stray letter of it.
                const bool setup =
                    FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                    IsSetupFont(reinterpret_cast<const char*>(file)) &&
                    (!letter || FcCharSetHasChar(has, *letter) != 0);
                if (!setup && (printers.here != nullptr || other != nullptr))
                    continue;
                Face* candidate = Open(sorted->fonts[i]);
                if (candidate == nullptr || !candidate->HasAll(chars))
                    continue;
                (setup ? printers.setup : other) = candidate;
            }
        }
        if (printers.here == nullptr)
            printers.here = printers.setup != nullptr ? printers.setup : other;
        return m_printers[std::move(key)] = printers;
    }

    hb_buffer_t* Buffer() { return m_buffer; }

    // Where ICU's character boundaries fall in the text, its end included.
    std::vector<size_t> ClusterStarts(std::u32string_view text) {
        if (!m_characters) {
            UErrorCode status = U_ZERO_ERROR;
            m_characters.reset(
                icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status))
                m_characters.reset();
        }
        if (!m_characters) {
            std::vector<size_t> starts;
            for (size_t i = 0; i <= text.size(); ++i)
                starts.push_back(i);
            return starts;
        }
        std::vector<size_t> starts = Boundaries(*m_characters, text);
        if (starts.empty() || starts.front() != 0)
            starts.insert(starts.begin(), 0);
        if (starts.back() != text.size())
            starts.push_back(text.size());
        return starts;
    }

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

    // Fontconfig's fallback list for the face and language, best first, sorted once and kept
    // whole: the first of the setup script's fonts in it that has a cluster prints it, here and
    // where only they are; for a cluster none of them has, the first of the others that has it,
    // as it would be were it asked for.
    const FcFontSet* Sorted(const Typeface& face, const char* language) {
        const auto key = std::make_tuple(face.family, face.bold, std::string(language));
        if (const auto found = m_sorted.find(key); found != m_sorted.end())
            return found->second.get();
        FcPattern* pattern = Pattern(face, language);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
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
        const PitchParts parts = PitchPartsOf(face->ft);
        const double units = parts.ascent + parts.descent + parts.gap;
        face->pitch = units > 0 ? units / face->upem : kNoFacePitch;
        face->letters = {parts.ascent / face->upem, parts.descent / face->upem};
        face->line = LineOf(face->ft, face->upem);
        face->boxAdvance = hb_font_get_glyph_h_advance(face->hb, 0) / face->upem;
        face->box = GlyphReach(face->hb, 0, 0, face->upem);
        face->setup = IsSetupFont(key.first);
        return (m_faces[key] = std::move(face)).get();
    }

    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    hb_buffer_t* m_buffer = nullptr;
    std::unique_ptr<icu::BreakIterator> m_characters;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> m_faces;
    std::map<std::pair<std::string, bool>, Face*> m_named;
    std::map<std::tuple<std::string, bool, std::string, std::u32string>, Printers> m_printers;
    struct FontSetDeleter {
        void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    };
    using FontSetPointer = std::unique_ptr<FcFontSet, FontSetDeleter>;
    std::map<std::tuple<std::string, bool, std::string>, FontSetPointer> m_sorted;
};

// Characters that need no glyph of a face to print: controls, and those a word processor shows
// as nothing (joiners, variation selectors and the like), which print in whichever face has
// them.
bool NeedsNoGlyph(char32_t c) {
    return c < 0x20 ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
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

// The text shaped with each character in the given face, one run per face and script: each
// character's advance and reach (a glyph's on the character its cluster starts at), and
// whether a glyph cluster starts at it.
struct Run {
    std::vector<double> advances;
    std::vector<Reach> reach;
    std::vector<bool> starts;
};
Run ShapeRuns(hb_buffer_t* buffer, std::u32string_view text, const std::vector<Face*>& faces,
              const std::vector<hb_script_t>& scripts) {
    Run run{std::vector<double>(text.size(), 0.0), std::vector<Reach>(text.size()),
            std::vector<bool>(text.size() + 1, false)};
    run.starts[text.size()] = true;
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
        const Face* face = faces[from];
        hb_shape(face->hb, buffer, kFeatures, std::size(kFeatures));
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            const size_t at = info[g].cluster;
            if (at >= text.size())
                continue;
            run.starts[at] = true;
            run.advances[at] += position[g].x_advance / face->upem;
            const Reach ink =
                GlyphReach(face->hb, info[g].codepoint, position[g].y_offset, face->upem);
            run.reach[at].above = std::max(run.reach[at].above, ink.above);
            run.reach[at].below = std::max(run.reach[at].below, ink.below);
        }
        from = to;
    }
    return run;
}

// What `read` gives of the face that a run naming `face` prints in; `none` where none is found.
template <typename T, typename Read> T OfNamed(const Typeface& face, T none, Read read) {
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    const Face* named = system.Named(face);
    return named != nullptr ? read(*named) : none;
}

} // namespace

std::string PrintingFamily(const Typeface& face) {
    return OfNamed(face, std::string(), [](const Face& f) { return std::string(f.Family()); });
}

Reach FaceReach(const Typeface& face) {
    return OfNamed(face, Reach{kNoFacePitch, 0}, [](const Face& f) { return f.line; });
}

Reach LetterReach(const Typeface& face) {
    return OfNamed(face, Reach{kNoFacePitch, 0}, [](const Face& f) { return f.letters; });
}

double LinePitch(const Typeface& face) {
    return OfNamed(face, kNoFacePitch, [](const Face& f) { return f.pitch; });
}

namespace {

// The faces that print each character of a text in a run naming `face` (its `named` face),
// cluster by cluster, as Printing finds them.
struct ClusterFaces {
    std::vector<hb_script_t> scripts; // each character's own script
    std::vector<size_t> clusters;     // where ICU's character clusters start, the end included
    std::vector<Face*> here;          // the face that prints it here
    std::vector<Face*> setup;         // a setup script's face that prints it otherwise, or null
    std::vector<bool> margin;         // on a cluster's first: taken with the fallback margin
    std::vector<bool> boxed;          // on a cluster's first: no face here has it
    bool twoFaces = false;            // some cluster prints in another face where only the
                                      // setup script's fonts are
};

ClusterFaces FacesOfClusters(FaceSystem& system, const Typeface& face, Face* named,
                             std::u32string_view text) {
    const size_t n = text.size();
    ClusterFaces f;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    f.scripts.assign(n, HB_SCRIPT_COMMON);
    for (size_t i = 0; i < n; ++i)
        f.scripts[i] = hb_unicode_script(unicode, text[i]);
    f.clusters = system.ClusterStarts(text);
    f.here.assign(n, named);
    f.setup.assign(n, nullptr);
    f.margin.assign(n, false);
    f.boxed.assign(n, false);
    std::u32string needed;
    for (size_t k = 0; k + 1 < f.clusters.size(); ++k) {
        const size_t begin = f.clusters[k], end = f.clusters[k + 1];
        needed.clear();
        size_t first = end;
        for (size_t i = begin; i < end; ++i)
            if (!NeedsNoGlyph(text[i])) {
                needed += text[i];
                first = std::min(first, i);
            }
        if (!needed.empty()) {
            const Printers printers = system.Printing(
                face, named, needed, FallbackLanguage(f.scripts[first], text[first]));
            Face* printer = printers.here != nullptr ? printers.here : named;
            Face* other = printers.setup != printers.here ? printers.setup : nullptr;
            f.boxed[begin] = printers.here == nullptr;
            f.margin[begin] = !f.boxed[begin] &&
                              (printer != named || (printers.setup != nullptr &&
                                                    printers.setup->Family() != named->Family()));
            for (size_t i = begin; i < end; ++i) {
                f.here[i] = printer;
                f.setup[i] = other;
            }
            f.twoFaces = f.twoFaces || other != nullptr;
        }
        // What needs no glyph prints in the cluster's face where it has it, else in the first
        // face that has it.
        for (size_t i = begin; i < end; ++i) {
            const char32_t c = text[i];
            if (c < 0x20 || !NeedsNoGlyph(c) || f.here[i]->Has(c))
                continue;
            const Printers printers = system.Printing(face, named, std::u32string(1, c),
                                                      FallbackLanguage(f.scripts[i], c));
            f.here[i] = printers.here != nullptr ? printers.here : named;
            f.setup[i] = nullptr;
        }
    }
    return f;
}

// True when the named face has every character of the text that needs a glyph.
bool NamedHasAll(const Face& named, std::u32string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [&](char32_t c) { return NeedsNoGlyph(c) || named.Has(c); });
}

// The name of a character's script as the user knows it: the east Asian scripts by their
// languages, the Chinese characters a Japanese text holds among its kana as Japanese; the
// others by Unicode's name, what all scripts share (signs, marks on nothing) as "Common".
std::string ScriptName(UScriptCode script, bool amongKana) {
    switch (script) {
    case USCRIPT_HAN:
        return amongKana ? "Japanese" : "Chinese";
    case USCRIPT_BOPOMOFO:
        return "Chinese";
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
        return "Japanese";
    case USCRIPT_HANGUL:
        return "Korean";
    case USCRIPT_INHERITED:
        return "Common";
    default:
        break;
    }
    std::string name = uscript_getName(script);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The slot of a run's fonts that word processors print a script's letters in: the complex
// scripts' (right to left, or of many shapes per letter), the east Asian one, or the others.
FontSlot SlotOf(hb_script_t script) {
    if (hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ||
        std::string_view(FallbackLanguage(script, U'a')) == "ar")
        return FontSlot::ComplexScript;
    switch (script) {
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO:
    case HB_SCRIPT_YI:
        return FontSlot::EastAsian;
    default:
        return FontSlot::Other;
    }
}

} // namespace

FontSlot SlotOf(char32_t c) {
    return SlotOf(hb_unicode_script(hb_unicode_funcs_get_default(), c));
}

std::vector<FallbackStretch> FallbackStretches(std::u32string_view text, const Typeface& face) {
    std::vector<FallbackStretch> stretches;
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    Face* named = system.Named(face);
    // Most text is the named face's own: no clusters to look for.
    if (named == nullptr || NamedHasAll(*named, text))
        return stretches;
    const ClusterFaces f = FacesOfClusters(system, face, named, text);
    // Where the last cluster that needs a glyph ends. A stretch that ends there takes in the
    // characters needing none that follow it (a zero-width space between two words) when the
    // next cluster prints in its face too, so that one run holds both.
    size_t joined = 0;
    for (size_t k = 0; k + 1 < f.clusters.size(); ++k) {
        const size_t begin = f.clusters[k], end = f.clusters[k + 1];
        const bool glyphless = std::all_of(text.begin() + static_cast<long>(begin),
                                           text.begin() + static_cast<long>(end), NeedsNoGlyph);
        if (glyphless)
            continue;
        Face* printer = f.here[begin];
        if (f.boxed[begin] || printer == named) {
            joined = end;
            continue;
        }
        size_t first = begin;
        while (first < end && NeedsNoGlyph(text[first]))
            ++first;
        const FallbackStretch stretch{begin, end, std::string(printer->Family()),
                                      SlotOf(f.scripts[std::min(first, end - 1)])};
        if (!stretches.empty() && stretches.back().end == joined &&
            stretches.back().family == stretch.family && stretches.back().slot == stretch.slot)
            stretches.back().end = end;
        else
            stretches.push_back(stretch);
        joined = end;
    }
    return stretches;
}

std::vector<std::string> ScriptsNoFacePrints(std::u32string_view text, const Typeface& face) {
    std::vector<UScriptCode> scripts;
    {
        FaceSystem& system = FaceSystem::Get();
        const std::lock_guard lock(system.mutex);
        Face* named = system.Named(face);
        if (named == nullptr || NamedHasAll(*named, text))
            return {};
        const ClusterFaces f = FacesOfClusters(system, face, named, text);
        for (size_t k = 0; k + 1 < f.clusters.size(); ++k) {
            const size_t begin = f.clusters[k], end = f.clusters[k + 1];
            if (!f.boxed[begin])
                continue;
            size_t first = begin;
            while (first + 1 < end && NeedsNoGlyph(text[first]))
                ++first;
            UErrorCode status = U_ZERO_ERROR;
            const UScriptCode script =
                uscript_getScript(static_cast<UChar32>(text[first]), &status);
            scripts.push_back(U_SUCCESS(status) ? script : USCRIPT_UNKNOWN);
        }
    }
    const bool amongKana = std::any_of(text.begin(), text.end(), [](char32_t c) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        return script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
    });
    std::vector<std::string> names;
    for (const UScriptCode script : scripts)
        if (std::string name = ScriptName(script, amongKana);
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    return names;
}

Shaped Shape(std::u32string_view text, const Typeface& face) {
    const size_t n = text.size();
    Shaped shaped;
    shaped.advances.assign(n, 0.0);
    FaceSystem& system = FaceSystem::Get();
    const std::lock_guard lock(system.mutex);
    Face* named = system.Named(face);
    if (named == nullptr) {
        std::fill(shaped.advances.begin(), shaped.advances.end(), kNoFaceAdvance);
        shaped.printed = shaped.advances;
        return shaped;
    }
    shaped.printed.assign(n, 0.0);
    // The faces of each cluster, here and where only the setup script's fonts are, on each of
    // its characters; whether it is taken with the margin; and whether no face here has it.
    ClusterFaces f = FacesOfClusters(system, face, named, text);
    std::vector<hb_script_t>& scripts = f.scripts;
    const std::vector<size_t>& clusters = f.clusters;
    const std::vector<Face*>& here = f.here;
    const std::vector<Face*>& setup = f.setup;
    const std::vector<bool>& margin = f.margin;
    const std::vector<bool>& boxed = f.boxed;
    const bool twoFaces = f.twoFaces;
    // Characters common to all scripts take the script of the stretch they stand in.
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < n; ++i) {
        if (scripts[i] == HB_SCRIPT_COMMON || scripts[i] == HB_SCRIPT_INHERITED ||
            scripts[i] == HB_SCRIPT_UNKNOWN)
            scripts[i] = last;
        else
            last = scripts[i];
    }
    for (size_t i = n; i-- > 0;)
        if (scripts[i] == HB_SCRIPT_COMMON && i + 1 < n)
            scripts[i] = scripts[i + 1];

    const Run shapedHere = ShapeRuns(system.Buffer(), text, here, scripts);
    Run elsewhere;
    if (twoFaces) {
        std::vector<Face*> faces(here);
        for (size_t i = 0; i < n; ++i)
            if (setup[i] != nullptr)
                faces[i] = setup[i];
        elsewhere = ShapeRuns(system.Buffer(), text, faces, scripts);
    }

    // Each stretch of whole clusters that neither face shapes across the ends of is as wide as
    // the wider of them makes it, on its first character.
    std::vector<Reach> reach(shapedHere.reach);
    if (twoFaces)
        for (size_t i = 0; i < n; ++i) {
            reach[i].above = std::max(reach[i].above, elsewhere.reach[i].above);
            reach[i].below = std::max(reach[i].below, elsewhere.reach[i].below);
        }
    size_t stretch = 0;
    double width = 0, widthElsewhere = 0;
    bool wider = false;
    for (size_t k = 0; k + 1 < clusters.size(); ++k) {
        const size_t begin = clusters[k], end = clusters[k + 1];
        if (boxed[begin]) {
            // As the named face's box, once, wherever a face here shapes it.
            shaped.advances[begin] = shaped.printed[begin] = named->boxAdvance;
            reach[begin].above = std::max(reach[begin].above, named->box.above);
            reach[begin].below = std::max(reach[begin].below, named->box.below);
            stretch = end;
            continue;
        }
        for (size_t i = begin; i < end; ++i) {
            width += shapedHere.advances[i];
            widthElsewhere += twoFaces ? elsewhere.advances[i] : 0;
        }
        wider = wider || margin[begin];
        const bool closed = end == n || boxed[end] ||
                            (shapedHere.starts[end] && (!twoFaces || elsewhere.starts[end]));
        if (!closed)
            continue;
        shaped.printed[stretch] = std::max(width, widthElsewhere);
        shaped.advances[stretch] = shaped.printed[stretch] * (wider ? 1.0 + kFallbackMargin : 1.0);
        stretch = end;
        width = widthElsewhere = 0;
        wider = false;
    }

    const bool tall = std::any_of(reach.begin(), reach.end(), [&](const Reach& r) {
        return r.above > named->letters.above + kOvershoot ||
               r.below > named->letters.below + kOvershoot;
    });
    if (tall)
        shaped.reach = std::move(reach);
    return shaped;
}

} // namespace qx3::docx
