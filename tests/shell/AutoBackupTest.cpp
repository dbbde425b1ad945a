// Automatic backups on a fake clock, and the pruning of old backups at start-up.
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>
#include <filesystem>
#include <set>

#include "FileAccess.h"
#include "LongNames.h"
#include "ShellTestSupport.h"
#include "mdAutoDeleteBackups.h"
#include "mdAutoSave.h"

namespace qx3::test {
namespace {

namespace fs = std::filesystem;

class AutoBackupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        fs::create_directory(dir.file("backups"));
        environment.autoBackup = true;
        environment.autoBackupPath = dir.file("backups");
    }
    std::string Backup(const std::string& name) { return dir.file("backups/" + name); }
    // Starts the count with the first tick and moves the clock on by the seconds given.
    void StartAndWait(qint64 seconds) {
        timer.Tick();
        clock.Advance(seconds);
        timer.Tick();
    }

    FakeClock clock;
    AutoBackupTimer timer{session, environment};
};

TEST_F(AutoBackupTest, TheFirstCopyComesTenMinutesAfterTheFirstTick) {
    QSignalSpy attempts(&timer, &AutoBackupTimer::BackupAttempted);
    timer.Tick(); // only starts the count
    EXPECT_EQ(timer.Stamp(), clock.now);
    clock.Advance(590);
    timer.Tick();
    EXPECT_EQ(attempts.count(), 0);
    EXPECT_FALSE(fs::exists(Backup("New QX3 File.qx3")));
    clock.Advance(10);
    timer.Tick();
    ASSERT_EQ(attempts.count(), 1);
    EXPECT_EQ(attempts.at(0).at(0).value<AutoSaveResult>(), AutoSaveResult::Written);
    EXPECT_EQ(RawBytes(Backup("New QX3 File.qx3")), Claim().XMLOutput());
    EXPECT_EQ(timer.Stamp(), clock.now);
    // The next one another ten minutes on, whether or not anything changed.
    clock.Advance(599);
    timer.Tick();
    clock.Advance(1);
    timer.Tick();
    EXPECT_EQ(attempts.count(), 2);
}

// Ten minutes are ten minutes of waiting, whatever is done to the time of day meanwhile.
TEST_F(AutoBackupTest, SettingTheClockBackDoesNotHoldUpTheNextCopy) {
    QSignalSpy attempts(&timer, &AutoBackupTimer::BackupAttempted);
    timer.Tick();
    clock.now = clock.now.addSecs(-3600);
    clock.Advance(600);
    timer.Tick();
    EXPECT_EQ(attempts.count(), 1);
    // Set forward, it brings no copy early either.
    clock.now = clock.now.addDays(1);
    timer.Tick();
    EXPECT_EQ(attempts.count(), 1);
}

// Someone with access to a shared backup folder plants a link named like the claim's copy,
// aimed at a file of the user's.
TEST_F(AutoBackupTest, ALinkPlantedInTheBackupFolderIsReplacedNotWrittenThrough) {
    WriteRaw(dir.file("notes.txt"), "the user's notes");
    fs::create_symlink(dir.file("notes.txt"), Backup("New QX3 File.qx3"));
    EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment), AutoSaveResult::Written);
    EXPECT_EQ(RawBytes(dir.file("notes.txt")), "the user's notes");
    EXPECT_FALSE(fs::is_symlink(Backup("New QX3 File.qx3")));
    EXPECT_EQ(RawBytes(Backup("New QX3 File.qx3")), Claim().XMLOutput());
}

// Something planted beside the copy in a shared backup folder is left alone, and logged: no box
// interrupts the user every ten minutes to say so.
TEST_F(AutoBackupTest, WhatIsLeftAloneBesideACopyIsLoggedNeverShown) {
    fs::create_symlink(dir.file("notes.txt"), Backup("New QX3 File.qx3n"));
    for (int copy = 0; copy < 2; ++copy)
        EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment), AutoSaveResult::Written);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(std::count_if(services.log.begin(), services.log.end(),
                            [](const std::string& line) {
                                return line.starts_with("Files Left Alone - ");
                            }),
              1); // the second copy, the first having had nothing to replace
    EXPECT_TRUE(fs::is_symlink(Backup("New QX3 File.qx3n")));
}

