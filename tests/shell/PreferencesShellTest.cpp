/*
 * Exercises the shell's preferences handling on the fixture's temporary folders: where the program
 * and user folders go, how a missing, damaged or unreachable preferences file is handled, and how
 * the preferences reach sounds, text replacements, the environment object, file dialogs, message
 * boxes, progress bars and the desktop opener. Each test calls the program's own functions and
 * checks the effects through the fixture's fakes (message boxes, system boxes, clock, program-end
 * counter) and through the bytes left on disk. FreshHome redirects HOME, XDG_CONFIG_HOME and Qt's
 * user settings path for one test and puts them back when it is destroyed.
 */
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

#include "ClaimSession.h"
#include "FileBytes.h"
#include "FileCommands.h"
#include "MessageBox.h"
#include "PreferencesEnvironment.h"
#include "Progress.h"
#include "Resources.h"
#include "ShellExecute.h"
#include "ShellSetupFixture.h"
#include "Sound.h"
#include "Unprivileged.h"
#include "Version.h"
#include "oAllPurposeBox.h"

namespace qx3::test {
namespace {

namespace fs = std::filesystem;

using PreferencesShellTest = ShellSetupTest;

// Lists the plain names in one folder without recursing, sorted so tests can compare them with a
// fixed vector whatever order the file system returns; directory_iterator throws if the folder
// does not exist.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Points the user's home and configuration at a folder of the test's for its lifetime.
class FreshHome {
public:
    // The config folder is created before the variables change, and the originals are saved by
    // Keep first so the destructor can restore them.
    explicit FreshHome(const std::string& home) : m_home(home), m_config(home + "/.config") {
        fs::create_directories(m_config);
        Keep("HOME");
        Keep("XDG_CONFIG_HOME");
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        // Points Qt's native user-scope settings at the fresh folder too, so QSettings reads and
        // writes land there rather than under the real home.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_config));
    }
    ~FreshHome() {
        // Keep stores an unset variable as an empty string, so an empty saved value is unset again
        // here rather than set to empty.
        for (const auto& [name, value] : m_saved)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
        // Runs after HOME is restored, so QDir::homePath() here gives the original home again.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QDir::homePath() + "/.config");
    }
    const std::string& Config() const { return m_config; }

private:
    void Keep(const char* name) {
        const char* value = std::getenv(name);
        m_saved.emplace_back(name, value ? value : "");
    }
    std::string m_home;
    std::string m_config;
    // Name and original value of each variable changed, in the order Keep saw them.
    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(PreferencesShellTest, AFreshHomeGetsTheStandardFoldersAndNothingElse) {
    const FreshHome home(dir.file("home"));
    SetStoredSettingsFile({}); // the user's own settings, in the fresh home
    // Creates the Databases and Logs folders under app; both must be private to the owner, mode
    // 0700.
    PrepareProgramFolders();
    CreatePreferencesDatabase();
    EXPECT_EQ(Mode(app + "/Databases"), 0700);
    EXPECT_EQ(Mode(app + "/Logs"), 0700);
    EXPECT_TRUE(Entries(app + "/Databases").empty()); // reading a missing file makes none
    ASSERT_NE(Preferences(), nullptr);
    // With no file on disk the load reports Missing and the values come from the template, hence
    // the 17.50 VAT rate.
    EXPECT_EQ(Preferences()->LoadOutcome(), PreferencesLoad::Missing);
    EXPECT_EQ(Preferences()->DefaultVATRate(), "17.50");
    EXPECT_TRUE(StoredSettingsLocation().startsWith(QString::fromStdString(home.Config())));
    EXPECT_EQ(StoredDatabasePath(), Q(app + "/Databases"));
    // The database folder is written to the user's own settings file under the fresh config
    // folder.
    EXPECT_TRUE(
        QSettings(QString::fromStdString(home.Config() + "/Tolvex/QX3.conf"), QSettings::IniFormat)
            .contains("Database Path"));
    // A missing preferences file is not fatal: the program-end counter stays at zero.
    EXPECT_EQ(programEnds, 0);
}

// The program installed by someone else: its folder is not the user's to write in. The user's
// own data folder takes the preferences, starting from the installed ones, and the logs.
TEST_F(PreferencesShellTest, AUserWhoCannotWriteInTheProgramFolderUsesTheirOwnDataFolder) {
    fs::create_directory(app + "/Databases");
    // Starts from the shipped preferences resource with its 17.50 rate changed to 20.00, so
    // reading 20.00 later proves the installed file was used rather than the template.
    std::string installed = GetResourceData("xmlQX3PreferencesDatabase", kXmlResourceType);
    installed.replace(installed.find("17.50"), 5, "20.00");
    WriteRaw(app + "/Databases/Preferences Database.tvp", installed);
    ::chmod(app.c_str(), 0555);
    // An empty settings file that is handed, with the test folder, to the unprivileged user below.
    WriteRaw(dir.file("settings.ini"), "");
    ASSERT_TRUE(GiveToUnprivileged(dir.path()) && GiveToUnprivileged(dir.file("settings.ini")));
    const std::string data = dir.file("data");
    // The lambda runs as an unprivileged user; each failed group of checks sets its own bit, so a
    // nonzero result tells which groups failed.
    const int result = RunUnprivileged([&] {
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        const QString own = Q(data + "/TolvexQX3");
        int failures = 0;
        // With the program folder not writable, both folders resolve under the XDG data folder set
        // above.
        if (DatabasesFolder() != own + "/Databases" || LogsFolder() != own + "/Logs")
            failures |= 1;
        PrepareProgramFolders();
        CreatePreferencesDatabase();
        if (Preferences()->LoadOutcome() != PreferencesLoad::Loaded ||
            Preferences()->DefaultVATRate() != "20.00")
            failures |= 2;
        Preferences()->SetLog(true);
        WriteLog("written");
        // Logging and saving must both succeed in the user's own folders.
        if (!QFileInfo(LogFilePath(clock.now)).isFile() || !SavePreferences())
            failures |= 4;
        if (!systemBox.shown.empty())
            failures |= 8;
        return failures;
    });
    ::chmod(app.c_str(), 0755);
    // A negative result means the child could not be run as another user, so the test is skipped
    // instead of failed.
    if (result < 0)
        GTEST_SKIP() << "cannot run a child process as an unprivileged user";
    EXPECT_EQ(result, 0);
    // Nothing new was written into the read-only program folder: it still holds only the Databases
    // folder made above.
    EXPECT_EQ(Entries(app), (std::vector<std::string>{"Databases"}));
}

TEST_F(PreferencesShellTest, ADamagedFileIsRecoveredTheUserToldAndNothingElseLost) {
    const std::string databases = app + "/Databases";
    fs::create_directories(databases);
    const std::string file = databases + "/Preferences Database.tvp";
    // Cut off in mid-element, so the XML cannot be parsed.
    const std::string damaged = "<preferencesdatabase><replacements><replacement><input";
    WriteRaw(file, damaged);
    // An unrelated claim file in the same folder, checked afterwards to show recovery touches
    // nothing but the preferences.
    WriteRaw(databases + "/Smith v Smith.qx3", "<tvqform />");
    // Queues the OK answer for the one message that tells the user about the damaged file.
    messageBox.Answer(mrOK);
    CreatePreferencesDatabase();
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].Title, "Preferences");
    EXPECT_TRUE(messageBox.shown[0].Message.contains(Q(file)));
    EXPECT_TRUE(messageBox.shown[0].Message.contains(Q(file + ".damaged")));
    ASSERT_NE(Preferences(), nullptr);
    // The recovered preferences fall back to defaults, in which sound is on.
    EXPECT_TRUE(Preferences()->PlaySound());
    EXPECT_EQ(RawBytes(file), damaged); // untouched until a save

