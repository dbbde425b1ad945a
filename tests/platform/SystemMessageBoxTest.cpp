/*
 * Checks the message box that MakeSystemMessageBox builds and the default ISystemMessageBox that
 * shows it modally. A long unbroken path wraps within the label so every character stays on
 * screen. Text taller than the screen moves into a scrolling view, with the buttons still inside
 * the box. Enter and Escape give the expected answers. Where Show runs its own modal loop, a
 * zero-delay timer queued beforehand presses the key on the active modal widget once that loop is
 * running.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "SystemMessageBox.h"
#include "WrappingLabel.h"

namespace qx3 {
namespace {

// The file name is 251 'x' characters plus ".qx3", 255 in all, with no space at which the label
// could break.
TEST(SystemMessageBoxTest, EveryCharacterOfALongPathShowsWithinTheScreen) {
    // A file name at the file system's limit, as a failed save names it.
    const QString path = QStringLiteral("/home/solicitor/claims/") + QString(251, QLatin1Char('x')) +
                         QStringLiteral(".qx3");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"a long path", QStringLiteral("There was a problem writing to the following path:\n\n") +
                            path + QStringLiteral("\n\nThe error reported is:\n\n13 - Permission denied")},
        {"a short text", QStringLiteral("The folder could not be made.")},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QDialog> box =
            MakeSystemMessageBox({c.text, QStringLiteral("File Not Saved")}, nullptr);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get())) << c.name;
        const auto* label = box->findChild<WrappingLabel*>(QStringLiteral("lblText"));
        ASSERT_NE(label, nullptr);
        // Joined with nothing between them, the lines must give back the whole text, so wrapping
        // may neither drop nor add a character.
        const QStringList lines = label->Lines(label->contentsRect().width());
        EXPECT_EQ(lines.join(QString()), c.text) << c.name;
        const QFontMetrics metrics(label->font());
        // Each line is measured without its end spaces, against the same width it was wrapped to.
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), label->contentsRect().width())
                << c.name << ": " << line.left(40).toStdString();
        EXPECT_GE(label->height(), lines.size() * metrics.height()) << c.name;
        EXPECT_LE(box->width(), QGuiApplication::primaryScreen()->availableGeometry().width())
            << c.name;
        box->hide();
    }
}

// A text too tall for the screen (a path of 112 KB named by a failed read, or thousands of lines)
// is there whole in a view that scrolls; the box keeps within 80% of the screen's height with its
// buttons in sight, and Enter still answers.
TEST(SystemMessageBoxTest, ATextTallerThanTheScreenScrollsAndTheButtonsStayInSight) {
    // 580 folders of 200 characters with 579 slashes make 116,579 characters; with the 26 around
    // them the path is 116,605, above 112 × 1024 = 114,688.
    QStringList folders;
    for (int i = 0; i < 580; ++i)
        folders << QString(200, QLatin1Char('d'));
    const QString path = QStringLiteral("/home/solicitor/") + folders.join(QLatin1Char('/')) +
                         QStringLiteral("/claim.qx3");
    ASSERT_GT(path.size(), 112 * 1024);
    QStringList lines;
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("Line %1 of a long report").arg(i);
    const struct {
        const char* name;
        SystemMessage message;
        SystemAnswer enter;
    } cases[] = {
        {"a path of 112 KB",
         {QStringLiteral("There was a problem reading the following path:\n\n") + path +
              QStringLiteral("\n\nThe error reported is:\n\n36 - File name too long"),
          QStringLiteral("File Not Read")},
         SystemAnswer::OK},
        {"3000 lines",
         {lines.join(QLatin1Char('\n')), QStringLiteral("Report"), SystemIcon::Question,
          SystemButtons::YesNo},
         SystemAnswer::Yes},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> box = MakeSystemMessageBox(c.message, nullptr);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        const auto* view = box->findChild<QPlainTextEdit*>(QStringLiteral("txtLongText"));
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->isHidden());
        EXPECT_TRUE(box->findChild<WrappingLabel*>(QStringLiteral("lblText"))->isHidden());
        EXPECT_EQ(view->toPlainText(), c.message.Text);
        // Integer arithmetic: on an available height of 1080 the box may be at most 864 high and
        // must be at least 540.
        EXPECT_LE(box->height(), screen.height() * 4 / 5);
        EXPECT_GE(box->height(), screen.height() / 2) << "the text takes the room it may";
        const auto* buttons = box->findChild<QDialogButtonBox*>();
        EXPECT_TRUE(box->rect().contains(buttons->geometry()));
        EXPECT_GE(buttons->y(), view->geometry().bottom());
        // The box is hidden before Show, so the active modal widget the timer finds is the one
        // Show opens.
        box->hide();

        // The timer fires only once Show's modal loop processes events; an ASSERT failing inside
        // it leaves only the lambda, so no key is pressed.
        QTimer::singleShot(0, [] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            QTest::keyClick(shown, Qt::Key_Return);
        });
        EXPECT_EQ(DefaultOf<ISystemMessageBox>().Show(c.message, nullptr), c.enter);
    }
}

TEST(SystemMessageBoxTest, EnterAnswersTheDefaultAndEscapeNo) {
    const struct {
        SystemButtons buttons;
        int key;
        SystemAnswer answer;
    } cases[] = {{SystemButtons::YesNo, Qt::Key_Return, SystemAnswer::Yes},
                 {SystemButtons::YesNo, Qt::Key_Escape, SystemAnswer::No},
                 {SystemButtons::OK, Qt::Key_Return, SystemAnswer::OK},
                 {SystemButtons::OK, Qt::Key_Escape, SystemAnswer::OK}};
    // With OK alone there is no other answer to give, so Escape also returns OK.
    for (const auto& c : cases) {
        // c is captured by reference, which holds because the timer fires inside this iteration's
        // Show, before the loop moves on.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(DefaultOf<ISystemMessageBox>().Show({QStringLiteral("Overwrite?"),
                                                       QStringLiteral("Title"),
                                                       SystemIcon::Question, c.buttons},
                                                      nullptr),
                  c.answer)
            << c.key;
    }
}

} // namespace
} // namespace qx3
