// Long texts cut into the chunks of their continuation sheets.
#include <gtest/gtest.h>

#include "ExportWordGenerateOverRuns.h"

using namespace qx3;
using Strings = std::vector<std::string>;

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
