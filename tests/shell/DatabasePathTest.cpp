/*
 * Tests how the database folder setting is resolved, stored, chosen, reset and created.
 * GetDatabasePath reads the stored value, normalises it and writes the result back. An empty value
 * falls back to the Databases folder under app, which is created for the owner alone. A missing
 * folder shows a Folder Error box: when loading, the program ends (counted in programEnds); when
 * saving, it goes on. A settings file that cannot be written is reported in a "Registry Key" box,
 * and the folder is still used. Dialog answers are queued on folderChooser and systemBox before
 * the call that shows them.
 */
#include <QFileInfo>

#include <filesystem>

#include <unistd.h>

#include "FileBytes.h"
#include "Resources.h"
#include "ShellSetupFixture.h"

namespace qx3::test {
namespace {

namespace fs = std::filesystem;

using DatabasePathTest = ShellSetupTest;

// Each case stores a value, then checks both the resolved folder and what was written back.
TEST_F(DatabasePathTest, TheStoredValueResolvesAndIsWrittenBack) {
    fs::create_directories(dir.file("claims"));
    // The standard folder is made beforehand, so the empty case resolves to a folder that exists.
    fs::create_directories(app + "/Databases");
    const std::string claims = dir.file("claims");
    struct Case {
        std::string stored;
        std::string resolved;
    };
    // Just one trailing "/" is stripped: claims + "/" resolves to claims, but claims + "//" keeps
    // one "/".
    for (const Case& c : {Case{claims, claims}, Case{claims + "/", claims},
                          Case{claims + "//", claims + "/"}, // only one "/" is dropped
                          Case{"", app + "/Databases"}}) {
        StoreDatabasePath(c.stored);
        EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), Q(c.resolved)) << c.stored;
        EXPECT_EQ(StoredDatabasePath(), Q(c.resolved)) << c.stored;
    }
    // None of these resolutions ended the program.
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DatabasePathTest, NoStoredValueGivesTheStandardFolderMadeForTheUserAlone) {
    // The folder does not exist yet, so the mode checked next belongs to the folder this call
    // made.
    ASSERT_FALSE(QFileInfo::exists(Q(app + "/Databases")));
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), Q(app + "/Databases"));
    // Owner-only read, write and search.
    EXPECT_EQ(Mode(app + "/Databases"), 0700);
    EXPECT_EQ(StoredDatabasePath(), Q(app + "/Databases"));
    EXPECT_EQ(DefaultDatabasePath(), Q(app + "/Databases"));
}

TEST_F(DatabasePathTest, AMissingFolderAtStartUpEndsTheProgramAfterFolderError) {
    const std::string gone = dir.file("share/claims");
    StoreDatabasePath(gone);
    systemBox.Answer(SystemAnswer::OK);
    // A failed resolution returns an empty string.
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), QString());
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "Folder Error");
    EXPECT_EQ(systemBox.shown[0].Icon, SystemIcon::Critical);
    EXPECT_EQ(systemBox.shown[0].Text, Q("The folder " + gone +
                                         " does not exist. Please contact your system "
                                         "administrator"));
    EXPECT_EQ(programEnds, 1);
    // Only the standard folder is ever created; a missing stored folder is left missing.
    EXPECT_FALSE(QFileInfo::exists(Q(gone))); // a folder that is not the standard one is not made
}

TEST_F(DatabasePathTest, AMissingFolderAtSaveSaysSoAndTheProgramGoesOn) {
    const std::string gone = dir.file("share");
    StoreDatabasePath(gone);
    systemBox.Answer(SystemAnswer::OK);
    // For a save, the same box carries text saying nothing was saved. The program is not ended,
    // and the stored value is not cleared.
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Save), QString());
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "Folder Error");
    EXPECT_TRUE(systemBox.shown[0].Text.startsWith(Q("The folder " + gone + " does not exist.")));
    EXPECT_TRUE(systemBox.shown[0].Text.contains("not been saved"));
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(StoredDatabasePath(), Q(gone)); // the user's choice is kept for the next start
}

TEST_F(DatabasePathTest, ASettingThatCannotBeStoredIsReportedAndTheFolderStillUsed) {
    // A regular file stands where the settings folder should be, so the settings file beneath it
    // cannot be written.
    WriteRaw(dir.file("blocker"), "a file where the settings folder should be");
    SetStoredSettingsFile(Q(dir.file("blocker/settings.ini")));
    systemBox.Answer(SystemAnswer::OK);
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), Q(app + "/Databases"));
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "Registry Key");
    EXPECT_TRUE(systemBox.shown[0].Text.startsWith(
        "There was a problem writing to the following registry key:\n\nDatabase Path ("));
    // The text carries the setting's name and the reported error after fixed separators.
    EXPECT_TRUE(systemBox.shown[0].Text.contains("\n\nThe error reported is:\n\n1 - "));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DatabasePathTest, APipeInPlaceOfTheSettingsFileHoldsNothingUp) {
    const std::string pipe = dir.file("settings.ini");
    // Opening a FIFO blocks until another process opens its other end, so a plain open would hang
    // here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    SetStoredSettingsFile(Q(pipe));
    systemBox.Answer(SystemAnswer::OK);
    ::alarm(20); // a blocked open would otherwise hold the test for good
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), Q(app + "/Databases"));
    ::alarm(0);
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "Registry Key");
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DatabasePathTest, SelectStoresAChosenFolderAndACancelChangesNothing) {
    StoreDatabasePath("/before");
    WriteRaw(dir.file("Preferences Database.tvp"), "<QX3PreferencesDatabase/>");
    // The first answer, empty, stands for a cancel; the second picks the temporary folder.
    folderChooser.Answer("").Answer(Q(dir.path()));
    SelectDatabasePath(nullptr);
    EXPECT_EQ(StoredDatabasePath(), "/before");
    SelectDatabasePath(nullptr);
    EXPECT_EQ(StoredDatabasePath(), Q(dir.path()));
    // Each call shows the chooser once with this title, the cancelled one included.
    EXPECT_EQ(folderChooser.titles, QStringList({"Please select a valid database folder",
                                                 "Please select a valid database folder"}));
}

