// Long texts onto their continuation sheets: when they have more characters than their box
// takes or need more lines than it holds, cut into chunks that each fit their sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ExportFixture.h"
#include "ExportWordGenerateOverRuns.h"
#include "ItemsOnSheet.h"
#include "PrintedLines.h"
#include "TestFonts.h"
#include "Text.h"
#include "TextFit.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// The lines `line` followed by the numbers first to last, joined as a claim stores them.
std::string Lines(int first, int last, const std::string& line) {
    // Lines(1, 3, "r") gives "r1\r\nr2\r\nr3". Lines(20, "r") is 9 × 2 + 11 × 3 = 51 letters and
    // 19 breaks of 2 bytes, 89 in all.
    std::string text;
    for (int i = first; i <= last; ++i)
        text += (i > first ? "\r\n" : "") + line + std::to_string(i);
    return text;
}
std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}
std::string Lines(int count, const std::string& line) {
    return Lines(1, count, line);
}

// The sheet without the additional information that Claim1 page 6 writes at its top.
docx::SheetContent Bare(const docx::SheetContent& sheet, const std::string& templateName) {
    // Only Claim1 page 6 has items written three lines down. Taking them out lets ReadTags line
    // the sheet up with its template; other sheets pass through unchanged.
    return templateName == "Claim1 P6" ? WithoutItems(sheet, 3) : sheet;
}

// Where a long text goes: its form and page, the template of the page and of its continuation
// sheets, the tag the text fills, and the setter that puts the text into a claim.
struct LongText {
    std::string form;
    int page;
    std::string pageTemplate;
    std::string contTemplate;
    std::string tag;
    std::int32_t maxLen; // the characters the page's box takes
    std::function<void(clsQX3Form&, const std::string&)> set;
};

// The eight long texts tested, one per box that has continuation sheets.
const LongText kExplanation = {
    "Claim1",
    2,
    "Claim1 P2",
    "Claim1 P2 Late Submission Cont",
    "{explanation}",
    400,
    [](clsQX3Form& c, const std::string& t) { c.LateSubmission()->SetExplanation(t); }};
const LongText kCaseDetails = {
    "Claim1",
    3,
    "Claim1 P3",
    "Claim1 P3 Case Details Cont",
    "{detailsofcase}",
    770,
    [](clsQX3Form& c, const std::string& t) { c.DetailsOfWork()->SetDetailsOfCase(t); }};
const LongText kEnhancement = {
    "Claim1",
    3,
    "Claim1 P3",
    "Claim1 P3 Enhancement Cont",
    "{detailsofenhancement}",
    710,
    [](clsQX3Form& c, const std::string& t) { c.DetailsOfWork()->SetDetailsOfEnhancement(t); }};
const LongText kClaim1Reasons = {
    "Claim1",
    6,
    "Claim1 P6",
    "Claim1 P6 Expert Dibs Standards Cont",
    "{expertsmeetmojstandardreasons}",
    100,
    [](clsQX3Form& c, const std::string& t) { c.SetExpertsMeetMOJStandardReasons(t); }};
const LongText kNatureDetails = {
    "Claim1A",
    3,
    "Claim1A P3",
    "Claim1A P3 NoP Cont",
    "{detailsofcase}",
    570,
    [](clsQX3Form& c, const std::string& t) { c.NatureOfProceedings()->SetDetailsOfCase(t); }};
const LongText kPrivateLawReasons = {
    "Claim1A",
    4,
    "Claim1A P4",
    "Claim1A P4 Reasons For Not Undertaking Work At All Levels Cont",
    "{workatalllevelsreasons}",
    100,
    [](clsQX3Form& c, const std::string& t) {
        c.ActualCostsIncurred()->SetPrivateLawWorkAtAllLevelsReasons(t);
    }};
const LongText kClaim1AReasons = {
    "Claim1A",
    6,
    "Claim1A P6",
    "Claim1A P6 Expert Dibs Standards Cont",
    "{expertsmeetmojstandardreasons}",
    250,
    [](clsQX3Form& c, const std::string& t) { c.SetExpertsMeetMOJStandardReasons(t); }};
