#include <QCoreApplication>

#include <filesystem>

#include "FileBytes.h"
#include "PreferencesEnvironment.h"
#include "ShellSetupFixture.h"
#include "TextDocument.h"

namespace qx3::test {
namespace {

namespace fs = std::filesystem;

using LogTest = ShellSetupTest;

std::string DayFile(const FakeClock& clock) {
    return LogFilePath(clock.now).toStdString();
}

TEST_F(LogTest, TheFirstLineOfADayMakesItsFileAndLaterLinesAppend) {
    LoggingPreferences();
    WriteLog("frmMain Opened");
    clock.Advance(65);
    WriteLog("Begin Save");
    EXPECT_EQ(DayFile(clock), app + "/Logs/15-01-2026.txt");
    EXPECT_EQ(RawBytes(DayFile(clock)), "15/01/2026 10:00:00 : frmMain Opened\r\n"
                                        "15/01/2026 10:01:05 : Begin Save\r\n");
    EXPECT_EQ(Mode(app + "/Logs"), 0700);
}

TEST_F(LogTest, ANewDayStartsANewFile) {
    LoggingPreferences();
    WriteLog("late");
    clock.Advance(24 * 3600);
    WriteLog("early");
    EXPECT_EQ(RawBytes(app + "/Logs/16-01-2026.txt"), "16/01/2026 10:00:00 : early\r\n");
}

TEST_F(LogTest, NothingIsTouchedWhileLoggingIsOffOrBeforeThePreferencesExist) {
    WriteLog("before the preferences");
    LoggingPreferences().SetLog(false);
    WriteLog("logging off");
    EXPECT_FALSE(fs::exists(app + "/Logs"));
}

TEST_F(LogTest, TheModelsLogLinesReachTheLogThroughTheServices) {
    LoggingPreferences();
    Services().WriteLog("Begin Read Text Document - x");
    // A list goes in at once, each text a line of its own and escaped as any other.
    Services().WriteLogLines({"Export Problem - a", "Export Problem - b\r\nforged"});
    Services().WriteLogLines({});
    EXPECT_EQ(RawBytes(DayFile(clock)),
              "15/01/2026 10:00:00 : Begin Read Text Document - x\r\n"
              "15/01/2026 10:00:00 : Export Problem - a\r\n"
              "15/01/2026 10:00:00 : Export Problem - b\\x0D\\x0Aforged\r\n");
}

TEST_F(LogTest, ALogThatCannotBeReadIsNeitherOverwrittenNorReportedTwice) {
    LoggingPreferences();
    fs::create_directories(DayFile(clock)); // a folder where the day's file should be
    WriteRaw(DayFile(clock) + "/kept", "earlier lines");
    systemBox.Answer(SystemAnswer::OK);
    WriteLog("one");
    WriteLog("two");
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "File Not Saved");
    EXPECT_TRUE(systemBox.shown[0].Text.contains("will not be reported"));
    EXPECT_EQ(RawBytes(DayFile(clock) + "/kept"), "earlier lines");
}

// A file name can hold any character but "/": one with line breaks must not forge log lines.
TEST_F(LogTest, CharactersBelowThirtyTwoAreWrittenEscaped) {
    LoggingPreferences();
    WriteLog(QStringLiteral("Begin Read Text Document - /a\r\n15/01/2026 10:00:00 : End\x1b[2J\t"
                            "\u00e9"));
    EXPECT_EQ(RawBytes(DayFile(clock)),
              "15/01/2026 10:00:00 : Begin Read Text Document - /a\\x0D\\x0A15/01/2026 10:00:00 "
              ": End\\x1B[2J\\x09\xe9\r\n");
}

// The program's own closing line: "Program Ended", then a line of 110 "#" with no time stamp.
TEST_F(LogTest, TheClosingLineIsFollowedByTheSeparatorLineOfItsOwn) {
    LoggingPreferences();
    PreferencesEnvironment().WriteLogWithSeparator("Program Ended");
    WriteLog("next run");
    EXPECT_EQ(RawBytes(DayFile(clock)), "15/01/2026 10:00:00 : Program Ended\r\n" +
                                            std::string(110, '#') +
                                            "\r\n15/01/2026 10:00:00 : next run\r\n");
}

// The day's file is the program's to name: a link planted there is not written through.
TEST_F(LogTest, ALinkInPlaceOfTheDaysFileIsNotFollowed) {
    LoggingPreferences();
    fs::create_directories(app + "/Logs");
    WriteRaw(dir.file("notes.txt"), "notes");
    fs::create_symlink(dir.file("notes.txt"), DayFile(clock));
    systemBox.Answer(SystemAnswer::OK);
    WriteLog("line");
    EXPECT_EQ(RawBytes(dir.file("notes.txt")), "notes");
    ASSERT_EQ(systemBox.shown.size(), 1u);
    EXPECT_EQ(systemBox.shown[0].Title, "File Not Saved");
}

long FailingWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// A disk that fills up part-way through the line.
long PartThenFull(int fd, const void* data, std::size_t size) {
    static bool wrotePart = false;
    wrotePart = !wrotePart;
    if (wrotePart)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

// A line goes in whole or not at all, so the next one is never glued to a torn one.
TEST_F(LogTest, ALineThatCannotBeWrittenIsReportedOnceAndLosesNothing) {
    const struct {
        const char* name;
        fileio::test_hooks::WriteFunction write;
    } cases[] = {{"nothing written", &FailingWrite}, {"part written", &PartThenFull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(app + "/Logs");
        test_hooks::ResetLogFailureReport();
        systemBox.shown.clear();
        LoggingPreferences();
        WriteLog("kept");
        const std::string before = RawBytes(DayFile(clock));
        test_hooks::SetWriteFunction(c.write);
        systemBox.Answer(SystemAnswer::OK);
        WriteLog("lost one");
        WriteLog("lost two");
        test_hooks::SetWriteFunction(nullptr);
        ASSERT_EQ(systemBox.shown.size(), 1u);
        EXPECT_EQ(systemBox.shown[0].Title, "File Not Saved");
        EXPECT_EQ(RawBytes(DayFile(clock)), before);
        WriteLog("next");
        EXPECT_EQ(RawBytes(DayFile(clock)), before + "15/01/2026 10:00:00 : next\r\n");
    }
}

// A line torn before (the program killed, an older version on a full disk) ends where it was cut.
TEST_F(LogTest, ALineLeftWithoutItsEndDoesNotSwallowTheNext) {
    LoggingPreferences();
    fs::create_directories(app + "/Logs");
    WriteRaw(DayFile(clock), "15/01/2026 09:59:59 : Begin Sa");
    WriteLog("next");
    EXPECT_EQ(RawBytes(DayFile(clock)),
              "15/01/2026 09:59:59 : Begin Sa\n15/01/2026 10:00:00 : next\r\n");
}

TEST_F(LogTest, AFailureInsideTheActivationRefreshIsToldOnlyAfterIt) {
    LoggingPreferences();
    WriteRaw(app + "/Logs", "a file where the log folder should be");
    {
        const ActivationRefreshScope refresh;
        WriteLog("Main Window Opened");
        WriteLog("again");
        EXPECT_TRUE(systemBox.shown.empty());
    }
    EXPECT_FALSE(InActivationRefresh());
    systemBox.Answer(SystemAnswer::OK);
    QCoreApplication::processEvents();
    EXPECT_EQ(systemBox.shown.size(), 1u);
    WriteLog("later");
    QCoreApplication::processEvents();
    EXPECT_EQ(systemBox.shown.size(), 1u);
}

} // namespace
} // namespace qx3::test
