// Typing text of a script the run's face lacks: each stretch that prints in a fallback face is a
// run that names that face in the slot word processors take the script's letters from, so that
// a printing machine that has the face prints what was measured; everything else keeps the
// run's own face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application.h"
#include "Document.h"
#include "DocxFixture.h"
#include "DocxReader.h"
#include "Selection.h"
#include "TempDir.h"
#include "TestFonts.h"

using namespace qx3::docx;
using namespace qx3::test;

namespace {

bool HoldsNonAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

TEST(FallbackFaceTest, RunsOfAScriptTheFaceLacksNameTheFaceTheyPrintIn) {
    QX3_REQUIRE_SCRIPT_FACES();
    const std::string zwsp = "\xE2\x80\x8B"; // between words: no glyph, taken into the run
    const struct {
        const char* name;
        const char* word;
        const char* family; // where the setup fonts print it; "" where none is named
    } cases[] = {
        {"Thai",
         "\xE0\xB8\xA5\xE0\xB8\xB9\xE0\xB8\x81\xE0\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8"
         "\xA1",
         "Noto Sans Thai"},
        {"Lao",
         "\xE0\xBA\xA5\xE0\xBA\xB9\xE0\xBA\x81\xE0\xBA\x84\xE0\xBA\xA7\xE0\xBA\xB2\xE0\xBA"
         "\xA1",
         "DejaVu Sans"},
        {"Khmer",
         "\xE1\x9E\x80\xE1\x9E\xBC\xE1\x9E\x93\xE1\x9E\x80\xE1\x9F\x92\xE1\x9E\x8F\xE1"
         "\x9E\xB8",
         "Noto Sans Khmer"},
        {"Burmese",
         "\xE1\x80\xA1\xE1\x80\x99\xE1\x80\xBE\xE1\x80\xAF\xE1\x80\x9E\xE1\x80\x8A\xE1"
         "\x80\xBA",
         "Noto Sans Myanmar"},
        {"Devanagari",
         "\xE0\xA4\xAE\xE0\xA5\x81\xE0\xA4\xB5\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\x95"
         "\xE0\xA4\xBF\xE0\xA4\xB2",
         "Noto Sans Devanagari"},
        {"Hebrew",
         "\xD7\x94\xD6\xB7\xD7\x9C\xD6\xB8\xD6\xBC\xD7\xA7\xD7\x95\xD6\xB9\xD7\x97\xD6"
         "\xB7",
         "DejaVu Sans"},
        {"Arabic, which the template face has",
         "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"
         "\xD8\xA9",
         ""},
        {"Vietnamese, Latin letters in the run's own slots", "\xC3\x94ng \xC6\xA0n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteDocx(dir.file("doc.docx"),
                  "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Tahoma\" w:hAnsi=\"Tahoma\" "
                  "w:cs=\"Tahoma\"/></w:rPr><w:t>{a}</w:t></w:r></w:p>");
        {
            Application app;
            Document& doc = app.Open(dir.file("doc.docx"));
            Selection& sel = app.GetSelection();
            ASSERT_TRUE(sel.Find("{a}"));
            sel.TypeText("12. " + std::string(c.word) + zwsp + c.word + " " + c.word);
            sel.TypeText(" end"); // after a run that names a face
            doc.Save();
        }
        const std::vector<RunContent> runs =
            ReadContent(dir.file("doc.docx")).sheets.at(0).blocks.at(0).paragraph.runs;
        int named = 0;
        std::string text;
        for (const RunContent& run : runs) {
            SCOPED_TRACE("\"" + run.text + "\"");
            text += run.text;
            EXPECT_EQ(run.font, "Tahoma");
            if (*c.family != '\0' && HoldsNonAscii(run.text)) {
                ++named;
                EXPECT_EQ(run.complexFont, c.family);
                EXPECT_EQ(run.hint, "cs");
                EXPECT_TRUE(run.complexScript);
            } else {
                EXPECT_EQ(run.complexFont, "Tahoma");
                EXPECT_EQ(run.hint, "");
                EXPECT_FALSE(run.complexScript);
            }
        }
        EXPECT_EQ(named, *c.family != '\0' ? 2 : 0);
        EXPECT_EQ(text, "12. " + std::string(c.word) + zwsp + c.word + " " + c.word + " end");
    }
}