const LongText kClaim1ACaseDetails = {
    "Claim1A",
    9,
    "Claim1A P9",
    "Claim1A P9 Case Details Cont",
    "{detailsofcase}",
    770,
    [](clsQX3Form& c, const std::string& t) { c.DetailsOfWork()->SetDetailsOfCase(t); }};

// Exports the long text's page alone and gives what its tag shows on each sheet of the page.
// QX3_KEEP_EXPORT names a folder to keep the document in as `keepAs`, to print it.
Strings Shown(const LongText& where, const std::string& text, const std::string& keepAs = "") {
    // Only the long text's page is exported, so the document holds that page and its continuation
    // sheets alone.
    ExportFixture f(where.form, {where.page});
    where.set(f.claim, text);
    const ExportResult result = f.Export();
    EXPECT_TRUE(result.Complete());
    if (const char* keep = std::getenv("QX3_KEEP_EXPORT"); keep && !keepAs.empty())
        std::filesystem::copy_file(f.Output(), std::filesystem::path(keep) / (keepAs + ".docx"),
                                   std::filesystem::copy_options::overwrite_existing);
    // Any reported problem, a cut box included, fails the calling test.
    for (const ExportProblem& p : result.problems)
        ADD_FAILURE() << p.sheet << ": " << p.what;
    const docx::DocumentContent doc = f.Read();
    EXPECT_TRUE(TagsLeft(doc).empty());
    Strings shown;
    for (size_t i = 0; i < doc.sheets.size(); ++i) {
        // The first sheet is read against the page template and every later one against the
        // continuation template. The result is the page's text first, then one string per
        // continuation sheet.
        const std::string& name = i == 0 ? where.pageTemplate : where.contTemplate;
        shown.push_back(ReadTags(Bare(doc.sheets[i], name), name)[where.tag]);
    }
    return shown;
}

} // namespace

TEST(OverRunsTest, ATextOverflowsOnlyPastItsBoxCountedInCharacters) {
    // Characters are counted, not bytes: 400 'é' fill 800 bytes yet fit a 400-character box, and
    // one character more overflows. A text exactly at the limit, the empty one at 0 included, does
    // not overflow.
    EXPECT_FALSE(TextRequiresOverRun(std::string(400, 'a'), 400));
    EXPECT_TRUE(TextRequiresOverRun(std::string(401, 'a'), 400));
    EXPECT_FALSE(TextRequiresOverRun("", 0));
    std::string accented;
    for (int i = 0; i < 400; ++i)
        accented += "\xC3\xA9"; // 400 characters in 800 bytes
    EXPECT_FALSE(TextRequiresOverRun(accented, 400));
    EXPECT_TRUE(TextRequiresOverRun(accented + "a", 400));
}

