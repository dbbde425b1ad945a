#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TextReplacements.h"

namespace qx3 {
namespace {

// Installs a replacement list for one test and removes it afterwards.
class ScopedReplacements {
public:
    explicit ScopedReplacements(std::vector<TextReplacement> list) {
        SetReplacementsProvider([list] { return list; });
    }
    ~ScopedReplacements() { SetReplacementsProvider(nullptr); }
};

const std::vector<TextReplacement> kAbc = {{"abc", "alpha beta"}};

TEST(ReplaceWordsTest, WholeWordsBetweenALineStartOrSpaceAndASpace) {
    struct Case {
        const char* text;
        int caret;
        const char* expected;
        int expectedCaret;
    };
    const Case cases[] = {
        {"abc ", 4, "alpha beta ", 11},                     // typed at the end
        {"x abc ", 6, "x alpha beta ", 13},                 // in the middle of a line
        {"x\nabc ", 6, "x\nalpha beta ", 13},               // at the start of a line
        {"x\r\nabc ", 7, "x\r\nalpha beta ", 14},           // stored line breaks too
        {"x\n abc ", 7, "x\n alpha beta ", 14},             // a line begun with a space keeps it
        {"ABC ", 4, "ABC ", 4},                              // case-sensitive
        {"abc. ", 5, "abc. ", 5},                            // the full stop is part of the word
        {"xabc ", 5, "xabc ", 5},                            // inside a longer word
        {"abc", 3, "abc", 3},                                // no space after it yet
        {"abc\n", 4, "abc\n", 4},                            // a line break is not a space
        {"abc abc ", 8, "alpha beta alpha beta ", 22},       // neighbours both replaced
        {"abc x", 5, "alpha beta x", 12},                    // caret after the change moves
        {"ab x abc ", 2, "ab x alpha beta ", 2},             // caret before the change stays
        {"abc ", 1, "alpha beta ", 10},                      // caret inside the word: after it
        {"abc ", 99, "alpha beta ", 11},                     // an impossible caret is clamped
        {"abc ", -5, "alpha beta ", 0},
    };
    for (const Case& c : cases) {
        const ReplacedText r = ReplaceWords(c.text, c.caret, kAbc);
        EXPECT_EQ(r.Text, QString(c.expected)) << c.text;
        EXPECT_EQ(r.Caret, c.expectedCaret) << c.text;
        EXPECT_EQ(r.Changed, r.Text != QString(c.text)) << c.text;
    }
}

TEST(ReplaceWordsTest, ChainedInListOrderAndEmptyInputsIgnored) {
    const std::vector<TextReplacement> chain = {{"a1", "b2"}, {"b2", "c3"}};
    EXPECT_EQ(ReplaceWords("a1 ", 3, chain).Text, "c3 ");
    // In the other order the second never sees the first's output.
    const std::vector<TextReplacement> reversed = {{"b2", "c3"}, {"a1", "b2"}};
    EXPECT_EQ(ReplaceWords("a1 ", 3, reversed).Text, "b2 ");
    // An empty input text would otherwise turn every double space into its output.
    const ReplacedText empty = ReplaceWords("a  b ", 5, {{"", "X"}});
    EXPECT_FALSE(empty.Changed);
    EXPECT_EQ(empty.Text, "a  b ");
    // An output that contains its own input does not loop.
    EXPECT_EQ(ReplaceWords("go ", 3, {{"go", "go go"}}).Text, "go go ");
}

TEST(ReplaceWordsTest, OnOneLineEveryLineBreakIsOneSpace) {
    EXPECT_EQ(OnOneLine(QStringLiteral("a\r\nb\nc\rd")), "a b c d");
    EXPECT_EQ(OnOneLine(QStringLiteral("a\u2028b\u2029c")), "a b c");
    EXPECT_EQ(OnOneLine(QStringLiteral("a\n\nb")), "a  b");
    EXPECT_EQ(OnOneLine(QStringLiteral("plain")), "plain");
}

TEST(ApplyReplacementsTest, OnlyTheSpaceBarRewritesAndOnlyWhenSomethingChanged) {
    ScopedReplacements list(kAbc);
    QPlainTextEdit edit;
    edit.setPlainText("abc ");
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    PlainTextEditReplaceable replaceable(edit, false);

    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_A), int(Qt::Key_Period)}) {
        ApplyReplacements(key, replaceable);
        EXPECT_EQ(edit.toPlainText(), "abc ") << key;
    }
    // The first edit of the document stays undoable: a rewrite would clear the history.
    edit.document()->clearUndoRedoStacks();
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_EQ(edit.toPlainText(), "alpha beta ");
    EXPECT_EQ(edit.textCursor().position(), 11);
    EXPECT_TRUE(edit.document()->isUndoAvailable());
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "abc ");

    // Nothing to replace: the control is not written at all.
    edit.setPlainText("plain text ");
    edit.document()->clearUndoRedoStacks();
    int changes = 0;
    QObject::connect(edit.document(), &QTextDocument::contentsChanged, [&] { ++changes; });
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(edit.document()->isUndoAvailable());
}