TEST_F(AutoBackupTest, TheTimerTicksEveryTenSeconds) {
    timer.Start();
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(AutoBackupTimer::kTickMilliseconds, 10'000);
}

TEST_F(AutoBackupTest, ACopyIsNamedAfterTheClaimAndLeavesItsStateAlone) {
    fs::create_directory(dir.file("work"));
    SaveAt("work/Smith Costs.qx3");
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        if (edited)
            Edit();
        const QString caption = session.CaptionText();
        const std::string snapshot = session.SavedSnapshot();
        const std::string saved = RawBytes(dir.file("work/Smith Costs.qx3"));
        EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment), AutoSaveResult::Written);
        EXPECT_EQ(RawBytes(Backup("Smith Costs.qx3")), Claim().XMLOutput());
        EXPECT_EQ(Claim().path(), dir.file("work/Smith Costs.qx3"));
        EXPECT_EQ(session.SavedSnapshot(), snapshot);
        EXPECT_EQ(session.CaptionText(), caption);
        EXPECT_EQ(RawBytes(dir.file("work/Smith Costs.qx3")), saved);
    }
    EXPECT_EQ(environment.log.back(), "End Autosave");
}

// A backup folder is often shared or readable by others: the copy is as private as its claim,
// whatever the umask and whatever an earlier copy had.
TEST_F(AutoBackupTest, ACopyTakesItsClaimsModeGroupAndAccessList) {
    const struct {
        const char* name;
        mode_t mode;
        const char* acl; // nullptr: none
        bool earlierCopy; // an earlier copy, open to all, stands in the folder
    } cases[] = {
        {"a private claim", 0600, nullptr, false},
        {"a claim its group may read, over an earlier copy", 0640, nullptr, true},
        {"a claim shared with one colleague", 0640, "u::rw-,u:64013:r--,g::---,m::r--,o::---",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.file("work"));
        fs::create_directory(dir.file("work"));
        SaveAt("work/Smith Costs.qx3");
        const std::string claim = dir.file("work/Smith Costs.qx3");
        ::chmod(claim.c_str(), c.mode);
        if (c.acl && !SetAccessList(claim, c.acl))
            GTEST_SKIP() << "the file system keeps no access lists";
        if (c.earlierCopy) {
            WriteRaw(Backup("Smith Costs.qx3"), "an earlier copy");
            fs::permissions(Backup("Smith Costs.qx3"), fs::perms::all);
        }
        const mode_t umask = ::umask(022);
        const AutoSaveResult result = AutoSave(Claim(), session.FilePath(), environment);
        ::umask(umask);
        ASSERT_EQ(result, AutoSaveResult::Written);
        const FileAccess copy = AccessOf(Backup("Smith Costs.qx3"));
        const FileAccess original = AccessOf(claim);
        EXPECT_EQ(copy, (FileAccess{copy.owner, original.group, c.mode, original.acl}));
        EXPECT_EQ(RawBytes(Backup("Smith Costs.qx3")), Claim().XMLOutput());
    }
}

TEST_F(AutoBackupTest, ACopyOfAnOpenedClaimIsNamedAfterTheFileOpened) {
    // Names the path stored in a claim cannot hold as they are.
    const std::vector<std::string> names = {"\u0141\u00F3d\u017A claim.qx3",
                                            "O\u00B4Neil\tcosts.qx3"};
    fs::create_directory(dir.file("work"));
    timer.Tick();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        WriteRaw(dir.file("work/" + name), Claim().XMLOutput());
        ASSERT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("work/" + name))),
                  OpenResult::Opened);
        clock.Advance(600);
        timer.Tick();
        EXPECT_EQ(RawBytes(Backup(name)), Claim().XMLOutput());
    }
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir.file("backups")))
        written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
}

