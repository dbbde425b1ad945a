/*
 * Tests frmMessageBox and CustomMessage. Initialise chooses which buttons are shown and which is
 * the default, sets the header's title and icon, and sizes the box to its text. The box grows up
 * to a share of the screen and then moves the text into a scrolling view. Long words are broken so
 * every character stays readable. The box plays the alert only when the sound preference is on and
 * logs when it opens. A modal box ignores Escape and the window's close, answers with the button
 * pressed, and can answer OK by itself.
 */
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "FakeModals.h"
#include "MessageBox.h"
#include "RecordingServices.h"
#include "Sound.h"
#include "Units.h"
#include "WrappingLabel.h"
#include "frmMessageBox.h"
#include "oCustomButton.h"
#include "oHeaderBar.h"

namespace qx3 {
namespace {

oCustomButton* Button(const frmMessageBox& box, const char* name) {
    // Finds a button by object name; it returns null when no button has that name.
    return box.findChild<oCustomButton*>(QString::fromLatin1(name));
}

TEST(MessageBoxWindowTest, EachButtonSetShowsItsButtonsWithTheFirstDefaultAndFocused) {
    struct Case {
        int buttons;
        const char* shown; // of "OYNC"
        const char* defaultButton;
    };
    // `shown` lists which of O, Y, N and C are visible; 7 shows all four with no default button.
    const Case cases[] = {{mbOK, "O", "cmdOK"},
                          {mbOKCancel, "OC", "cmdOK"},
                          {mbYesNo, "YN", "cmdYes"},
                          {mbYesNoCancel, "YNC", "cmdYes"},
                          {7, "OYNC", nullptr}};
    const std::pair<char, const char*> names[] = {
        {'O', "cmdOK"}, {'Y', "cmdYes"}, {'N', "cmdNo"}, {'C', "cmdCancel"}};
    for (const Case& c : cases) {
        frmMessageBox box;
        box.Initialise(QStringLiteral("Text"), QStringLiteral("Title"), c.buttons, miNotice);
        // A button must be visible exactly when its letter appears in the case's `shown` letters.
        for (const auto& [letter, name] : names)
            EXPECT_EQ(!Button(box, name)->isHidden(), std::strchr(c.shown, letter) != nullptr)
                << c.buttons << " " << name;
        if (c.defaultButton) {
            EXPECT_EQ(box.DefaultButton(), Button(box, c.defaultButton)) << c.buttons;
            EXPECT_EQ(box.focusWidget(), Button(box, c.defaultButton)) << c.buttons;
        } else {
            EXPECT_EQ(box.DefaultButton(), nullptr);
        }
        // No case has a cancel button, so Escape has nothing to press; Response is mrOK before any
        // answer.
        EXPECT_EQ(box.CancelButton(), nullptr) << "Escape presses nothing";
        EXPECT_EQ(box.Response(), mrOK);
    }
}

TEST(MessageBoxWindowTest, OkAndNoSitAtTheRightEndCancelAtTheLeftYesBesideNo) {
    frmMessageBox box;
    box.Initialise(QStringLiteral("Text"), QStringLiteral("Title"), mbYesNoCancel, miQuestion);
    auto rightEdge = [&](const char* name) {
        const QRect g = Button(box, name)->geometry();
        return (g.left() + g.width()) * kTwipsPerPixel;
    };
    // OK and No both end 6375 twips in, even when OK is hidden; Cancel starts at 0 and Yes at
    // 4080, in a box 6615 twips wide.
    EXPECT_EQ(rightEdge("cmdOK"), 6375);
    EXPECT_EQ(rightEdge("cmdNo"), 6375);
    EXPECT_EQ(Button(box, "cmdCancel")->x(), 0);
    EXPECT_EQ(Button(box, "cmdYes")->x() * kTwipsPerPixel, 4080);
    EXPECT_EQ(box.width() * kTwipsPerPixel, 6615);
}

TEST(MessageBoxWindowTest, TitleAndIconGoToTheHeader) {
    struct Case {
        int icon, group;
    };
    // miError shows group 2, miQuestion group 4 and miNotice group 3; an unknown icon 5 shows
    // none.
    for (const Case& c : {Case{miError, 2}, Case{miQuestion, 4}, Case{miNotice, 3}, Case{5, 0}}) {
        frmMessageBox box;
        box.Initialise(QStringLiteral("Text"), QStringLiteral("Required Fields"), mbOK, c.icon);
        const auto* header = box.findChild<oHeaderBar*>(QStringLiteral("oHeader"));
        EXPECT_EQ(header->IconGroup(), c.group) << c.icon;
        EXPECT_EQ(header->Caption(), QStringLiteral("Required Fields"));
        EXPECT_EQ(header->SubCaption(), QString());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Required Fields"));
    }
}

TEST(MessageBoxWindowTest, TheBoxGrowsWithItsTextAndKeepsTheButtons240Below) {
    auto measure = [](const QString& text) {
        frmMessageBox box;
        box.Initialise(text, QStringLiteral("Title"), mbOK, miNotice);
        const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lblText"));
        const QWidget* strip = box.findChild<QWidget*>(QStringLiteral("pctButtons"));
        // Whatever the text, a 240-twip gap separates the label from the button strip, and the
        // label is 6330 twips wide.
        EXPECT_EQ((strip->y() - (label->y() + label->height())) * kTwipsPerPixel, 240);
        EXPECT_EQ(label->width() * kTwipsPerPixel, 6330);
        return std::pair{box.height(), label->height()};
    };
    const auto [oneLine, oneText] = measure(QStringLiteral("One line."));
    const auto [threeLines, threeText] =
        measure(QStringLiteral("First line.\nSecond line.\nThird line."));
    EXPECT_GT(threeText, oneText);
    // The box grows by exactly the label's growth, so nothing else changes height.
    EXPECT_EQ(threeLines - oneLine, threeText - oneText);
}

// Growing line by line, the box keeps the label while the text fits and then scrolls; it never
// grows beyond the screen, nor shrinks as the text grows.
TEST(MessageBoxWindowTest, TheBoxGrowsWithItsTextOnlyUpToTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QString text = QStringLiteral("Line 1");
    int previous = 0;
    bool scrolled = false;
    // The loop appends a line after each pass, so pass n shows n lines.
    for (int lines = 1; lines <= 120; ++lines, text += QStringLiteral("\nLine %1").arg(lines)) {
        frmMessageBox box;
        box.Initialise(text, QStringLiteral("Title"), mbOK, miNotice);
        const auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("txtLongText"));
        // The box stays within four fifths of the available screen height and never shrinks. Once
        // the scrolling view has appeared, it stays shown for every longer text.
        EXPECT_LE(box.height(), screen.height() * 4 / 5) << lines;
        EXPECT_GE(box.height(), previous) << lines;
        EXPECT_TRUE(!scrolled || !view->isHidden()) << lines << ": scrolls from then on";
        scrolled = !view->isHidden();
        previous = box.height();
    }
    EXPECT_TRUE(scrolled) << "120 lines do not fit on the screen";
}

// A text too long for the screen is there whole, in a view that scrolls, with the buttons 240
// below it; the box is on the screen, and Enter still answers.
TEST(MessageBoxWindowTest, AHugeTextScrollsAndTheBoxStaysOnTheScreen) {
    QStringList problems;
    // 90001 short lines, and one paragraph of 20000 sentences with no line break, are both far too
    // tall for the label.
    for (int i = 1; i <= 90001; ++i)
        problems << QStringLiteral("Sheet 6(%1): an amount that is not a number was counted as 0")
                        .arg(i);
    const QString paragraph =
        QStringLiteral("A very long sentence without a line break. ").repeated(20000);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& text : {problems.join(QLatin1Char('\n')), paragraph}) {
        frmMessageBox box;
        box.Initialise(text, QStringLiteral("Export Problems"), mbOK, miError);
        const auto* label = box.findChild<QLabel*>(QStringLiteral("lblText"));
        const auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("txtLongText"));
        const QWidget* strip = box.findChild<QWidget*>(QStringLiteral("pctButtons"));
        // With the scrolling view in use, the label is hidden and emptied, and the view holds the
        // whole text.
        EXPECT_TRUE(label->isHidden());
        EXPECT_TRUE(label->text().isEmpty());
        ASSERT_FALSE(view->isHidden());
        EXPECT_EQ(view->toPlainText(), text);
        EXPECT_EQ((strip->y() - (view->y() + view->height())) * kTwipsPerPixel, 240);
        // The bottom of the button strip must lie no more than 600 twips below the box's height.
        EXPECT_LE(strip->y() + strip->height(), box.height() + TwipsToPixels(600));

