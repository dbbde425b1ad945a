// The start window: the wait before the main window, and the three set-up keys that stop it.
#include <QTest>

#include "ShellSetupFixture.h"
#include "Regional.h"
#include "Version.h"
#include "frmSplash.h"

namespace qx3::test {
namespace {

// A folder chooser that notes whether the splash was still waiting while it was open.
class WatchingFolderChooser : public InstalledFake<IFolderChooser> {
public:
    QString ChooseFolder(const QString& title, QWidget*) override {
        titles.push_back(title);
        waitingWhileOpen.push_back(splash && splash->InitTimer().isActive());
        return answer;
    }
    frmSplash* splash = nullptr;
    QString answer;
    QStringList titles;
    std::vector<bool> waitingWhileOpen;
};

class SplashTest : public ShellSetupTest {
protected:
    int started = 0;
    frmSplash splash{[this] { ++started; }};
};

TEST_F(SplashTest, TheMainWindowStartsOnceWhenTheWaitIsOverAndTheSplashHides) {
    EXPECT_EQ(splash.windowTitle(), "Tolvex QX3 : Loading");
    EXPECT_TRUE(splash.VersionText().contains(QString::number(Today().year())));
    EXPECT_TRUE(splash.VersionText().endsWith("Version " + GetVersionInfo()));
    splash.show();
    EXPECT_TRUE(splash.InitTimer().isActive());
    EXPECT_EQ(splash.InitTimer().interval(), 750);
    EXPECT_TRUE(splash.InitTimer().isSingleShot());
    QTRY_COMPARE_WITH_TIMEOUT(started, 1, 5000);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.InitTimer().isActive());
    // Once started, the keys do nothing and nothing starts twice.
    EXPECT_FALSE(splash.RunSetUpKey("r"));
    splash.tmrInit_Timer();
    EXPECT_EQ(started, 1);
}

TEST_F(SplashTest, ASetUpKeyStopsTheWaitForItsTaskAndStartsItAfresh) {
    WatchingFolderChooser chooser;
    chooser.splash = &splash;
    chooser.answer = Q(dir.path());
    splash.show();
    QTest::keyClick(&splash, Qt::Key_P);
    EXPECT_EQ(chooser.titles, QStringList{"Please select a valid database folder"});
    EXPECT_EQ(chooser.waitingWhileOpen, std::vector<bool>{false});
    EXPECT_EQ(StoredDatabasePath(), Q(dir.path()));
    EXPECT_TRUE(splash.InitTimer().isActive()) << "the wait begins afresh";
    EXPECT_EQ(started, 0);

    // "d" makes a database in the chosen folder; a cancelled choice changes nothing.
    chooser.answer = Q(dir.file("new"));
    std::filesystem::create_directory(dir.file("new"));
    systemBox.Answer(SystemAnswer::OK);
    QTest::keyClick(&splash, Qt::Key_D);
    EXPECT_TRUE(std::filesystem::exists(dir.file("new/Preferences Database.tvp")));
    EXPECT_EQ(StoredDatabasePath(), Q(dir.file("new")));
    EXPECT_EQ(systemBox.shown.back().Title, "Databases");

    // "r" asks first; No keeps the folder.
    systemBox.Answer(SystemAnswer::No);
    QTest::keyClick(&splash, Qt::Key_R);
    EXPECT_EQ(systemBox.shown.back().Title, "Reset");
    EXPECT_EQ(StoredDatabasePath(), Q(dir.file("new")));
    systemBox.Answer(SystemAnswer::Yes);
    QTest::keyClick(&splash, Qt::Key_R);
    EXPECT_EQ(StoredDatabasePath(), "");
    EXPECT_EQ(chooser.waitingWhileOpen, (std::vector<bool>{false, false}));
}

TEST_F(SplashTest, OnlyTheThreeLowerCaseLettersAreKeys) {
    splash.show();
    for (const char* key : {"P", "R", "D", "x", "", "pr"})
        EXPECT_FALSE(splash.RunSetUpKey(key)) << key;
    QTest::keyClick(&splash, 'P'); // no folder chooser is scripted
    EXPECT_TRUE(splash.InitTimer().isActive());
}

} // namespace
} // namespace qx3::test
