#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "SystemMessageBox.h"
#include "WrappingLabel.h"

namespace qx3 {
namespace {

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
        const QStringList lines = label->Lines(label->contentsRect().width());
        EXPECT_EQ(lines.join(QString()), c.text) << c.name;
        const QFontMetrics metrics(label->font());
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), label->contentsRect().width())
                << c.name << ": " << line.left(40).toStdString();
        EXPECT_GE(label->height(), lines.size() * metrics.height()) << c.name;
        EXPECT_LE(box->width(), QGuiApplication::primaryScreen()->availableGeometry().width())
            << c.name;
        box->hide();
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
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(DefaultOf<ISystemMessageBox>().Show(
                      {QStringLiteral("Overwrite?"), QStringLiteral("Title"),
                       SystemIcon::Question, c.buttons},
                      nullptr),
                  c.answer)
            << c.key;
    }
}

} // namespace
} // namespace qx3