        bool onScreen = false;
        int answer = -1;
        // The single shot runs once ShowModal's loop is running. It checks that the framed box is
        // on screen and that OK has the focus, then presses Return to answer.
        QTimer::singleShot(0, &box, [&] {
            onScreen = screen.contains(box.frameGeometry());
            EXPECT_EQ(box.focusWidget(), Button(box, "cmdOK"));
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        });
        ShowModal(box);
        answer = box.Response();
        EXPECT_TRUE(onScreen) << box.frameGeometry().height() << " of " << screen.height();
        EXPECT_EQ(answer, mrOK);
    }
}

// Each line of the text as the shown box lays it out, with the width the lines must fit: the
// label's, or the scrolling view's.
std::pair<QStringList, int> ShownLines(const frmMessageBox& box) {
    // When the label is visible, its own Lines at its width are used. Otherwise each block of the
    // view is laid out and each line's slice of text is taken. A newline is added after every
    // block but the last, so the joined lines give back the text exactly. The view's width is its
    // viewport less the document margin on both sides.
    const auto* label = box.findChild<WrappingLabel*>(QStringLiteral("lblText"));
    if (!label->isHidden())
        return {label->Lines(label->width()), label->width()};
    const auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("txtLongText"));
    QStringList lines;
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next()) {
        view->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
        if (block.next().isValid())
            lines.back() += QLatin1Char('\n');
    }
    return {lines,
            view->viewport()->width() - 2 * static_cast<int>(view->document()->documentMargin())};
}

