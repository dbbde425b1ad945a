// A machine with more fonts than the setup script installs: where one of those comes first in
// fontconfig's fallback for a script the setup's faces have, text of that script is still
// measured and named in the setup's face, so that it prints alike wherever the setup ran.
//
// The extra face is a copy of a Khmer face of the setup's under a family name of its own, put
// first for Tahoma by the test's own font configuration. A process reads its fonts once: this
// program holds this one test.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "Application.h"
#include "Document.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "ExtraFonts.h"
#include "Faces.h"
#include "Selection.h"
#include "TempDir.h"
#include "TestFonts.h"
#include "Text.h"

using namespace qx3::docx;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

const char* const kSetupFamily = "Noto Sans Khmer";
const char* const kExtraFamily = "Test Serif Khmer"; // as long as the copied face's own
const std::string kKhmer =
    "\xE1\x9E\x80\xE1\x9E\xBC\xE1\x9E\x93\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x8F"
    "\xE1\x9E\xB8";

// The family of the first font fontconfig falls back to from Tahoma for the character, asked
// for in the language the measure asks for a complex script in.
std::string FirstFallback(char32_t c) {
    // A configuration of its own, read as the measure reads one, and let go again.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Tahoma:lang=ar"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::string family;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && family.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, c) &&
            FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            family = reinterpret_cast<const char*>(name);
    }
    if (sorted != nullptr)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return family;
}

double Width(const std::vector<double>& advances) {
    return std::accumulate(advances.begin(), advances.end(), 0.0);
}

} // namespace

TEST(ExtraFaceTest, KhmerIsMeasuredAndNamedInTheSetupsFaceWhereAnotherComesFirst) {
    const fs::path serif = fs::path(QX3_SCRIPT_FONTS_DIR) / "NotoSerifKhmer-Regular.ttf";
    if (!fs::exists(serif))
        GTEST_SKIP() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";
    TempDir fonts;
    UseExtraFace(fonts, serif, "Noto Serif Khmer", kExtraFamily, QX3_SCRIPT_FONTS_CONF,
                 std::string("<alias binding=\"strong\"><family>Tahoma</family><accept><family>") +
                     kExtraFamily + "</family></accept></alias>");
    QX3_REQUIRE_SCRIPT_FACES();
    ASSERT_EQ(FirstFallback(U'\u1780'), kExtraFamily);
    // Measured in the setup's face, as it sets the text where the run names it: not in the
    // extra face, nor the wider of the two.
    const std::u32string khmer = DecodeUtf8(kKhmer);
    EXPECT_DOUBLE_EQ(Width(Shape(khmer, {}).printed), Width(Shape(khmer, {kSetupFamily}).printed));
    EXPECT_NE(Width(Shape(khmer, {kExtraFamily}).printed), Width(Shape(khmer, {}).printed));

    // Typed, the Khmer run names the setup's face.
    TempDir dir;
    WriteDocx(dir.file("doc.docx"), "<w:p><w:r><w:t>{a}</w:t></w:r></w:p>");
    {
        Application app;
        Document& doc = app.Open(dir.file("doc.docx"));
        ASSERT_TRUE(app.GetSelection().Find("{a}"));
        app.GetSelection().TypeText("Name: " + kKhmer);
        doc.Save();
    }
    const std::vector<RunContent> runs =
        ReadContent(dir.file("doc.docx")).sheets.at(0).blocks.at(0).paragraph.runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, kKhmer);
    EXPECT_EQ(runs[1].complexFont, kSetupFamily);
}