// A name of 255 bytes, the file system's limit: each copy replaces the last, and the safety copy
// of the one replaced must fit too.
TEST_F(AutoBackupTest, AClaimWithANameAtTheLimitIsBackedUpEveryTime) {
    fs::create_directory(dir.file("work"));
    const std::vector<std::string> names = {NameOfBytes(kCjkLetter),
                                            NameOfBytes(kCyrillicLetter)};
    for (const std::string& name : names) {
        SaveAt("work/" + name);
        for (const char* surname : {"Smith", "Jones"}) {
            SCOPED_TRACE(surname);
            Edit(surname);
            EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment), AutoSaveResult::Written);
            EXPECT_EQ(RawBytes(Backup(name)), Claim().XMLOutput());
        }
    }
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(dir.file("backups")))
        written.insert(e.path().filename().string());
    EXPECT_EQ(written, std::set<std::string>(names.begin(), names.end()));
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(AutoBackupTest, SwitchedOffNothingIsWrittenOrLogged) {
    environment.autoBackup = false;
    StartAndWait(600);
    EXPECT_TRUE(fs::is_empty(dir.file("backups")));
    EXPECT_TRUE(environment.log.empty());
}

TEST_F(AutoBackupTest, AMissingFolderIsLoggedAndNothingElse) {
    for (const std::string& folder : {dir.file("gone"), std::string()}) {
        environment.log.clear();
        environment.autoBackupPath = folder;
        EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment), AutoSaveResult::PathNotFound);
        EXPECT_EQ(environment.log,
                  (std::vector<std::string>{"Begin Autosave", "Autosave cancelled. Path not found"}));
    }
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(AutoBackupTest, ABackupNeverOverwritesTheOpenClaimsOwnFile) {
    SaveAt("backups/Smith.qx3"); // the claim lives in the backup folder itself
    const std::string saved = RawBytes(Backup("Smith.qx3"));
    Edit();
    environment.log.clear();
    // Named through a relative part, the folder is still the claim's own.
    environment.autoBackupPath = dir.file("backups/../backups");
    EXPECT_EQ(AutoSave(Claim(), session.FilePath(), environment),
              AutoSaveResult::TargetIsClaimFile);
    EXPECT_EQ(RawBytes(Backup("Smith.qx3")), saved);
    EXPECT_TRUE(commands.FormHasChanged());
    EXPECT_EQ(environment.log, (std::vector<std::string>{
                                   "Begin Autosave",
                                   "Autosave cancelled. Target is the open claim file"}));
}

// The writer's message of a failed backup is modal; timers keep firing under it. A tick that
// arrives then, even long after, must not start a second backup and a second message.
class TickingServices : public RecordingServices {
public:
    void SystemErrorMessage(const std::string& message, const std::string& title) override {
        RecordingServices::SystemErrorMessage(message, title);
        if (whileShown)
            whileShown();
    }
    std::function<void()> whileShown;
};

TEST(AutoBackupFailure, AFailingBackupNeverStacksItsMessages) {
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands(session, environment);
    TickingServices services;
    FakeClock clock;
    TempDir dir;
    commands.NewForm(true);
    environment.autoBackup = true;
    environment.autoBackupPath = dir.path();
    AutoBackupTimer timer(session, environment);
    QSignalSpy attempts(&timer, &AutoBackupTimer::BackupAttempted);
    services.whileShown = [&] {
        for (int i = 0; i < 3; ++i) {
            clock.Advance(700);
            timer.Tick();
        }
    };
    FullDisk full;
    timer.Tick();
    clock.Advance(600);
    timer.Tick();

    EXPECT_EQ(CountOf(services.systemMessages, "File Not Saved"), 1);
    ASSERT_EQ(attempts.count(), 1);
    EXPECT_EQ(attempts.at(0).at(0).value<AutoSaveResult>(), AutoSaveResult::Failed);
    EXPECT_EQ(environment.log.back(), "End Autosave - ERROR ENCOUNTERED");
    // The next attempt comes ten minutes after the message closed, not at once.
    services.whileShown = nullptr;
    timer.Tick();
    EXPECT_EQ(attempts.count(), 1);
    clock.Advance(600);
    timer.Tick();
    EXPECT_EQ(attempts.count(), 2);
    EXPECT_EQ(CountOf(services.systemMessages, "File Not Saved"), 2);
}

