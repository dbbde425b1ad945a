// Long texts onto their continuation sheets: when they have more characters than their box
// takes or need more lines than it holds, cut into chunks that each fit their sheet.
#include <gtest/gtest.h>

#include <functional>

#include "ExportFixture.h"
#include "ExportWordGenerateOverRuns.h"
#include "ItemsOnSheet.h"
#include "TestFonts.h"
#include "TextFit.h"
#include "clsMSWord.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;

namespace {

// The lines `line` followed by the numbers first to last, joined as a claim stores them.
std::string Lines(int first, int last, const std::string& line) {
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
    return templateName == "Claim1 P6" ? WithoutItems(sheet, 3) : sheet;
}

struct LongText {
    std::string form;
    int page;
    std::string pageTemplate;
    std::string contTemplate;
    std::string tag;
    std::int32_t maxLen; // the characters the page's box takes
    std::function<void(clsQX3Form&, const std::string&)> set;
};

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
Strings Shown(const LongText& where, const std::string& text) {
    ExportFixture f(where.form, {where.page});
    where.set(f.claim, text);
    const ExportResult result = f.Export();
    EXPECT_TRUE(result.Complete());
    for (const ExportProblem& p : result.problems)
        ADD_FAILURE() << p.sheet << ": " << p.what;
    const docx::DocumentContent doc = f.Read();
    EXPECT_TRUE(TagsLeft(doc).empty());
    Strings shown;
    for (size_t i = 0; i < doc.sheets.size(); ++i) {
        const std::string& name = i == 0 ? where.pageTemplate : where.contTemplate;
        shown.push_back(ReadTags(Bare(doc.sheets[i], name), name)[where.tag]);
    }
    return shown;
}

} // namespace

TEST(OverRunsTest, ATextOverflowsOnlyPastItsBoxCountedInCharacters) {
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

TEST(OverRunsTest, AChunkThatNeedsMoreLinesThanItsSheetHoldsIsCutWhereALineMayEnd) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // Two lines of 9 pt, 1,200 twips wide: 11 letters "n" a line, or 12 "é".
    const TextBox box{1200, docx::RowHeightForLines(2, 18), 18, {}};
    struct Case {
        const char* name;
        Strings chunks;
        Strings fitted;
    };
    const std::vector<Case> cases = {
        {"a chunk that fits stays whole", {"one two\r\nthree"}, {"one two\r\nthree"}},
        {"short lines, two a sheet", {"a\r\nb\r\nc\r\nd\r\ne"}, {"a\r\nb", "c\r\nd", "e"}},
        {"words: cut at the last space before the box is full",
         {"aaaa bbbb cccc dddd eeee ffff"},
         {"aaaa bbbb cccc dddd", "eeee ffff"}},
        {"spaces and blank lines at a cut are dropped", {"a  \r\n\r\n  b\r\nc"}, {"a", "b\r\nc"}},
        {"spaces inside a piece are kept", {"a   b\r\nc\r\nd"}, {"a   b\r\nc", "d"}},
        {"one word longer than the box is broken inside it",
         {std::string(45, 'n')},
         {std::string(22, 'n'), std::string(22, 'n'), std::string(1, 'n')}},
        {"each chunk on its own", {"a\r\nb\r\nc", "d"}, {"a\r\nb", "c", "d"}},
        {"cut between characters, not inside one",
         {Repeat("\xC3\xA9", 25)},
         {Repeat("\xC3\xA9", 24), "\xC3\xA9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChunksThatFit(c.chunks, box), c.fitted) << c.name;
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
        ASSERT_FALSE(TextRequiresOverRun(c.text, c.where.maxLen));
        const std::string see = "See Page " + std::to_string(c.where.page) + " (2)";
        EXPECT_EQ(Shown(c.where, c.text), (Strings{see, AsRead(c.text)}));
    }
    // As many lines as the box shows stay on the page.
    EXPECT_EQ(Shown(kPrivateLawReasons, Lines(4, "Level")), Strings{AsRead(Lines(4, "Level"))});
}

TEST(OverRunsTest, AContinuationChunkOfManyShortLinesIsSpreadSoThatEachSheetHoldsItsShare) {
    QX3_REQUIRE_TEMPLATE_FACE();
    // A continuation sheet's box holds 60 lines: 150 short lines, well within a chunk's
    // characters, take three sheets on either form.
    const std::string text = Lines(150, "line ");
    const Strings sheets = {AsRead(Lines(1, 60, "line ")), AsRead(Lines(61, 120, "line ")),
                            AsRead(Lines(121, 150, "line "))};
    for (const LongText& where : {kExplanation, kClaim1ACaseDetails}) {
        SCOPED_TRACE(where.pageTemplate);
        const std::string see = "See Page " + std::to_string(where.page) + " (2)";
        EXPECT_EQ(Shown(where, text), (Strings{see, sheets[0], sheets[1], sheets[2]}));
    }
}