TEST(OverRunsTest, ChunksEndWithTheWordThatCarriesTheLinePastTheLength) {
    struct Case {
        const char* name;
        std::string text;
        int chunkLen;
        Strings chunks;
    };
    const std::vector<Case> cases = {
        {"two chunks", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"the last word fills the chunk: no empty sheet after it", "aaa bbb", 7, {"aaa bbb"}},
        {"fits", "aaa bbb", 8, {"aaa bbb"}},
        {"runs of spaces stay inside, the ends are trimmed", "  a   b  ", 100, {"a   b"}},
        {"one word longer than a chunk", "abcdefghij", 5, {"abcdefghij"}},
        {"line breaks stay inside words", "one\r\ntwo three", 100, {"one\r\ntwo three"}},
        {"characters, not bytes",
         "\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9 x",
         5,
         {"\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", "x"}},
        {"spaces alone make no chunk", "a" + std::string(20, ' ') + "b", 5, {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverRunChunks(c.text, c.chunkLen), c.chunks) << c.name;
}

TEST(OverRunsTest, EachSheetTakesTheMostLinesItsBoxHoldsCutWhereALineEnds) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Two lines of 9 pt, 1,200 twips wide: 11 letters "n" a line, or 12 "é".
    const TextBox box{1200, docx::RowHeightForLines(2, 18), 18, {}};
    struct Case {
        const char* name;
        std::string text;
        Strings sheets;
    };
    const std::vector<Case> cases = {
        {"a text that fits stays whole", "one two\r\nthree", {"one two\r\nthree"}},
        {"short lines, two a sheet", "a\r\nb\r\nc\r\nd\r\ne", {"a\r\nb", "c\r\nd", "e"}},
        {"words: cut at the space that ends a line",
         "aaaa bbbb cccc dddd eeee ffff",
         {"aaaa bbbb cccc dddd", "eeee ffff"}},
        {"a paragraph goes on where its sheet ends",
         "aaaa bbbb\r\ncccc dddd eeee\r\nffff",
         {"aaaa bbbb\r\ncccc dddd", "eeee\r\nffff"}},
        {"blank lines are lines: kept, at a cut too",
         "a\r\n\r\nb\r\n\r\n\r\nc",
         {"a\r\n", "b\r\n", "\r\nc"}},
        {"spaces inside a sheet are kept, the text's ends trimmed",
         "  a   b\r\nc\r\nd  \r\n\r\n ",
         {"a   b\r\nc", "d"}},
        {"one word longer than the box is broken where its lines end",
         std::string(45, 'n'),
         {std::string(22, 'n'), std::string(22, 'n'), std::string(1, 'n')}},
        {"a word longer than a line starts on a line of its own",
         "ab " + std::string(30, 'n'),
         {"ab " + std::string(11, 'n'), std::string(19, 'n')}},
        {"cut between characters, not inside one",
         Repeat("\xC3\xA9", 25),
         {Repeat("\xC3\xA9", 24), "\xC3\xA9"}},
        {"spaces and line breaks alone fill no sheet", "  \r\n \r\n", {}},
    };
    // SheetPieces lays a text out in the box and returns one piece per sheet.
    for (const Case& c : cases)
        EXPECT_EQ(SheetPieces(c.text, box), c.sheets) << c.name;
}

TEST(OverRunsTest, ATextOfManyShortLinesWithinItsCharactersGoesToItsContinuationSheet) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Each text is within its box's characters; only its lines are too many for the box.
    const struct {
        const char* name;
        LongText where;
        std::string text;
    } cases[] = {
        {"Claim1 page 6: 20 lines in 89 characters", kClaim1Reasons, Lines(20, "r")},
        {"Claim1A page 6: 30 lines in 229 characters", kClaim1AReasons, Lines(30, "four")},
        {"Claim1 page 2: two words a line", kExplanation, Lines(30, "Two words")},
        {"Claim1 page 3: a word a line", kCaseDetails, Lines(60, "Attended")},
        {"Claim1 page 3: the enhancement", kEnhancement, Lines(60, "Urgency")},
        {"Claim1A page 3", kNatureDetails, Lines(50, "Hearing")},
        {"Claim1A page 4", kPrivateLawReasons, Lines(12, "Level")},
        {"Claim1A page 9", kClaim1ACaseDetails, Lines(60, "Attended")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This guards that each case overflows on lines alone, never by characters: Lines(30,
        // "four") is 45 + 126 letters plus 58 break bytes, 229, within 250.
        ASSERT_FALSE(TextRequiresOverRun(c.text, c.where.maxLen));
        const std::string see = "See Page " + std::to_string(c.where.page) + " (2)";
        // The page shows only its pointer to page N (2), and the single continuation sheet holds
        // the whole text.
        EXPECT_EQ(Shown(c.where, c.text), (Strings{see, AsRead(c.text)}));
    }
    // As many lines as the box shows stay on the page.
    EXPECT_EQ(Shown(kPrivateLawReasons, Lines(4, "Level")), Strings{AsRead(Lines(4, "Level"))});
}

TEST(OverRunsTest, EverySheetOfATextReadsInTheDirectionOfItsFirstLetter) {
    // A sheet's piece starting in the other script does not turn its sheet round.
    const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xA7\xD8\xAC\xD8\xB9\xD8\xA9"; // مراجعة
    const struct {
        const char* name;
        std::string text;
        bool rightToLeft;
    } cases[] = {
        {"Arabic first, then Latin lines", arabic + "\r\n" + Lines(150, "Latin "), true},
        {"Latin first, then Arabic lines", "Latin\r\n" + Lines(150, arabic + " "), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1", {2});
        kExplanation.set(f.claim, c.text);
        ASSERT_TRUE(f.Export().Complete());
        const docx::DocumentContent doc = f.Read();
        ASSERT_GE(doc.sheets.size(), 3u); // two continuation sheets at least
        for (size_t s = 1; s < doc.sheets.size(); ++s) {
            SCOPED_TRACE("sheet " + std::to_string(s + 1));
            // The filled box is told apart as the only paragraph whose text holds a line break;
            // each sheet must have exactly one.
            size_t boxes = 0;
            for (const docx::BlockContent& b : doc.sheets[s].blocks)
                for (const auto& row : b.table.rows)
                    for (const docx::CellContent& cell : row)
                        for (const docx::ParagraphContent& p : cell.paragraphs)
                            if (p.text.find('\n') != std::string::npos) {
                                ++boxes;
                                EXPECT_EQ(p.rightToLeft, c.rightToLeft);
                                if (s > 1) { // its piece starts in the other script
                                    EXPECT_EQ(p.text.rfind(c.rightToLeft ? "Latin" : arabic, 0),
                                              0u);
                                }
                            }
            EXPECT_EQ(boxes, 1u);
        }
    }
}

TEST(OverRunsTest, AContinuationChunkOfManyShortLinesIsSpreadSoThatEachSheetHoldsItsShare) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // A continuation sheet's box holds 60 lines: 150 short lines, well within a chunk's
    // characters, take three sheets on either form.
    const std::string text = Lines(150, "line ");
    // A continuation box holds 60 lines, so the 150 lines split 60, 60 and 30, after the page's
    // pointer.
    const Strings sheets = {AsRead(Lines(1, 60, "line ")), AsRead(Lines(61, 120, "line ")),
                            AsRead(Lines(121, 150, "line "))};
    for (const LongText& where : {kExplanation, kClaim1ACaseDetails}) {
        SCOPED_TRACE(where.pageTemplate);
        const std::string see = "See Page " + std::to_string(where.page) + " (2)";
        EXPECT_EQ(Shown(where, text), (Strings{see, sheets[0], sheets[1], sheets[2]}));
    }
}

namespace {

// The sheets hold the typed text whole and in order: one sheet's text goes on where the one
// before it stopped, past only the spaces and the one line break where a line ended there.
void ExpectWholeInOrder(const std::string& typed, const Strings& sheets) {
    // Walks a position through the text as read. Before each sheet after the first it skips spaces
    // and at most one "\n", then requires the sheet's text to appear there. For example, "a b\nc"
    // split as "a b" and "c" passes. Only spaces and breaks may remain at the end.
    const std::string text = AsRead(typed);
    size_t at = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE("continuation sheet " + std::to_string(i + 1));
        if (i > 0) {
            while (at < text.size() && text[at] == ' ')
                ++at;
            if (at < text.size() && text[at] == '\n')
                ++at;
        }
        ASSERT_EQ(text.compare(at, sheets[i].size(), sheets[i]), 0)
            << "typed from character " << at << ": " << text.substr(at, 80);
        at += sheets[i].size();
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n'))
        ++at;
    EXPECT_EQ(at, text.size()) << "left out: " << text.substr(at, 80);
}

// The first line a sheet's text prints as.
std::string FirstLine(const std::string& text, const TextBox& box) {
    // Lays the text out from its first character at the box's width, size and face, and returns
    // the first printed line re-encoded as UTF-8. .at(0) throws if the text prints no line at all.
    const std::u32string chars = docx::DecodeUtf8(text);
    const PrintedLine line = PrintedLines(chars, 0, box.width, box.halfPoints, box.face).at(0);
    return docx::EncodeUtf8(std::u32string_view(chars).substr(line.begin, line.end - line.begin));
}

std::string Paragraphs() {
    std::string text;
    // 40 long numbered paragraphs with a blank line between each, so sheet breaks fall inside
    // paragraphs and at blank lines.
    for (int i = 1; i <= 40; ++i)
        text += (i > 1 ? "\r\n\r\n" : "") + std::to_string(i) +
                ". Attended the client at the office to take instructions on the local "
                "authority's threshold document, the guardian's analysis and the parenting "
                "assessment; advised on the evidence and on the timetable set by the court.";
    return text;
}

std::string LongWords() {
    std::string text;
    // 30 lines, each holding a link and a reference run of 45 repeats with no spaces. Both are
    // wider than a line, so they must be broken mid-word.
    for (int i = 1; i <= 30; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("Bundle ") + std::to_string(i) +
                ": https://www.judiciary.example/family/" + Repeat("bundle-index-page-", 8) +
                " reference " + Repeat("KX" + std::to_string(40 + i), 45) + " filed.";
    return text;
}

std::string WideLetters() {
    std::string text;
    // 36 lines of wide capitals and multi-byte characters, to check that the measure uses the
    // glyphs' widths rather than their count.
    for (int i = 1; i <= 36; ++i)
        text += (i > 1 ? "\r\n" : "") +
                Repeat("WHM MW \xC5\xB4\xC3\x86 \xF0\x9F\x98\x80 mmm WWW MOMW ", 6) +
                std::to_string(i);
    return text;
}

std::string BlankLines() {
    std::string text;
    // Every third line is preceded by two blank lines (three breaks), so blank lines fall at sheet
    // cuts.
    for (int i = 1; i <= 60; ++i)
        text += (i > 1 ? std::string(i % 3 == 0 ? "\r\n\r\n\r\n" : "\r\n") : "") + "Hearing " +
                std::to_string(i) + ": the matter was listed, heard and adjourned.";
    return text;
}

} // namespace

TEST(OverRunsTest, EveryContinuationSheetIsFilledAsItsBoxPrints) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Each sheet but the last of a text holds what its box holds and no line more, as the
    // measure sets the text; together they hold every line typed, in order.
    const struct {
        const char* name;
        std::string text;
    } shapes[] = {
        {"paragraphs", Paragraphs()},
        {"long words and links", LongWords()},
        {"wide letters", WideLetters()},
        {"blank lines between", BlankLines()},
    };
    for (const LongText& where :
         {kExplanation, kCaseDetails, kEnhancement, kClaim1Reasons, kNatureDetails,
          kPrivateLawReasons, kClaim1AReasons, kClaim1ACaseDetails}) {
        // The continuation sheet's box and the number of lines it holds, measured from the
        // template's row.
        const TextBox box = ContinuationBox(where.contTemplate, where.tag);
        const int capacity = docx::LinesInRow(box.height, box.halfPoints, box.face);
        for (const auto& shape : shapes) {
            SCOPED_TRACE(where.contTemplate + ", " + shape.name);
            // Each document is kept under a name made of the continuation template and the shape
            // when QX3_KEEP_EXPORT is set.
            const Strings shown = Shown(where, shape.text, where.contTemplate + " - " + shape.name);
            ASSERT_GE(shown.size(), 3u); // the page and two continuation sheets at least
            EXPECT_EQ(shown[0], "See Page " + std::to_string(where.page) + " (2)");
            const Strings sheets(shown.begin() + 1, shown.end());
            ExpectWholeInOrder(shape.text, sheets);
            for (size_t i = 0; i < sheets.size(); ++i) {
                SCOPED_TRACE("continuation sheet " + std::to_string(i + 1));
                // Every sheet's text must print within its box.
                EXPECT_TRUE(box.Holds(sheets[i]));
                if (i + 1 == sheets.size())
                    break; // the last may be partly empty
                // Adding the next sheet's first line must overflow this sheet's box; otherwise
                // that line was pushed over with room still left.
                EXPECT_FALSE(box.Holds(sheets[i] + "\n" + FirstLine(sheets[i + 1], box)));
                const int lines = docx::LinesNeeded(docx::DecodeUtf8(sheets[i]), box.width,
                                                    box.halfPoints, box.face);
                // Compares in whole numbers that at least 85% of the box's lines are used. With a
                // capacity of 60 lines, a sheet needs 51 or more.
                EXPECT_GE(lines * 100, capacity * 85) << lines << " of " << capacity;
            }
        }
    }
}