// Every character can be read: the lines hold the whole text, none is wider than its place, and
// the label is tall enough for them all. An ordinary text still breaks only at its spaces.
TEST(MessageBoxWindowTest, AWordLongerThanALineBreaksWhereItMust) {
    // A path of 123 characters, 101 of them in one unbroken name, too long for a line.
    const QString path = QStringLiteral("/srv/claims/") + QString(101, QLatin1Char('x')) +
                         QStringLiteral("/claim.qx3");
    ASSERT_EQ(path.size(), 123);
    const QString saveFailed = QStringLiteral("There was a problem writing to the following "
                                              "path:\n\n") +
                               path +
                               QStringLiteral("\n\nThe error reported is:\n\n13 - "
                                              "Permission denied");
    // The path must break inside a word without scrolling. The 20000-character word must scroll.
    // Ordinary words must break only at spaces.
    const struct {
        const char* name;
        QString text;
        bool scrolls;
        bool atSpacesOnly;
    } cases[] = {
        {"a long path", saveFailed, false, false},
        {"a 20,000-character word", QString(20000, QLatin1Char('w')), true, false},
        {"ordinary words",
         QStringLiteral("Fee Earners will be created for the following groups, each with the "
                        "name of its group and the rates of its rate set, once you answer Yes."),
         false, true},
    };
    for (const auto& c : cases) {
        frmMessageBox box;
        box.Initialise(c.text, QStringLiteral("File Not Saved"), mbOK, miError);
        box.show();
        // The box must be exposed so the lines checked are the ones actually laid out on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box)) << c.name;
        EXPECT_EQ(!box.findChild<QPlainTextEdit*>(QStringLiteral("txtLongText"))->isHidden(),
                  c.scrolls)
            << c.name;
        const auto [lines, width] = ShownLines(box);
        const QFontMetrics metrics(box.findChild<QWidget*>(QStringLiteral("lblText"))->font());
        EXPECT_GT(lines.size(), 1) << c.name;
        EXPECT_EQ(lines.join(QString()), c.text) << c.name;
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), width)
                << c.name << ": " << line.left(60).toStdString();
        if (!c.scrolls) {
            const QWidget* label = box.findChild<QWidget*>(QStringLiteral("lblText"));
            // For a label, its height must hold every line at the font's line height.
            EXPECT_GE(label->height(), lines.size() * metrics.height()) << c.name;
        }
        if (c.atSpacesOnly) {
            // Every line but the last must end in the space where it broke.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
        }
        box.hide();
    }
}

TEST(MessageBoxWindowTest, PlaysTheAlertFromTheProgramFolderOnlyWithTheSoundOn) {
    test::FakeSoundPlayer player;
    bool soundOn = false;
    // The preference reads `soundOn` by reference. It is set back to nullptr before the
    // assertions, so nothing later calls a function that refers to this test's local.
    SetSoundPreference([&] { return soundOn; });
    {
        frmMessageBox box;
        box.Initialise(QStringLiteral("Text"), QStringLiteral("Title"), mbOK, miError);
    }
    EXPECT_TRUE(player.played.isEmpty());
    soundOn = true;
    {
        frmMessageBox box;
        box.Initialise(QStringLiteral("Text"), QStringLiteral("Title"), mbOK, miError);
    }
    SetSoundPreference(nullptr);
    ASSERT_EQ(player.played.size(), 1);
    // One alert from the second box only, read from the Sounds folder under the program's folder.
    EXPECT_EQ(player.played[0], QCoreApplication::applicationDirPath() + "/Sounds/Alert.wav");
}

