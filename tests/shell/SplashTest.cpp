// The start window: the wait before the main window, and the three set-up keys that stop it.
#include <QTest>

#include "FileBytes.h"
#include "Regional.h"
#include "ShellSetupFixture.h"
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
    messageBox.Answer(mrYes); // the folder holds no preferences database yet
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

// The desktop's message box that asks "Reset", minimised with the splash and brought back while
// the clerk thinks it over: the splash shows again, and the main window must still wait for the
// answer.
class ThinkingSystemMessageBox : public InstalledFake<ISystemMessageBox> {
public:
    SystemAnswer Show(const SystemMessage& message, QWidget*) override {
        titles.push_back(message.Title);
        splash->hide();
        splash->show();
        QTest::qWait(2 * frmSplash::kInitMilliseconds);
        startedWhileOpen = *started;
        return SystemAnswer::No;
    }
    frmSplash* splash = nullptr;
    const int* started = nullptr;
    QStringList titles;
    int startedWhileOpen = -1;
};

TEST_F(SplashTest, TheStartWaitsForTheResetAnswerHoweverTheQuestionCameBack) {
    ThinkingSystemMessageBox question;
    question.splash = &splash;
    question.started = &started;
    splash.show();
    QTest::keyClick(&splash, Qt::Key_R);
    EXPECT_EQ(question.titles, QStringList{"Reset"});
    EXPECT_EQ(question.startedWhileOpen, 0);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(splash.InitTimer().isActive()) << "the wait begins afresh after the answer";
    QTRY_COMPARE_WITH_TIMEOUT(started, 1, 5000);
}

TEST_F(SplashTest, ChoosingAFolderWithoutAPreferencesDatabaseAsksFirst) {
    const std::string empty = dir.file("empty");
    const std::string holding = dir.file("holding");
    std::filesystem::create_directory(empty);
    std::filesystem::create_directory(holding);
    WriteRaw(holding + "/Preferences Database.tvp", "<QX3PreferencesDatabase/>");
    struct Case {
        std::string folder;
        int answer; // -1: no question expected
        bool stored;
    };
    for (const Case& c :
         {Case{empty, mrYes, true}, Case{empty, mrNo, false}, Case{holding, -1, true}}) {
        SCOPED_TRACE(c.folder + " answered " + std::to_string(c.answer));
        StoreDatabasePath(dir.file("before"));
        messageBox.shown.clear();
        folderChooser.Answer(Q(c.folder));
        if (c.answer >= 0)
            messageBox.Answer(c.answer);
        EXPECT_TRUE(splash.RunSetUpKey("p"));
        EXPECT_EQ(StoredDatabasePath(), Q(c.stored ? c.folder : dir.file("before")));
        if (c.answer < 0) {
            EXPECT_TRUE(messageBox.shown.empty());
            continue;
        }
        ASSERT_EQ(messageBox.shown.size(), 1u);
        const MessageRequest& asked = messageBox.shown[0];
        EXPECT_EQ(asked.Title, "Database Folder");
        EXPECT_EQ(asked.Buttons, mbYesNo);
        EXPECT_EQ(asked.Icon, miQuestion);
        EXPECT_TRUE(asked.Message.startsWith("The folder " + Q(c.folder) +
                                             " does not hold a preferences database."))
            << asked.Message.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(empty + "/Preferences Database.tvp"))
        << "choosing a folder writes nothing into it";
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