    Preferences()->AddReplacement()->SetInputText("abc");
    ASSERT_TRUE(SavePreferences());
    // Only at the save is the damaged content kept beside the file under the .damaged suffix and
    // the file itself rewritten.
    EXPECT_EQ(RawBytes(file + ".damaged"), damaged);
    EXPECT_EQ(RawBytes(databases + "/Smith v Smith.qx3"), "<tvqform />");
    EXPECT_NE(RawBytes(file).find("<inputtext>abc</inputtext>"), std::string::npos);
    EXPECT_EQ(StoredDatabasePath(), Q(databases));
}

TEST_F(PreferencesShellTest, TheFolderGoneAtSaveKeepsTheSettingsAndTheProgramRunning) {
    const std::string share = dir.file("share");
    fs::create_directories(share);
    // The stored database path points at a folder outside app that the test removes before saving.
    StoreDatabasePath(share);
    CreatePreferencesDatabase();
    Preferences()->SetDefaultVATRate("20.00");
    fs::remove_all(share);
    systemBox.Answer(SystemAnswer::OK);
    // Saving into the vanished folder fails with a Folder Error box, but the program does not end
    // and the folder is not recreated.
    EXPECT_FALSE(SavePreferences());
    EXPECT_EQ(systemBox.shown.at(0).Title, "Folder Error");
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(fs::exists(share));
    ASSERT_NE(Preferences(), nullptr);
    // The unsaved change stays in memory for the next attempt.
    EXPECT_EQ(Preferences()->DefaultVATRate(), "20.00");
    // Once the share is back the next save goes through.
    fs::create_directories(share);
    EXPECT_TRUE(SavePreferences());
    // In the saved file the rate appears with its dot written as %2E.
    EXPECT_NE(RawBytes(share + "/Preferences Database.tvp").find("20%2E00"), std::string::npos);
}

TEST_F(PreferencesShellTest, TheFolderMissingAtStartUpEndsTheProgram) {
    // The stored path names a folder that was never created.
    StoreDatabasePath(dir.file("share"));
    systemBox.Answer(SystemAnswer::OK);
    CreatePreferencesDatabase();
    EXPECT_EQ(systemBox.shown.at(0).Title, "Folder Error");
    // At start-up the same error ends the program once.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(PreferencesShellTest, SoundsFollowThePlaySoundSetting) {
    // Records the names of the files played while it lives.
    FakeSoundPlayer player;
    PlayWav("Alert.wav"); // no preferences yet: silent
    LoggingPreferences();
    PlayWav("Blip.wav");
    // Turning the setting off silences later sounds at once, so only the middle call is recorded.
    Preferences()->SetPlaySound(false);
    PlayWav("Blip Low.wav");
    EXPECT_EQ(player.played, QStringList{"Blip.wav"});
}

TEST_F(PreferencesShellTest, TheReplacementsAreHandedOnInListOrder) {
    EXPECT_TRUE(CurrentReplacements().empty());
    auto& preferences = LoggingPreferences();
    for (const auto& [in, out] : {std::pair{"abc", "alpha beta"}, std::pair{"a1", "b2"}}) {
        const auto item = preferences.AddReplacement();
        item->SetInputText(in);
        item->SetOutputText(out);
    }
    const auto list = CurrentReplacements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].InputText, "abc");
    EXPECT_EQ(list[0].OutputText, "alpha beta");
    EXPECT_EQ(list[1].InputText, "a1");

    // A minimal multi-line text box with the caret just after the typed space.
    struct Box : IReplaceableText {
        QString Text() const override { return text; }
        int SelStart() const override { return caret; }
        bool OneLine() const override { return false; }
        void Replace(const QString& newText, int newCaret) override {
            text = newText;
            caret = newCaret;
        }
        QString text = "abc ";
        int caret = 4;
    } box;
    // The space just typed ends the word before the caret, abc, which is swapped for its output
    // while the space stays.
    ApplyReplacements(Qt::Key_Space, box);
    EXPECT_EQ(box.text, "alpha beta ");
}

