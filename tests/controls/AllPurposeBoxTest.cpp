/*
 * Tests for oAllPurposeBox: background spell checking with its underlines and context-menu
 * entries, the character counter's text and colour, stored CR LF text, Enter handling, typed
 * replacements, the caret on focus and the context menu's popup. MenuAt builds the menu a user
 * would get over one character, and WaitForSpelling polls until the highlighter has finished,
 * which spelling tests must do before asking about underlines. SpellingTest points the custom
 * words folder at a fresh temporary folder before each test and clears it afterwards, so added
 * words do not carry into other tests. Tests that install a replacements provider or opener put
 * back null at their end.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FakeModals.h"
#include "QtPrinters.h"
#include "RecordingServices.h"
#include "SpellChecker.h"
#include "SpellHighlighter.h"
#include "TempDir.h"
#include "TextReplacements.h"
#include "Units.h"
#include "oAllPurposeBox.h"

namespace qx3 {
namespace {

// Returns the first entry whose text matches exactly, or null, so it serves both to fetch an entry
// and to prove one is absent.
QAction* FindAction(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The context menu over the character at position.
std::unique_ptr<QMenu> MenuAt(oAllPurposeBox& box, int position) {
    QTextCursor cursor(box.Editor()->document());
    cursor.setPosition(position);
    // A cursor rectangle marks the caret before the character, so the point is moved 2 pixels
    // right to land over the character that starts at position.
    const QPoint point = box.Editor()->cursorRect(cursor).center() + QPoint(2, 0);
    // The caller owns the menu.
    return std::unique_ptr<QMenu>(box.CreateContextMenu(point));
}

bool WaitForSpelling(oAllPurposeBox& box) {
    // Returns false once 10 seconds pass with checking still under way, so callers wrap it in
    // ASSERT_TRUE rather than reading underlines that are not yet drawn.
    return QTest::qWaitFor([&] { return !box.Highlighter()->IsChecking(); }, 10000);
}

class SpellingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a dictionary every underline check would fail for the same reason, so the
        // fixture stops here with one clear message.
        ASSERT_FALSE(SpellChecker::FindDictionary(nullptr).isEmpty())
            << "the British English dictionary is not installed";
        // Words added by a test are written under this test's own temporary folder.
        SpellChecker::SetCustomWordsFolder(QString::fromStdString(folder.path()));
    }
    void TearDown() override { SpellChecker::SetCustomWordsFolder({}); }

    // A shown 400 by 200 multi-line box with spell checking on; its text may still be under check
    // when this returns.
    std::unique_ptr<oAllPurposeBox> MakeBox(const QString& text) {
        auto box = std::make_unique<oAllPurposeBox>();
        box->SetMultiLine(true);
        box->resize(400, 200);
        box->SetSpellCheck(true);
        box->SetText(text);
        box->show();
        return box;
    }

    test::TempDir folder;
};

TEST_F(SpellingTest, MisspeltWordUnderlinedAndASuggestionReplacesIt) {
    auto box = MakeBox("I recieve the letter");
    ASSERT_TRUE(WaitForSpelling(*box));
    SpellHighlighter& h = *box->Highlighter();
    EXPECT_TRUE(h.IsMarkedMisspelt(2));   // r of recieve
    EXPECT_TRUE(h.IsMarkedMisspelt(8));   // its last letter
    EXPECT_FALSE(h.IsMarkedMisspelt(10)); // the
    EXPECT_FALSE(h.IsMarkedMisspelt(16)); // letter

    // Position 4 is the c of recieve, so the menu offers suggestions for that word.
    auto menu = MenuAt(*box, 4);
    QAction* receive = FindAction(*menu, "receive");
    ASSERT_NE(receive, nullptr);
    ASSERT_NE(FindAction(*menu, "Add to dictionary"), nullptr);
    receive->trigger();
    EXPECT_EQ(box->Text(), "I receive the letter");
    ASSERT_TRUE(WaitForSpelling(*box));
    // After the swap, receive spans positions 2 to 8 and is checked afresh, so position 4 carries
    // no underline.
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(4));

    // A correct word offers no spelling entries.
    auto plain = MenuAt(*box, 11);
    EXPECT_EQ(FindAction(*plain, "Add to dictionary"), nullptr);
}

TEST_F(SpellingTest, AddedWordIsKeptInTheFolderAndAcceptedByANewBox) {
    auto box = MakeBox("Zorbling is a recieve");
    ASSERT_TRUE(WaitForSpelling(*box));
    ASSERT_TRUE(box->Highlighter()->IsMarkedMisspelt(0));
    // Position 2 lies inside Zorbling, which starts at 0.
    auto menu = MenuAt(*box, 2);
    QAction* add = FindAction(*menu, "Add to dictionary");
    ASSERT_NE(add, nullptr);
    add->trigger();
    ASSERT_TRUE(WaitForSpelling(*box));
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(0));
    // The box is destroyed before the file is read.
    box.reset();

    QFile file(QString::fromStdString(folder.file("CHCUSTOM.CUD")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the added word and a line feed.
    EXPECT_EQ(file.readAll(), "Zorbling\n");

    // As after a restart: the words are read afresh from the folder.
    SpellChecker::SetCustomWordsFolder(QString::fromStdString(folder.path()));
    auto again = MakeBox("Zorbling is a recieve");
    ASSERT_TRUE(WaitForSpelling(*again));
    EXPECT_FALSE(again->Highlighter()->IsMarkedMisspelt(0));
    // Position 15 lies inside recieve, showing the new box still checks spelling rather than
    // accepting every word.
    EXPECT_TRUE(again->Highlighter()->IsMarkedMisspelt(15));
}

// A word file that cannot be written (here a folder stands in its place): the user is told that
// the word was not stored and why, the log says so, and the word is accepted only until the end
// of the run, as the message says.
TEST_F(SpellingTest, AWordThatCannotBeStoredIsReportedAndLastsOnlyThisRun) {
    test::RecordingServices services;
    test::FakeMessageBox messages;
    const std::string words = folder.file("CHCUSTOM.CUD");
    // A directory made at the word file's own path makes storing the word fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(words)));
    auto box = MakeBox("Zorbling is a word");
    ASSERT_TRUE(WaitForSpelling(*box));
    auto menu = MenuAt(*box, 2);
    QAction* add = FindAction(*menu, "Add to dictionary");
    ASSERT_NE(add, nullptr);
    // The answer is queued before the entry is triggered, since the message is raised during the
    // trigger.
    messages.Answer(mrOK);
    add->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    const MessageRequest& shown = messages.shown.front();
    EXPECT_EQ(shown.Title, "Word Not Saved");
    const std::string message = shown.Message.toStdString();
    EXPECT_NE(message.find("\"Zorbling\" could not be stored"), std::string::npos) << message;
    EXPECT_NE(message.find(words), std::string::npos) << message;
    EXPECT_NE(message.find("underlined again the next time"), std::string::npos) << message;
    EXPECT_EQ(shown.Buttons, mbOK);
    // The log line joins title, file path, error number and error text with " - ".
    EXPECT_NE(std::find(services.log.begin(), services.log.end(),
                        "Word Not Saved - " + words + " - 21 - Is a directory"),
              services.log.end());
    ASSERT_TRUE(WaitForSpelling(*box));
    // Though not stored, the word stays accepted in this box for the rest of the run.
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(0));
    box.reset();

    // The next start reads the words afresh: the word is underlined again.
    SpellChecker::SetCustomWordsFolder(QString::fromStdString(folder.path()));
    auto again = MakeBox("Zorbling is a word");
    ASSERT_TRUE(WaitForSpelling(*again));
    EXPECT_TRUE(again->Highlighter()->IsMarkedMisspelt(0));
}

TEST_F(SpellingTest, WordsWithDigitsAndApostrophesAreReadWhole) {
    // Tokens holding digits (2nd, AB123) are left out whole, both straight and curly apostrophes
    // stay inside a word, and a hyphen splits x-ray in two.
    const std::vector<WordSpan> words = SplitWords("don't 2nd AB123 it\u2019s x-ray");
    std::vector<QString> found;
    const QString text = "don't 2nd AB123 it\u2019s x-ray";
    for (const WordSpan& w : words)
        found.push_back(text.mid(w.Start, w.Length));
    EXPECT_EQ(found, (std::vector<QString>{"don't", QStringLiteral("it\u2019s"), "x", "ray"}));

    auto box = MakeBox(QStringLiteral("I don't think it\u2019s the 2nd time"));
    ASSERT_TRUE(WaitForSpelling(*box));
    // Checks every character of the document, so no part of a skipped token such as 2nd is
    // underlined.
    for (int i = 0; i < box->Editor()->document()->characterCount(); ++i)
        EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(i)) << i;
}

TEST_F(SpellingTest, ALongTextIsCheckedInTheBackground) {
    QString text;
    // At least 100 KiB of correct lines, so checking is still running when SetText returns.
    while (text.size() < 100 * 1024)
        text += QStringLiteral("The client attended the hearing with counsel.\r\n");
    text += QStringLiteral("A final wurd");
    auto box = MakeBox(text);
    // Setting the text did not wait for the dictionary: the new words are still being checked.
    EXPECT_TRUE(box->Highlighter()->IsChecking());
    // Counted in the editor's text, where each CR LF is one line feed; the last four characters
    // are wurd, so size minus 2 is its r, and wurd minus 4 is the l of final.
    const int wurd = static_cast<int>(box->Editor()->toPlainText().size()) - 2;
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(wurd));
    ASSERT_TRUE(WaitForSpelling(*box));
    EXPECT_TRUE(box->Highlighter()->IsMarkedMisspelt(wurd));
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(wurd - 4));
    // Position 5 is the l of client.
    EXPECT_FALSE(box->Highlighter()->IsMarkedMisspelt(5));
}

TEST_F(SpellingTest, SpellCheckOffDrawsNothing) {
    auto box = MakeBox("recieve");
    ASSERT_TRUE(WaitForSpelling(*box));
    // The underline lives in the first block's layout formats, so those must be non-empty before
    // checking is turned off.
    ASSERT_FALSE(box->Editor()->document()->firstBlock().layout()->formats().isEmpty());
    box->SetSpellCheck(false);
    // Turning checking off removes the highlighter, clears its formats and drops the spelling
    // entries from the menu.
    EXPECT_EQ(box->Highlighter(), nullptr);
    EXPECT_TRUE(box->Editor()->document()->firstBlock().layout()->formats().isEmpty());
    EXPECT_EQ(FindAction(*MenuAt(*box, 2), "Add to dictionary"), nullptr);
}

TEST(AllPurposeBoxTest, CounterColoursAtEachThreshold) {
    struct Case {
        int length;
        bool overRun;
        const char* counter;
        std::uint32_t colour;
    };
    // With an allowance of 30 the counter shows how far the length is from 30: more than 5 left is
    // plenty, 1 to 5 is few, 0 or past it is used up (33 shows 3). Over-run puts the number in
    // brackets and, once used up, swaps in its own colour; at 10 characters it stays plenty as
    // (20).
    const Case cases[] = {
        {0, false, "30", oAllPurposeBox::kPlentyColour},
        {24, false, "6", oAllPurposeBox::kPlentyColour},
        {25, false, "5", oAllPurposeBox::kFewColour},
        {26, false, "4", oAllPurposeBox::kFewColour},
        {29, false, "1", oAllPurposeBox::kFewColour},
        {30, false, "0", oAllPurposeBox::kUsedUpColour},
        {30, true, "(0)", oAllPurposeBox::kOverRunColour},
        {33, false, "3", oAllPurposeBox::kUsedUpColour},
        {33, true, "(3)", oAllPurposeBox::kOverRunColour},
        {10, true, "(20)", oAllPurposeBox::kPlentyColour},
    };
    for (const Case& c : cases) {
        oAllPurposeBox box;
        box.resize(200, 19);
        box.SetCharacterAllowance(30);
        box.SetOverRun(c.overRun);
        box.SetText(QString(c.length, QLatin1Char('x')));
        EXPECT_EQ(box.CounterText(), QString(c.counter)) << c.length << " " << c.overRun;
        EXPECT_EQ(box.CounterColour(), c.colour) << c.length << " " << c.overRun;
        // What the user sees: the colour behind the counter's digits.
        EXPECT_EQ(box.grab().toImage().pixelColor(198, 17), ColourFromBGR(c.colour));
    }
}

TEST(AllPurposeBoxTest, CounterFollowsTypingAndOverRunSwitches) {
    oAllPurposeBox box;
    box.resize(300, 19);
    box.SetCharacterAllowance(5);
    EXPECT_EQ(box.CounterText(), "5");
    int changes = 0;
    QObject::connect(&box, &oAllPurposeBox::Change, [&] { ++changes; });
    // Six keys against an allowance of 5: one Change per key, and the counter shows 1 for the one
    // character past it.
    QTest::keyClicks(box.Editor(), "abcdef");
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(box.CounterText(), "1");
    EXPECT_EQ(box.CounterColour(), oAllPurposeBox::kUsedUpColour);
    box.SetOverRun(true);
    EXPECT_EQ(box.CounterText(), "(1)");
    EXPECT_EQ(box.CounterColour(), oAllPurposeBox::kOverRunColour);
    box.SetOverRun(false);
    EXPECT_EQ(box.CounterColour(), oAllPurposeBox::kUsedUpColour);
    // The text is never cut to the allowance.
    EXPECT_EQ(box.Text(), "abcdef");
    // A text set by the program counts as a change too.
    box.SetText("xy");
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(box.CounterText(), "3");
    // The counter stands against the right edge, the text beside it.
    EXPECT_EQ(box.Editor()->width(), 300 - 33);
}

// A host may give the control more room than its one line: the counter's colour still stands
// exactly as tall as the text box beside it.
TEST(AllPurposeBoxTest, TheCounterIsAsTallAsItsTextBox) {
    oAllPurposeBox box;
    box.SetCharacterAllowance(30);
    // The host gives 315 twips of height while the editor keeps 285, so the counter's colour is
    // counted down column 198 and must fill the editor's rows exactly, starting at the top row.
    box.setFixedSize(200, TwipsToPixels(315));
    const QImage image = box.grab().toImage();
    const QColor colour = ColourFromBGR(oAllPurposeBox::kPlentyColour);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += image.pixelColor(198, y) == colour ? 1 : 0;
    EXPECT_EQ(box.Editor()->height(), TwipsToPixels(285));
    EXPECT_EQ(rows, box.Editor()->height());
    EXPECT_EQ(image.pixelColor(198, 0), colour);
}

// With no allowance set the counter is hidden and the editor takes the whole width.
TEST(AllPurposeBoxTest, NoAllowanceNoCounter) {
    oAllPurposeBox box;
    box.resize(300, 19);
    box.show();
    box.SetText("typing");
    EXPECT_EQ(box.CounterText(), "0");
    EXPECT_EQ(box.CounterColour(), 0xFFFFFFu);
    EXPECT_EQ(box.Editor()->width(), 300);
    EXPECT_FALSE(box.CounterVisible());
}

TEST(AllPurposeBoxTest, MultiLineTextWithCrLfRoundTrips) {
    oAllPurposeBox box;
    box.SetMultiLine(true);
    const QString stored = "First line\r\nSecond line\r\n\r\n  indented\r\n";
    box.SetText(stored);
    // The editor holds line feeds while Text gives back the stored CR LF form.
    EXPECT_EQ(box.Editor()->toPlainText(), "First line\nSecond line\n\n  indented\n");
    EXPECT_EQ(box.Text(), stored);
    // Odd stored forms come back as they went in while untouched.
    for (const QString& odd : {QString("bare\nfeed"), QString("lone\rreturn"),
                               QStringLiteral("no\u00a0break")}) {
        // A text set and not edited comes back exactly as given, however its line breaks are
        // written.
        box.SetText(odd);
        EXPECT_EQ(box.Text(), odd);
    }
    // A typed line break is stored as CR LF.
    box.SetText("a");
    QTest::keyClick(box.Editor(), Qt::Key_End);
    QTest::keyClick(box.Editor(), Qt::Key_Return);
    QTest::keyClicks(box.Editor(), "b");
    EXPECT_EQ(box.Text(), "a\r\nb");
    // The counter counts the stored characters.
    box.SetCharacterAllowance(10);
    // a CR LF b is 4 stored characters, so 10 minus 4 leaves 6.
    EXPECT_EQ(box.CounterText(), "6");
}

TEST(AllPurposeBoxTest, SingleLineBoxPassesEnterToTheDefaultButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new oAllPurposeBox(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(box);
    layout->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    dialog.show();
    box->SetText("one line");
    // A one-line box leaves Return to the dialog, whose default button is clicked once and the
    // text is unchanged.
    QTest::keyClick(box->Editor(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->Text(), "one line");
    EXPECT_EQ(box->height(), 19);

    // A multi-line box takes Enter as a line break.
    box->SetMultiLine(true);
    QTest::keyClick(box->Editor(), Qt::Key_End);
    QTest::keyClick(box->Editor(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->Text(), "one line\r\n");
    // Single line again: the box is one line high.
    box->SetMultiLine(false);
    // Switching back to one line restores the 19-pixel height.
    EXPECT_EQ(box->height(), 19);
    EXPECT_FALSE(box->MultiLine());
}

TEST(AllPurposeBoxTest, ReplacementsAppliedAsTyped) {
    SetReplacementsProvider([] { return std::vector<TextReplacement>{{"abc", "alpha beta"}}; });
    oAllPurposeBox box;
    // A replacement waits for the word to end: after x abc nothing changes, and the space typed
    // next triggers it.
    QTest::keyClicks(box.Editor(), "x abc");
    EXPECT_EQ(box.Text(), "x abc");
    QTest::keyClicks(box.Editor(), " y");
    EXPECT_EQ(box.Text(), "x alpha beta y");
    // 14 is the length of x alpha beta y, so the caret ends after the typed y.
    EXPECT_EQ(box.Editor()->textCursor().position(), 14);

    oAllPurposeBox off;
    off.SetAllowReplacements(false);
    QTest::keyClicks(off.Editor(), "abc ");
    EXPECT_EQ(off.Text(), "abc ");
    SetReplacementsProvider(nullptr);
}

// A replacement whose text has a line break puts it in as a space where the box has one line,
// as pasting does, so no typed text goes out of sight; a multi-line box keeps the break.
TEST(AllPurposeBoxTest, AReplacementsLineBreakIsASpaceInAOneLineBox) {
    SetReplacementsProvider([] { return std::vector<TextReplacement>{{"abc", "alpha\nbeta"}}; });
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "one line");
        oAllPurposeBox box;
        box.SetMultiLine(multiLine);
        box.SetCharacterAllowance(30);
        QTest::keyClicks(box.Editor(), "x abc y");
        // One line stores 14 characters, leaving 30 minus 14 = 16; multi-line stores CR LF as two,
        // 15 in all, leaving 15, while the editor holds the break as one character, so the caret
        // is at 14 in both.
        EXPECT_EQ(box.Text(), multiLine ? "x alpha\r\nbeta y" : "x alpha beta y");
        EXPECT_EQ(box.Editor()->document()->blockCount(), multiLine ? 2 : 1);
        EXPECT_EQ(box.Editor()->textCursor().position(), 14);
        EXPECT_EQ(box.CounterText(), multiLine ? "15" : "16");
    }
    SetReplacementsProvider(nullptr);
}

TEST(AllPurposeBoxTest, FocusPutsTheCaretAfterTheText) {
    oAllPurposeBox box;
    box.SetText("abc");
    // The focus event is sent straight to the editor, so no real window focus is needed.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box.Editor(), &in);
    EXPECT_EQ(box.Editor()->textCursor().position(), 3);
    EXPECT_FALSE(box.Editor()->textCursor().hasSelection());
}

// The menu opens as a popup of the box's window at the pointer, so it shows above a modal
// window, and nothing of it is left once it is dismissed.
TEST(AllPurposeBoxTest, ContextMenuPopsUpAtThePointerOverItsWindowAndGoesWhenDismissed) {
    QDialog window;
    auto* box = new oAllPurposeBox(&window);
    box->setGeometry(10, 10, 300, 20);
    box->SetText("words");
    window.resize(340, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* viewport = box->Editor()->viewport();
    const QPoint at(8, 5);
    const QPoint global = viewport->mapToGlobal(at);

    QPointer<QMenu> shown;
    Qt::WindowType type = Qt::Widget;
    QWidget* parent = nullptr;
    QPoint topLeft;
    bool visible = false;
    // A menu opened this way blocks in its own event loop, so this zero-delay timer runs inside
    // it, records the menu's state and presses Escape to close it.
    QTimer::singleShot(0, [&] {
        // When no active popup is found, a visible top-level menu is taken instead so that the
        // checks below can show how it went wrong.
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!menu && w->isVisible())
                menu = qobject_cast<QMenu*>(w); // a menu that is no popup shows as a window
        if (!menu)
            return;
        shown = menu;
        type = menu->windowType();
        parent = menu->parentWidget();
        topLeft = menu->geometry().topLeft();
        visible = menu->isVisible();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(viewport, &event);

    EXPECT_TRUE(visible);
    EXPECT_EQ(type, Qt::Popup);
    // The menu's parent is the dialog window, not the box.
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(topLeft, global);
    // Processing events lets the closed menu be deleted, which turns the QPointer null.
    QApplication::processEvents();
    EXPECT_TRUE(shown.isNull());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(w) && w->isVisible());
}

TEST(AllPurposeBoxTest, EditReplacementsCallsTheShellsOpener) {
    oAllPurposeBox box;
    box.SetText("kept");
    // With no opener the entry is still listed but disabled.
    SetEditReplacementsOpener(nullptr);
    {
        std::unique_ptr<QMenu> menu(box.CreateContextMenu({1, 1}));
        QAction* entry = FindAction(*menu, "Edit Replacements...");
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->isEnabled());
    }
    int opened = 0;
    SetEditReplacementsOpener([&] { ++opened; });
    std::unique_ptr<QMenu> menu(box.CreateContextMenu({1, 1}));
    QAction* entry = FindAction(*menu, "Edit Replacements...");
    ASSERT_TRUE(entry->isEnabled());
    // Triggering calls the opener once and leaves the box's text as it was.
    entry->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box.Text(), "kept");
    SetEditReplacementsOpener(nullptr);
}

} // namespace
} // namespace qx3