TEST(AutoBackupFailure, NoBackupIsWrittenWhileASaveIsUnderWay) {
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands(session, environment);
    TickingServices services;
    FakeFileDialogs dialogs;
    FakeClock clock;
    TempDir dir;
    commands.NewForm(true);
    // The claim lives in the backup folder; Save As elsewhere fails.
    environment.autoBackup = true;
    environment.autoBackupPath = dir.path();
    dialogs.Answer(QString::fromStdString(dir.file("Smith.qx3")));
    ASSERT_EQ(commands.SaveForm(true), SaveResult::Saved);
    const std::string saved = RawBytes(dir.file("Smith.qx3"));
    session.CurrentClaim().ClientDetails()->SetSurname("Unsaved");
    AutoBackupTimer timer(session, environment);
    QSignalSpy attempts(&timer, &AutoBackupTimer::BackupAttempted);
    timer.Tick();
    services.whileShown = [&] {
        clock.Advance(600);
        timer.Tick();
    };
    fs::create_directory(dir.file("full"));
    dialogs.Answer(QString::fromStdString(dir.file("full/Smith.qx3")));
    {
        FullDisk full;
        EXPECT_EQ(commands.SaveForm(true), SaveResult::Failed);
    }
    EXPECT_EQ(attempts.count(), 0);
    EXPECT_EQ(RawBytes(dir.file("Smith.qx3")), saved);
    // Once the save is over the backup's turn comes, and it still spares the claim's file.
    services.whileShown = nullptr;
    timer.Tick();
    ASSERT_EQ(attempts.count(), 1);
    EXPECT_EQ(attempts.at(0).at(0).value<AutoSaveResult>(), AutoSaveResult::TargetIsClaimFile);
    EXPECT_EQ(RawBytes(dir.file("Smith.qx3")), saved);
}

// Pruning: files of every kind in the backup folder, some older than sixty days.
class PruneTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.autoDeleteBackups = true;
        environment.autoBackupPath = dir.path();
    }
    // A file last changed the given number of days before the fake clock's today.
    void Make(const std::string& name, int daysOld) {
        const std::string path = dir.file(name);
        fs::create_directories(fs::path(path).parent_path());
        WriteRaw(path, "x");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(clock.now.addDays(-daysOld), QFileDevice::FileModificationTime));
    }
    std::vector<std::string> Left() {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (!e.is_directory())
                names.push_back(e.path().lexically_relative(dir.path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeShellEnvironment environment;
    FakeClock clock{QDateTime(QDate(2026, 3, 15), QTime(0, 30))};
    TempDir dir;
};

TEST_F(PruneTest, OnlyTheProgramsOwnCopiesOlderThanSixtyDaysGo) {
    Make("old.qx3", 61);
    Make("OLD2.QX3", 200);
    Make("sixty.qx3", 60);
    Make("recent.qx3", 1);
    Make("notes.txt", 400);
    Make("claimqx3", 400);     // ends in the letters but is no claim file
    Make("old.qx3a", 400);     // a writer's safety copy
    Make("sub/old.qx3", 400);  // sub-folders are not visited
    fs::create_symlink(dir.file("notes.txt"), dir.file("link.qx3"));
    const PruneResult result = DeleteOldBackups(environment);
    EXPECT_EQ(result.Deleted.size(), 2);
    EXPECT_TRUE(result.NotDeleted.isEmpty());
    EXPECT_EQ(Left(), (std::vector<std::string>{"claimqx3", "link.qx3", "notes.txt", "old.qx3a",
                                                "recent.qx3", "sixty.qx3", "sub/old.qx3"}));
}

TEST_F(PruneTest, DaysAreCalendarDaysWhateverTheTimeOfDay) {
    // 00:30 today against 23:59 sixty-one days before: 61 day boundaries, under 61 x 24 hours.
    Make("late.qx3", 0);
    QFile file(QString::fromStdString(dir.file("late.qx3")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(clock.now.date().addDays(-61), QTime(23, 59)),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(DeleteOldBackups(environment).Deleted, QStringList{"late.qx3"});
}

TEST_F(PruneTest, NothingGoesWhenPruningIsOffOrTheFolderIsMissing) {
    Make("old.qx3", 100);
    environment.autoDeleteBackups = false;
    EXPECT_TRUE(DeleteOldBackups(environment).Deleted.isEmpty());
    environment.autoDeleteBackups = true;
    for (const std::string& folder : {dir.file("gone"), std::string()}) {
        environment.autoBackupPath = folder;
        EXPECT_TRUE(DeleteOldBackups(environment).Deleted.isEmpty());
    }
    EXPECT_EQ(Left(), std::vector<std::string>{"old.qx3"});
}

} // namespace
} // namespace qx3::test