TEST(MessageBoxWindowTest, WritesItsNameToTheLog) {
    test::RecordingServices services;
    frmMessageBox box;
    // Constructing the box alone logs its opening line.
    EXPECT_EQ(services.log, std::vector<std::string>{"frmMessageBox Opened"});
}

// Shows a real box through CustomMessage and lets act drive it once it is on screen. Every
// case first tries Escape and the window's close, which must leave the box open.
int Drive(int buttons, const std::function<void(frmMessageBox&)>& act, bool* stayedOpen) {
    // The single shot fires inside CustomMessage's modal loop. It finds the box on screen, tries
    // Escape and a close, and records whether the box is still visible before running `act`.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box on screen";
            return;
        }
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        box->close();
        *stayedOpen = box->isVisible();
        act(*box);
    });
    // A watchdog: a box left open fails the test instead of blocking it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the message box was left open";
        if (QWidget* box = QApplication::activeModalWidget())
            box->hide();
    });
    watchdog.start(10000);
    // CustomMessage blocks until the box is answered and returns the answer.
    return CustomMessage(QStringLiteral("Save the changes?"), QStringLiteral("Save?"), buttons,
                         miQuestion);
}

TEST(MessageBoxWindowTest, AnswersWithTheButtonPressedAndIgnoresEscapeAndClose) {
    auto key = [](const char* button, Qt::Key k) {
        // `key` focuses the named button before pressing, so Return or Space acts on that button
        // rather than the default.
        return [=](frmMessageBox& box) {
            oCustomButton* target = Button(box, button);
            target->setFocus();
            QTest::keyClick(target, k);
        };
    };
    auto click = [](const char* button) {
        return [=](frmMessageBox& box) {
            QTest::mouseClick(Button(box, button), Qt::LeftButton, {}, QPoint(10, 10));
        };
    };
    // Return goes to whatever has the focus, which is the default button the box focused when it
    // opened.
    auto enter = [](frmMessageBox& box) { QTest::keyClick(box.focusWidget(), Qt::Key_Return); };
    struct Case {
        const char* name;
        int buttons;
        std::function<void(frmMessageBox&)> act;
        int answer;
    };
    const Case cases[] = {
        {"OK: Enter", mbOK, enter, mrOK},
        {"OK/Cancel: Enter answers OK", mbOKCancel, enter, mrOK},
        {"OK/Cancel: Cancel", mbOKCancel, click("cmdCancel"), mrCancel},
        {"Yes/No: Enter answers Yes", mbYesNo, enter, mrYes},
        {"Yes/No: No", mbYesNo, click("cmdNo"), mrNo},
        {"Yes/No/Cancel: tab to No and Enter", mbYesNoCancel, key("cmdNo", Qt::Key_Return), mrNo},
        {"Yes/No/Cancel: Space on Cancel", mbYesNoCancel, key("cmdCancel", Qt::Key_Space),
         mrCancel},
        {"Yes/No/Cancel: Yes", mbYesNoCancel, click("cmdYes"), mrYes},
    };
    for (const Case& c : cases) {
        bool stayedOpen = false;
        EXPECT_EQ(Drive(c.buttons, c.act, &stayedOpen), c.answer) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name << ": Escape or the close closed the box";
        // After each answer, no modal window is left counted as open.
        EXPECT_EQ(OpenModalCount(), 0);
    }
}

TEST(MessageBoxWindowTest, AnAutomaticOkAnswersOkByItself) {
    frmMessageBox box;
    // The extra last argument asks for the automatic OK, so the box must answer without any input.
    box.Initialise(QStringLiteral("Saved."), QStringLiteral("Saved"), mbOKCancel, miNotice, 1);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If no automatic answer comes within five seconds, the box is hidden so ShowModal returns and
    // the failure is recorded.
    QObject::connect(&watchdog, &QTimer::timeout, &box, [&] {
        ADD_FAILURE() << "no automatic OK";
        box.hide();
    });
    watchdog.start(5000);
    ShowModal(box);
    EXPECT_EQ(box.Response(), mrOK);
}

} // namespace
} // namespace qx3