TEST_F(DatabasePathTest, ResetForgetsTheFolderOnlyAfterYes) {
    StoreDatabasePath(dir.path());
    // The first reset is answered No and must keep the value; the second is answered Yes and
    // clears it.
    systemBox.Answer(SystemAnswer::No).Answer(SystemAnswer::Yes);
    ResetDatabasePath(nullptr);
    EXPECT_EQ(StoredDatabasePath(), Q(dir.path()));
    ResetDatabasePath(nullptr);
    EXPECT_EQ(StoredDatabasePath(), QString());
    EXPECT_EQ(systemBox.shown[0].Title, "Reset");
    EXPECT_EQ(systemBox.shown[0].Buttons, SystemButtons::YesNo);
    EXPECT_EQ(systemBox.shown[0].Text,
              "This function will reset the database path to the standard setting. Are you sure "
              "you wish to continue?");
    // The next resolution falls back to the standard folder and stores it.
    EXPECT_EQ(GetDatabasePath(DatabaseFolderUse::Load), Q(app + "/Databases"));
    // The fallback is written back as the new stored value.
    EXPECT_EQ(StoredDatabasePath(), Q(app + "/Databases"));
}

TEST_F(DatabasePathTest, CreationReplacesAnyPreferencesFileStoresTheFolderAndSaysSo) {
    const std::string file = dir.file("Preferences Database.tvp");
    const std::string earlier = "<preferencesdatabase><log>True</log></preferencesdatabase>";
    WriteRaw(file, earlier);
    // With a ".replaced" file already present, the displaced preferences go to ".replaced2"
    // instead of overwriting it.
    WriteRaw(file + ".replaced", "kept from before");
    folderChooser.Answer(Q(dir.path()));
    systemBox.Answer(SystemAnswer::OK);
    EXPECT_TRUE(DatabaseCreation(nullptr));
    // The new file is the embedded preferences resource, byte for byte.
    EXPECT_EQ(RawBytes(file), GetResourceData("xmlQX3PreferencesDatabase", kXmlResourceType));
    // The user's replacements and rate sets are not lost, nor is an earlier kept file.
    EXPECT_EQ(RawBytes(file + ".replaced2"), earlier);
    EXPECT_EQ(RawBytes(file + ".replaced"), "kept from before");
    EXPECT_EQ(StoredDatabasePath(), Q(dir.path()));
    EXPECT_EQ(folderChooser.titles, QStringList{"Please select or create a database folder"});
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "Databases");
    EXPECT_EQ(systemBox.shown[0].Icon, SystemIcon::Information);
    EXPECT_EQ(systemBox.shown[0].Text, "The databases have been created successfully");
}

TEST_F(DatabasePathTest, CreationThatCannotWriteTheFileStoresNothingAndClaimsNoSuccess) {
    StoreDatabasePath("/before");
    // The chosen folder does not exist, so writing the preferences file fails.
    folderChooser.Answer(Q(dir.file("no such folder")));
    systemBox.Answer(SystemAnswer::OK); // the writer's own report
    EXPECT_FALSE(DatabaseCreation(nullptr));
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "File Not Saved");
    // Nothing is stored after the failure, and no success box follows the writer's one report.
    EXPECT_EQ(StoredDatabasePath(), "/before");
}

TEST_F(DatabasePathTest, CreationCancelledDoesNothing) {
    // An empty answer cancels; no box is queued, and none appears.
    folderChooser.Answer("");
    EXPECT_FALSE(DatabaseCreation(nullptr));
    EXPECT_EQ(StoredDatabasePath(), QString());
}

TEST_F(DatabasePathTest, TheRoutinesWriteTheirLogLines) {
    LoggingPreferences();
    fs::create_directories(app + "/Databases");
    GetDatabasePath(DatabaseFolderUse::Load);
    // The log file's path is derived from the fake clock's current time.
    const std::string log = RawBytes(LogFilePath(clock.now).toStdString());
    // The key text names the setting and the settings file path, and each line ends in CRLF.
    const std::string key = "Database Path (" + dir.file("settings.ini") + ")\r\n";
    // Resolution both reads the setting and, because it writes the value back, writes it; each
    // begin and end line must appear after a " : " separator.
    for (const std::string& line : {"Begin Read Reg Key - " + key, "End Read Reg Key - " + key,
                                    "Begin Write Reg Key - " + key, "End Write Reg Key - " + key})
        EXPECT_NE(log.find(" : " + line), std::string::npos) << line;
}

} // namespace
} // namespace qx3::test
