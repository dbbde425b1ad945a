// A machine where the setup's faces lack a script but one of them has a stray letter of it (a
// face of another script that borrows it), and another installed face has the script: the
// letter is named in the face that has its script, as the rest of such text is, not in the
// borrowing face.
//
// The setup's Khmer faces are left out by the test's own font configuration; Noto Looped Thai,
// a face of the setup's, has two Khmer signs; the face that has the script is a copy of a Khmer
// face of the setup's under a family name of its own. A process reads its fonts once: this
// program holds this one test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "Document.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "ExtraFonts.h"
#include "Selection.h"
#include "TempDir.h"
#include "TestFonts.h"

using namespace qx3::docx;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

const char* const kKhmerFamily = "Test Serif Khmer"; // as long as the copied face's own
// A sign of Khmer that Noto Looped Thai has too, typed on its own.
const std::string kSign = "\xE1\x9F\x89";

} // namespace

TEST(StrayFaceTest, AStrayLetterOfAScriptIsNamedInTheFaceThatHasTheScript) {
    const fs::path dir(QX3_SCRIPT_FONTS_DIR);
    const fs::path serif = dir / "NotoSerifKhmer-Regular.ttf";
    if (!fs::exists(serif) || !fs::exists(dir / "NotoLoopedThai-Regular.ttf"))
        GTEST_SKIP() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";
    TempDir fonts;
    UseExtraFace(fonts, serif, "Noto Serif Khmer", kKhmerFamily, QX3_SCRIPT_FONTS_CONF,
                 "<selectfont><rejectfont><glob>" + dir.string() +
                     "/Noto*Khmer*</glob></rejectfont></selectfont>");
    QX3_REQUIRE_SCRIPT_FACES();

    TempDir docs;
    WriteDocx(docs.file("doc.docx"), "<w:p><w:r><w:t>{a}</w:t></w:r></w:p>");
    {
        Application app;
        Document& doc = app.Open(docs.file("doc.docx"));
        ASSERT_TRUE(app.GetSelection().Find("{a}"));
        app.GetSelection().TypeText(kSign);
        doc.Save();
    }
    const std::vector<RunContent> runs =
        ReadContent(docs.file("doc.docx")).sheets.at(0).blocks.at(0).paragraph.runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, kSign);
    EXPECT_EQ(runs[0].complexFont, kKhmerFamily);
}