TEST(ApplyReplacementsTest, ALongTextKeepsItsScrollPosition) {
    ScopedReplacements list(kAbc);
    QPlainTextEdit edit;
    edit.resize(200, 100);
    edit.show();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    edit.setPlainText(text + "abc ");
    edit.verticalScrollBar()->setValue(50);
    // The caret stands at the top of the view, before the replaced word.
    QTextCursor cursor(edit.document()->findBlockByNumber(50));
    edit.setTextCursor(cursor);
    edit.verticalScrollBar()->setValue(50);
    PlainTextEditReplaceable replaceable(edit, false);
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_TRUE(edit.toPlainText().endsWith("alpha beta "));
    EXPECT_EQ(edit.verticalScrollBar()->value(), 50);
}

TEST(ApplyReplacementsTest, NoProviderOrAnEmptyListChangesNothing) {
    SetReplacementsProvider(nullptr);
    QLineEdit edit("abc ");
    LineEditReplaceable replaceable(edit);
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_EQ(edit.text(), "abc ");
    ScopedReplacements none({});
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_EQ(edit.text(), "abc ");
}

TEST(ApplyReplacementsTest, LineEditKeepsItsUndo) {
    ScopedReplacements list(kAbc);
    QLineEdit edit;
    edit.insert("x abc ");
    LineEditReplaceable replaceable(edit);
    ApplyReplacements(Qt::Key_Space, replaceable);
    EXPECT_EQ(edit.text(), "x alpha beta ");
    EXPECT_EQ(edit.cursorPosition(), 13);
    edit.undo();
    EXPECT_EQ(edit.text(), "x abc ");
}

TEST(KeyToCharTest, CharactersWithNoModifier) {
    EXPECT_EQ(KeyToChar(Qt::Key_Space), QChar(' '));
    EXPECT_EQ(KeyToChar(Qt::Key_A), QChar('a'));
    EXPECT_EQ(KeyToChar(Qt::Key_Z), QChar('z'));
    EXPECT_EQ(KeyToChar(Qt::Key_5), QChar('5'));
    EXPECT_EQ(KeyToChar(Qt::Key_Period), QChar('.'));
    EXPECT_EQ(KeyToChar(Qt::Key_Return), QChar('\r'));
    EXPECT_EQ(KeyToChar(Qt::Key_Shift), QChar(0));
    EXPECT_EQ(KeyToChar(Qt::Key_F1), QChar(0));
}

TEST(IsAlphaNumericTest, AsciiLettersAndDigitsOnly) {
    EXPECT_TRUE(IsAlphaNumeric("abc123"));
    EXPECT_TRUE(IsAlphaNumeric("XYZ"));
    EXPECT_TRUE(IsAlphaNumeric(""));
    EXPECT_FALSE(IsAlphaNumeric("ab c"));
    EXPECT_FALSE(IsAlphaNumeric("ab-c"));
    EXPECT_FALSE(IsAlphaNumeric(QStringLiteral("caf\u00e9")));
}

} // namespace
} // namespace qx3