TEST_F(PreferencesShellTest, AReplacementsLineBreakArrivesInTheBoxAsOneLineBreak) {
    const auto item = LoggingPreferences().AddReplacement();
    item->SetInputText("addr");
    item->SetOutputText("1 High St\r\nTown"); // stored as every text is, with CR LF
    oAllPurposeBox box;
    box.SetMultiLine(true);
    QTest::keyClicks(box.Editor(), " end");
    QTest::keyClick(box.Editor(), Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home put the caret before the earlier text, so the space after addr triggers the
    // replacement in front of it.
    QTest::keyClicks(box.Editor(), "addr x");
    EXPECT_EQ(box.Editor()->toPlainText(), "1 High St\nTown x end");
    // The editor holds a single LF where the box's Text() gives back CR LF.
    EXPECT_EQ(box.Text(), "1 High St\r\nTown x end");
}

TEST_F(PreferencesShellTest, TheEnvironmentReadsThePreferencesAtEachRead) {
    // Built before any preferences exist; each getter reads the current preferences at call time,
    // so later changes show through the same object.
    PreferencesEnvironment environment;
    EXPECT_EQ(environment.DefaultVATRate(), "17.50"); // the template's, before any preferences
    EXPECT_FALSE(environment.AutoRefreshPreview());
    auto& preferences = LoggingPreferences();
    preferences.SetDefaultVATRate("20.00");
    preferences.SetAutoBackup(true);
    preferences.SetAutoBackupPath("/srv/backups");
    preferences.SetAutoDeleteBackups(true);
    preferences.SetAutoRefreshPreview(true);
    EXPECT_EQ(environment.DefaultVATRate(), "20.00");
    EXPECT_TRUE(environment.AutoBackup());
    EXPECT_EQ(environment.AutoBackupPath(), "/srv/backups");
    EXPECT_TRUE(environment.AutoDeleteBackups());
    EXPECT_TRUE(environment.AutoRefreshPreview());
    EXPECT_EQ(environment.VersionInfo(), GetVersionInfo().toStdString());
    // Written to the log file for the fixture clock's time, stamped with date and time and ended
    // with CR LF.
    environment.WriteLog("Begin Autosave");
    EXPECT_EQ(RawBytes(LogFilePath(clock.now).toStdString()),
              "15/01/2026 10:00:00 : Begin Autosave\r\n");
}

// The folder the file dialogs last used is kept in the stored settings (the test's own file, never
// the user's): the next run's Open starts there while the folder exists, and at home once it is
// gone.
TEST_F(PreferencesShellTest, TheNextRunsFileDialogsStartInTheFolderLastUsedWhileItExists) {
    // Hands out queued answers to the file dialogs and records each request's start folder.
    FakeFileDialogs dialogs;
    const std::string claims = dir.file("claims");
    fs::create_directory(claims);
    {
        PreferencesEnvironment environment;
        ClaimSession session;
        FileCommands firstRun(session, environment);
        ASSERT_TRUE(firstRun.NewForm(true));
        dialogs.Answer(Q(claims + "/Smith.qx3"));
        ASSERT_EQ(firstRun.SaveForm(true), SaveResult::Saved);
    }
    // The folder the save dialog used reached the test's settings file.
    EXPECT_NE(RawBytes(dir.file("settings.ini")).find(claims), std::string::npos);

    PreferencesEnvironment environment;
    ClaimSession session;
    FileCommands nextRun(session, environment);
    ASSERT_TRUE(nextRun.NewForm(true));
    // Two empty answers cancel both Open dialogs below; only each request's start folder is
    // checked.
    dialogs.Answer("").Answer("");
    nextRun.OpenForm();
    EXPECT_EQ(dialogs.requests.back().StartFolder.toStdString(), claims);
    fs::remove_all(claims);
    nextRun.OpenForm();
    // With the folder removed the dialog starts in the home folder instead.
    EXPECT_EQ(dialogs.requests.back().StartFolder.toStdString(), QDir::homePath().toStdString());
}

// Progress bar that only keeps what it is given, starting at a maximum of 100 and a value of zero.
class RecordingBar : public IProgressBar {
public:
    long Max() const override { return max; }
    void SetMax(long m) override { max = m; }
    long Value() const override { return value; }
    void SetValue(long v) override { value = v; }
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    long max = 100;
    long value = 0;
    QString text;
};

TEST_F(PreferencesShellTest, TheModelsServicesReachTheProgramsWindows) {
    // The queued mrNo is what CustomMessage returns, so the answer comes from the box shown.
    messageBox.Answer(mrNo);
    EXPECT_EQ(Services().CustomMessage("Save changes?", "Save", mbYesNoCancel, miQuestion), mrNo);
    EXPECT_EQ(messageBox.shown.at(0).Message, "Save changes?");
    EXPECT_EQ(messageBox.shown[0].Buttons, mbYesNoCancel);
    EXPECT_EQ(messageBox.shown[0].Icon, miQuestion);

    systemBox.Answer(SystemAnswer::OK);
    Services().SystemErrorMessage("There was a problem", "File Not Read");
    EXPECT_EQ(systemBox.shown.at(0).Title, "File Not Read");
    EXPECT_EQ(systemBox.shown[0].Icon, SystemIcon::Critical);

    RecordingBar bar;
    // The services send progress to whichever bar is registered here.
    SetProgressBar(&bar);
    Services().SetProgress(3, 10, "Loading , please wait...");
    EXPECT_EQ(bar.value, 3);
    EXPECT_EQ(bar.max, 10);
    EXPECT_EQ(bar.text, "Loading , please wait...");
    Services().ClearProgress();
    EXPECT_EQ(bar.value, 0);
    EXPECT_EQ(bar.text, "");
    // Unregisters the bar before it goes out of scope.
    SetProgressBar(nullptr);
}

TEST_F(PreferencesShellTest, OpeningHandsFoldersOwnFilesAndAddressesToTheDesktop) {
    const std::string guide = app + "/Documentation/User Guide.pdf";
    fs::create_directories(app + "/Documentation");
    WriteRaw(guide, "%PDF");
    WriteRaw(dir.file("outside.sh"), "#!/bin/sh");
    fs::create_directories(dir.file("exports"));
    struct Case {
        std::string path;
        QUrl opened; // empty: refused
    };
    // Accepted: a file inside the program folder, an existing folder, and https and mailto
    // addresses; refused: a file outside the program folder, the same reached through .. from
    // inside it, a missing folder, a file URL and the javascript scheme.
    const std::vector<Case> cases{
        {guide, QUrl::fromLocalFile(Q(guide))},
        {dir.file("exports"), QUrl::fromLocalFile(Q(dir.file("exports")))},
        {"https://www.example.com/support", QUrl("https://www.example.com/support")},
        {"mailto:support@example.com", QUrl("mailto:support@example.com")},
        {dir.file("outside.sh"), QUrl()},
        {app + "/Documentation/../../outside.sh", QUrl()},
        {dir.file("no such folder"), QUrl()},
        {"file:///bin/sh", QUrl()},
        {"javascript:alert(1)", QUrl()},
    };
    for (const Case& c : cases) {
        // A fresh opener for each case, so opened holds only what this case handed over.
        FakeDesktopOpener opener;
        EXPECT_EQ(ShellExecuteOpen(Q(c.path)), !c.opened.isEmpty()) << c.path;
        if (c.opened.isEmpty())
            EXPECT_TRUE(opener.opened.empty()) << c.path;
        else
            EXPECT_EQ(opener.opened, std::vector<QUrl>{c.opened}) << c.path;
    }
    // An opener that reports failure makes ShellExecuteOpen return false even for an accepted
    // file.
    FakeDesktopOpener refusing;
    refusing.result = false;
    EXPECT_FALSE(ShellExecuteOpen(Q(guide)));
}

TEST_F(PreferencesShellTest, TheVersionIsThreePlainNumbers) {
    EXPECT_EQ(GetVersionInfo(), QX3_PROJECT_VERSION);
    // Three dot-separated numbers, none with a leading zero unless it is 0 itself.
    EXPECT_TRUE(QRegularExpression("^(0|[1-9][0-9]*)(\\.(0|[1-9][0-9]*)){2}$")
                    .match(GetVersionInfo())
                    .hasMatch());
}

} // namespace
} // namespace qx3::test
