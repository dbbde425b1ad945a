/*
 * Checks a spell checker built from the dictionary that FindDictionary finds plus an optional file
 * of the user's words. It covers British spellings and suggestions, answers remembered from
 * earlier checks, and words added and then read back by a later checker. It also covers a words'
 * file that cannot be written, one without a final line break, one that is a pipe, and having no
 * dictionary at all.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "SpellChecker.h"
#include "TempDir.h"

namespace qx3 {
namespace {

// FindDictionary returns the word list's path and hands back the affix file's path through its
// argument, so both reach the constructor together.
std::unique_ptr<SpellChecker> BritishChecker(const QString& customWordsFile) {
    QString aff;
    const QString dic = SpellChecker::FindDictionary(&aff);
    return std::make_unique<SpellChecker>(aff, dic, customWordsFile);
}

TEST(SpellCheckerTest, BritishSpellingsAndSuggestions) {
    auto checker = BritishChecker({});
    ASSERT_TRUE(checker->HasDictionary());
    EXPECT_TRUE(checker->Check("colour"));
    EXPECT_TRUE(checker->Check("organisation"));
    EXPECT_TRUE(checker->Check(QStringLiteral("it\u2019s")));
    EXPECT_FALSE(checker->Check("recieve"));
    // Known gives only what an earlier Check found: "recieve" was checked just above and is false,
    // while a word never checked has no answer.
    EXPECT_EQ(checker->Known("recieve"), std::optional<bool>(false));
    EXPECT_EQ(checker->Known("never-asked"), std::nullopt);
    EXPECT_TRUE(checker->Suggestions("recieve").contains("receive"));
}

TEST(SpellCheckerTest, UserWordsAreReadBackAndAWriteFailureIsReported) {
    test::TempDir folder;
    const QString file = QString::fromStdString(folder.file("CHCUSTOM.CUD"));
    {
        auto checker = BritishChecker(file);
        EXPECT_FALSE(checker->Check("Zorbling"));
        EXPECT_TRUE(checker->AddWord("Zorbling"));
        EXPECT_TRUE(checker->AddWord(QStringLiteral("Pr\u00e9vost")));
        EXPECT_TRUE(checker->Check("Zorbling"));
    }
    // The first checker ended with its block, so this fresh checker can only know these words from
    // the file.
    auto again = BritishChecker(file);
    EXPECT_TRUE(again->Check("Zorbling"));
    EXPECT_TRUE(again->Check(QStringLiteral("Pr\u00e9vost")));

    // A folder that cannot be written: the word still counts for this run.
    auto nowhere = BritishChecker(QString::fromStdString(folder.file("missing/CHCUSTOM.CUD")));
    // The subfolder does not exist, so the word cannot be written and AddWord reports false, yet
    // Check below still passes it.
    EXPECT_FALSE(nowhere->AddWord("Quorbling"));
    EXPECT_TRUE(nowhere->Check("Quorbling"));
}

TEST(SpellCheckerTest, AWordAddedToAFileWithoutAFinalLineBreakStaysAWordOfItsOwn) {
    test::TempDir folder;
    const QString file = QString::fromStdString(folder.file("CHCUSTOM.CUD"));
    {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("Zorbling"); // edited by hand: no line break after the last word
    }
    EXPECT_TRUE(BritishChecker(file)->AddWord("Quorbling"));
    auto again = BritishChecker(file);
    EXPECT_TRUE(again->Check("Zorbling"));
    EXPECT_TRUE(again->Check("Quorbling"));
}

// Anyone who can write to a shared database folder could leave a pipe under the words' name.
TEST(SpellCheckerTest, APipeInPlaceOfTheUsersWordsHoldsNothingUp) {
    test::TempDir folder;
    const std::string pipe = folder.file("CHCUSTOM.CUD");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::alarm(20); // a blocked open would otherwise hold the test for good
    auto checker = BritishChecker(QString::fromStdString(pipe));
    // With no reader on the pipe, opening it to write could wait forever; AddWord must return
    // false instead of waiting.
    EXPECT_FALSE(checker->AddWord("Quorbling"));
    ::alarm(0);
    EXPECT_TRUE(checker->Check("Quorbling"));
}

TEST(SpellCheckerTest, WithoutADictionaryEveryWordPasses) {
    SpellChecker checker("/nonexistent.aff", "/nonexistent.dic", {});
    EXPECT_FALSE(checker.HasDictionary());
    EXPECT_TRUE(checker.Check("recieve"));
    EXPECT_TRUE(checker.Suggestions("recieve").isEmpty());
}

} // namespace
} // namespace qx3
