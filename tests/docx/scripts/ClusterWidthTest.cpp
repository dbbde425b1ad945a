// Letters of scripts the template face lacks measured a cluster at a time, in the faces that
// print them with the setup fonts: each cluster as wide as LibreOffice printed it, taken the
// margin wider; its marks, subscripts and stacked vowels add nothing of their own; and a cluster
// no face has as the template face's missing-glyph box, once.
#include <gtest/gtest.h>

#include <string>

#include "Faces.h"
#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3::docx;

namespace {

// The width of one cluster, ten of them measured on a line at 9 pt, in twips.
double ClusterWidth(const char* cluster) {
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += cluster;
    // TextWidth adds the room a word processor's layout grid may need, once a line.
    return (TextWidth(DecodeUtf8(ten), 18) - 3) / 10.0;
}

} // namespace

TEST(ClusterWidthTest, AClusterIsAsWideAsItPrintsTakenTheMarginWider) {
    QX3_REQUIRE_SCRIPT_FACES();
    // Each cluster's width at 9 pt as LibreOffice printed ten of them with the setup fonts (the
    // advances in its PDF), and a cluster of the same width without its marks or subscripts.
    const struct {
        const char* name;
        const char* cluster;
        double printed;    // twips
        const char* plain; // the same width, or null
    } cases[] = {
        {"Thai consonant", "\xE0\xB8\x81", 108.0, nullptr},
        {"Thai consonant, vowel and tone mark stacked", "\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88",
         108.0, "\xE0\xB8\x81"},
        {"Thai syllable of two consonants and stacked marks",
         "\xE0\xB8\x8A\xE0\xB8\xB7\xE0\xB9\x88\xE0\xB8\xAD", 201.8, nullptr},
        {"Lao consonant, vowel and tone mark stacked", "\xE0\xBA\x81\xE0\xBA\xB5\xE0\xBB\x88",
         120.7, "\xE0\xBA\x81"},
        {"Khmer conjunct, a subscript under its consonant", "\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x8F",
         114.4, "\xE1\x9E\x80"},
        {"Khmer conjunct of three with a vowel",
         "\xE1\x9E\x9F\xE1\x9F\x92\xE1\x9E\x8F\xE1\x9F\x92\xE1\x9E\x9A\xE1\x9E\xB8", 218.8,
         nullptr},
        {"Burmese consonant with medials and a vowel",
         "\xE1\x80\x80\xE1\x80\xBC\xE1\x80\xBD\xE1\x80\xB1", 354.8, nullptr},
        {"Burmese consonants stacked", "\xE1\x80\x99\xE1\x80\xB9\xE1\x80\x99", 121.6, nullptr},
        {"Devanagari conjunct", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", 128.2, nullptr},
        {"Devanagari consonant and the vowel printed before it", "\xE0\xA4\x95\xE0\xA4\xBF", 183.7,
         nullptr},
        {"Hebrew letter with its points", "\xD7\xA9\xD6\xB4\xD7\x81", 127.4, "\xD7\xA9"},
        {"Vietnamese capital with two marks", "\xE1\xBB\x90", 140.6, nullptr},
        {"the same capital as a letter and two marks", "O\xCC\x82\xCC\x81", 140.7, "\xE1\xBB\x90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double measured = ClusterWidth(c.cluster);
        EXPECT_NEAR(measured / (1 + kFallbackMargin), c.printed, c.printed * 0.015) << measured;
        if (c.plain != nullptr) {
            EXPECT_DOUBLE_EQ(measured, ClusterWidth(c.plain));
        }
    }
    // What the template face has keeps its own width, with no margin.
    EXPECT_DOUBLE_EQ(ClusterWidth("a"), 94.5);
}

TEST(ClusterWidthTest, AClusterNoFaceHasIsTheMissingGlyphBoxOnce) {
    QX3_REQUIRE_SCRIPT_FACES();
    // LibreOffice printed each as Tahoma's box, an em wide, its marks on it.
    const char* const clusters[] = {
        "\xCD\xB8",                 // a code point not yet assigned
        "\xCD\xB8\xCC\x81\xCC\x81", // the same with two marks
        "\xEE\x80\x80",             // a private use character
    };
    for (const char* c : clusters) {
        SCOPED_TRACE(c);
        EXPECT_DOUBLE_EQ(ClusterWidth(c), 180.0);
    }
}
