/*
 * Exercises ReadTextDocument and WriteTextDocument on real files in a temporary folder, with
 * RecordingServices capturing the messages, system messages and log lines they raise. Text is
 * UTF-8 in memory and CP1252 on disk. A save uses files beside the claim, with "a" for the
 * previous content and "n" for the new, and an open that finds a save cut short either repairs it
 * or says why it did not. Hooks in test_hooks and fileio::test_hooks swap the write function or
 * the size limit and are reset after use. Tests that need other users run children as those users
 * and skip where that cannot be done, and WaitingText and WriteFailureMessage are checked directly
 * against their wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "CodePage.h"
#include "FileAccess.h"
#include "FileBytes.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "TextDocument.h"
#include "Unprivileged.h"

using namespace qx3;
namespace fs = std::filesystem;

namespace {

using test::RawBytes;
using test::WriteRaw;

// Each test gets a fresh RecordingServices and an empty temporary folder, which the entry counts
// below rely on.
class TextDocumentTest : public ::testing::Test {
protected:
    test::RecordingServices services;
    test::TempDir dir;
};

TEST_F(TextDocumentTest, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    const std::string path = dir.file("all.qx3");
    // All 256 byte values go through Cp1252ToUtf8 and the write, and must reach the disk unchanged
    // and convert back after the read, so no CP1252 byte is lost in either direction.
    ASSERT_TRUE(WriteTextDocument(Cp1252ToUtf8(bytes), path, false));
    EXPECT_EQ(RawBytes(path), bytes);
    EXPECT_EQ(Utf8ToCp1252(ReadTextDocument(path, false)), bytes);
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(TextDocumentTest, WritingLeavesNoSafetyCopyAndRemovesAnOldOne) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "old");
    // A leftover safety copy at path + "a" must be removed by a successful write.
    WriteRaw(path + "a", "left by a failed write");
    ASSERT_TRUE(WriteTextDocument("new", path, false));
    EXPECT_EQ(RawBytes(path), "new");
    EXPECT_FALSE(fs::exists(path + "a"));
    EXPECT_EQ(fs::directory_iterator(dir.path()) == fs::directory_iterator(), false);
    // Exactly one entry, the claim, means the write left neither a safety copy nor a temporary
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The claim was deleted after a write of it failed; saving it again leaves no stale copy.
TEST_F(TextDocumentTest, AnOldSafetyCopyGoesEvenWhenTheTargetWasNotThere) {
    const std::string path = dir.file("claim.qx3");
    // Only the leftover copy exists here; there is no target file yet.
    WriteRaw(path + "a", "left by a failed write");
    ASSERT_TRUE(WriteTextDocument("new", path, false));
    EXPECT_EQ(RawBytes(path), "new");
    EXPECT_FALSE(fs::exists(path + "a"));
}

TEST_F(TextDocumentTest, EmptyTextGivesAnEmptyFile) {
    const std::string path = dir.file("empty.qx3");
    ASSERT_TRUE(WriteTextDocument("", path, false));
    // Empty text writes a zero-length file, and reading it gives empty text without any message.
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_FALSE(fs::exists(path + "a"));
    EXPECT_EQ(ReadTextDocument(path, false), "");
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(TextDocumentTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const std::string path = dir.file("snow.txt");
    // U+2603 has no CP1252 byte and becomes '?'. é becomes the single byte 0xE9 and reads back as
    // UTF-8 C3 A9.
    ASSERT_TRUE(WriteTextDocument("a\xE2\x98\x83z \xC3\xA9", path, false));
    EXPECT_EQ(RawBytes(path), "a?z \xE9");
    EXPECT_EQ(ReadTextDocument(path, false), "a?z \xC3\xA9");
}

TEST_F(TextDocumentTest, WritingIntoAMissingFolderFailsOnceAndCreatesNothing) {
    const std::string path = dir.file("missing/claim.qx3");
    // true turns on the Begin and End log lines checked below. The write must fail without making
    // the missing folder.
    EXPECT_FALSE(WriteTextDocument("x", path, true));
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
    // The message gives the path inside fixed wording, followed by the error.
    EXPECT_NE(services.systemMessages[0].message.find(
                  "There was a problem writing to the following path:\n\n" + path +
                  "\n\nThe error reported is:\n\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    // Begin is logged; End is not, after a failure.
    ASSERT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.log[0], "Begin Write Text Document - " + path);
}

// Copies the previous content (the safety copy) whole, and fails part-way through the new one.
long FailPartWayThroughTheNewContent(int fd, const void* data, std::size_t size) {
    // Writes whole any buffer that starts with the previous content, which is the safety copy, and
    // only 3 bytes of a buffer that starts with the new content. Every other call fails with
    // ENOSPC, so a further call for the rest, " new and longer content", matches neither prefix
    // and fails.
    const std::string_view bytes(static_cast<const char*>(data), size);
    if (bytes.starts_with("previous"))
        return ::write(fd, data, size);
    if (bytes.starts_with("the new"))
        return ::write(fd, data, 3);
    errno = ENOSPC;
    return -1;
}

TEST_F(TextDocumentTest, AWriteThatFailsPartWayKeepsThePreviousContentAndLeavesNothing) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "previous content");
    // The hook is cleared straight after the write, so the final save below uses the real write.
    test_hooks::SetWriteFunction(&FailPartWayThroughTheNewContent);
    const bool ok = WriteTextDocument("the new and longer content", path, false);
    test_hooks::SetWriteFunction(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(RawBytes(path), "previous content");
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
    // ENOSPC's number followed by " - " starts the error line, as "28 - No space left on device"
    // does further down.
    EXPECT_NE(services.systemMessages[0].message.find(std::to_string(ENOSPC) + " - "),
              std::string::npos);
    // The file is as it was, so no copy of it and no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // The failure must leave nothing behind that stops the next save.
    ASSERT_TRUE(WriteTextDocument("fine", path, false));
    EXPECT_EQ(RawBytes(path), "fine");
}

TEST_F(TextDocumentTest, ReplacingKeepsTheFilePermissions) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "x");
    // Mode 0640 is set so that a replacement made with default permissions would differ.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteTextDocument("y", path, false));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextDocumentTest, SuccessfulWriteLogsBeginAndEnd) {
    const std::string path = dir.file("log.txt");
    ASSERT_TRUE(WriteTextDocument("x", path, true));
    ASSERT_EQ(services.log.size(), 2u);
    EXPECT_EQ(services.log[0], "Begin Write Text Document - " + path);
    EXPECT_EQ(services.log[1], "End Write Text Document - " + path);
    services.log.clear();
    EXPECT_EQ(ReadTextDocument(path, true), "x");
    EXPECT_EQ(services.log, (std::vector<std::string>{"Begin Read Text Document - " + path,
                                                      "End Read Text Document - " + path}));
    services.log.clear();
    // false turns the log lines off, so this successful write adds none.
    EXPECT_FALSE(WriteTextDocument("x", path, false) == false);
    EXPECT_TRUE(services.log.empty());
}

TEST_F(TextDocumentTest, ReadingAMissingFileGivesEmptyTextAndCreatesNothing) {
    const std::string path = dir.file("nothing.qx3");
    // A missing file reads as empty text without a message, and reading never makes the file.
    EXPECT_EQ(ReadTextDocument(path, false), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(TextDocumentTest, ReadFailuresAreReported) {
    // A path through a missing folder and the temporary folder itself both fail to read, each with
    // exactly one message; systemMessages is cleared between them.
    for (const std::string& path : {dir.file("no/such/folder.qx3"), dir.path()}) {
        services.systemMessages.clear();
        EXPECT_EQ(ReadTextDocument(path, false), "");
        ASSERT_EQ(services.systemMessages.size(), 1u) << path;
        EXPECT_EQ(services.systemMessages[0].title, "File Not Read");
        EXPECT_NE(services.systemMessages[0].message.find(
                      "There was a problem reading the following path:\n\n" + path),
                  std::string::npos);
    }
}

TEST_F(TextDocumentTest, OversizedFilesAreRefused) {
    const std::string path = dir.file("huge.qx3");
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking to kMaxTextDocumentBytes and writing one byte makes a file one byte over the
        // limit without writing the bytes before it.
        out.seekp(static_cast<std::streamoff>(kMaxTextDocumentBytes));
        out.put('x');
    }
    EXPECT_EQ(ReadTextDocument(path, false), "");
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Read");
    EXPECT_NE(services.systemMessages[0].message.find(std::to_string(EFBIG)), std::string::npos);
}

// Whatever is written must open again: a claim beyond the reader's limit is not written at all.
TEST_F(TextDocumentTest, TheWriterRefusesWhatTheReaderWouldRefuse) {
    // With the limit at 10 bytes, 10 bytes of text are written and read back, while 11 are refused
    // and the file is left as it was. 0 is passed afterwards, as nullptr is for the write hook,
    // before the checks that use the normal limit.
    test_hooks::SetMaxTextDocumentBytes(10);
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "old");
    EXPECT_TRUE(WriteTextDocument("0123456789", path, false));
    EXPECT_EQ(ReadTextDocument(path, false), "0123456789");
    EXPECT_FALSE(WriteTextDocument("0123456789+", path, false));
    test_hooks::SetMaxTextDocumentBytes(0);
    EXPECT_EQ(RawBytes(path), "0123456789");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
    // 27 is EFBIG's number and "File too large" its text; the message also gives the refused size
    // of 11 bytes.
    EXPECT_NE(services.systemMessages[0].message.find("27 - File too large"), std::string::npos);
    EXPECT_NE(services.systemMessages[0].message.find("11 bytes"), std::string::npos);
    // Whatever the limit is, it must allow files of at least 1 GiB.
    EXPECT_GE(kMaxTextDocumentBytes, std::size_t{1} << 30);
}

// A colleague's read-only claim in a shared folder is not the user's to replace.
TEST_F(TextDocumentTest, AFileTheUserMayNotWriteToIsNotSaved) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "a colleague's claim");
    ::chmod(path.c_str(), 0444);
    ASSERT_TRUE(test::GiveToUnprivileged(dir.path()));
    const int result = test::RunUnprivileged([&] {
        const bool written = WriteTextDocument("mine", path, false, fileio::Links::Follow);
        const bool told = services.systemMessages.size() == 1 &&
                          services.systemMessages[0].title == "File Not Saved" &&
                          services.systemMessages[0].message.find(std::to_string(EACCES) + " - ") !=
                              std::string::npos;
        // The child gives 1 if the save went through, 0 if it was refused with one EACCES "File
        // Not Saved" message, and 2 for anything else. A negative result means the child could not
        // be run, and the test is skipped.
        return written ? 1 : told ? 0 : 2;
    });
    if (result < 0)
        GTEST_SKIP() << "cannot run a child process as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RawBytes(path), "a colleague's claim");
}

// A save cut short while it rewrote the claim in place left it part new, part old, with both
// contents whole beside it. Opening it says so in one message: repaired, for a user who may
// write it; else the whole new content is what opens, and the message says where it is.
TEST_F(TextDocumentTest, OpeningAClaimASaveLeftHalfRewrittenSaysWhatWasFoundAndDone) {
    const std::string path = dir.file("claim.qx3");
    // Rebuilds what a save stopped mid-rewrite leaves: the claim mixes new and old text, "a" holds
    // the previous content whole and "n" the new content whole. All three get mode 0644, so only
    // their owner may write them.
    const auto cutShort = [&] {
        WriteRaw(path, "the new cous claim");
        WriteRaw(path + "a", "the previous claim");
        WriteRaw(path + "n", "the new claim");
        for (const char* side : {"", "a", "n"})
            ::chmod((path + side).c_str(), 0644);
    };
    cutShort();
    // As the owner, the open returns the new content, rewrites the claim with it and removes both
    // side files, all reported in one "File Repaired" message.
    EXPECT_EQ(ReadTextDocument(path, false), "the new claim");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "File Repaired");
    for (const std::string& words :
         {"A save of the following path was interrupted before it was complete:\n\n" + path,
          std::string("part of the new content and part of the old"),
          std::string("has been put in place")})
        EXPECT_NE(services.messages[0].message.find(words), std::string::npos)
            << services.messages[0].message;
    EXPECT_EQ(RawBytes(path), "the new claim");
    // One entry confirms the side files are gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    cutShort();
    // The second round runs as a user who may read the files but not write them.
    ASSERT_TRUE(test::GiveToUnprivileged(dir.path()));
    const int result = test::RunUnprivileged([&] {
        services.messages.clear();
        const bool read = ReadTextDocument(path, false) == "the new claim";
        const bool told =
            services.messages.size() == 1 && services.messages[0].title == "File Not Repaired" &&
            services.messages[0].message.find("You may not change the file") != std::string::npos &&
            services.messages[0].message.find("kept whole in:\n\n" + path + "n") !=
                std::string::npos;
        return read && told ? 0 : 1;
    });
    // The outcome is only checked when the test runs as root, because only then do the files made
    // here belong to a user other than the child's.
    if (result < 0 || ::geteuid() != 0)
        GTEST_SKIP() << "cannot run a child process as an unprivileged user";
    EXPECT_EQ(result, 0);
    // Because it was not repaired, the claim still holds the mixed text.
    EXPECT_EQ(RawBytes(path), "the new cous claim");
}

// What someone put at the names of a save's work beside the claim is never opened as the claim,
// and the user is told of it once while the program runs, whether the claim is opened, saved or
// opened again: what it is and who may remove it. The automatic backup never tells of what
// lies beside its copy. Each time, the log says so.
TEST_F(TextDocumentTest, AFileNoSaveMadeBesideTheClaimIsToldOfOnce) {
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "the claim");
    // A symbolic link that no save made, at path + "n", the name a save gives its new content; it
    // points at a file that does not exist.
    fs::create_symlink(dir.file("elsewhere.qx3"), path + "n");
    const auto told = [&](const std::string& what) {
        // Checks for exactly one "Files Left Alone" message containing what, then clears the
        // messages so each call sees only what came since the last.
        const bool once =
            services.messages.size() == 1 && services.messages[0].title == "Files Left Alone" &&
            services.messages[0].message.find(what) != std::string::npos;
        services.messages.clear();
        return once;
    };
    const auto logged = [&] {
        // Counts the "Files Left Alone - " log lines since the last call, then clears the log.
        const auto n = std::count_if(services.log.begin(), services.log.end(), [](const auto& l) {
            return l.starts_with("Files Left Alone - ");
        });
        services.log.clear();
        return n;
    };
    EXPECT_EQ(ReadTextDocument(path, false), "the claim");
    EXPECT_TRUE(told(path + "n: a symbolic link, made by ")) << services.messages[0].message;
    EXPECT_EQ(logged(), 1);
    // The save and the open after it raise no new message because the link was already told of,
    // yet each logs it once, giving 2.
    EXPECT_TRUE(WriteTextDocument("saved", path, false));
    EXPECT_EQ(ReadTextDocument(path, false), "saved");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(logged(), 2);
    // The backup's folder, where the same is planted beside the copy.
    fs::create_directory(dir.file("backups"));
    const std::string backup = dir.file("backups/claim.qx3");
    WriteRaw(backup, "an earlier copy");
    fs::create_symlink(dir.file("elsewhere.qx3"), backup + "n");
    // Two saves marked SaveFor::kBackup each log the link planted beside the copy but tell the
    // user nothing.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(WriteTextDocument("saved", backup, false, fileio::Links::Replace, path, nullptr,
                                      SaveFor::kBackup));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(logged(), 2);
    // Something new there is told of, alone.
    ASSERT_EQ(::mkfifo((path + ".~lock").c_str(), 0600), 0);
    EXPECT_TRUE(WriteTextDocument("saved again", path, false));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].message.find(path + "n:"), std::string::npos);
    EXPECT_TRUE(told(path + ".~lock: a pipe, made by "));
    EXPECT_EQ(RawBytes(path), "saved again");
    EXPECT_TRUE(fs::is_symlink(path + "n"));
}

// Who may remove what was left alone: in a sticky folder, only its maker or the folder's owner.
TEST_F(TextDocumentTest, FilesLeftAloneSayWhoMayRemoveThem) {
    // Giving files to other users with chown needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users' files need root to make";
    ::chmod(dir.path().c_str(), 01777);
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "the claim");
    // The claim belongs to 64011, who opens it below. The file at path + "a" belongs to 64014 and
    // gets a second name through link, so the message must say it has 2 names and who may remove
    // it.
    ASSERT_EQ(::chown(path.c_str(), 64011, 64011), 0);
    WriteRaw(path + "a", "planted");
    ASSERT_EQ(::chown((path + "a").c_str(), 64014, 64014), 0);
    ASSERT_EQ(::link((path + "a").c_str(), dir.file("other.qx3").c_str()), 0);
    // The child gives 0 only when the claim reads back whole with exactly one message containing
    // that wording, and 1 otherwise.
    const int result = test::RunAsUser(64011, [&] {
        services.messages.clear();
        const bool read = ReadTextDocument(path, false) == "the claim";
        return read && services.messages.size() == 1 &&
                       services.messages[0].message.find(
                           path + "a: a second name of another file (it has 2 names), owned by "
                                  "reader (user 64014). In this folder only reader (user 64014) "
                                  "or its owner, root (user 0), may remove it.") !=
                           std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(result, 0);
}

// Cuts a save short as a kill would, half-way through its rewrite of g_cutClaim in place.
std::string g_cutClaim;
// For a write to the file that test::PathOf finds open at g_cutClaim, writes half the buffer and
// ends the process at once with _exit, so no later step of the save runs; every other write goes
// through whole.
long CutAtTheClaim(int fd, const void* data, std::size_t size) {
    if (test::PathOf(fd) == g_cutClaim) {
        (void)::write(fd, data, size / 2);
        ::_exit(0);
    }
    return ::write(fd, data, size);
}

// In a sticky folder a colleague's rewrite, killed part-way, is finished by the claim's owner at
// an open; what the colleague's save kept beside it stays, since the folder lets only its maker
// remove it, and the message says so, and where it is recorded that it is done with.
TEST_F(TextDocumentTest, FileRepairedSaysWhatStaysBesideTheClaimAndWhy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users' files need root to make";
    ::chmod(dir.path().c_str(), 01777);
    const std::string path = dir.file("claim.qx3");
    // Both contents run 100000 characters past different openings, so half of the new one written
    // over the previous leaves a claim that is neither.
    const std::string next = "the colleague's claim " + std::string(100000, 'n');
    WriteRaw(path, "the previous claim " + std::string(100000, 'p'));
    // Mode 0664 lets group 64010 write the claim as well as its owner 64011.
    ASSERT_EQ(::chown(path.c_str(), 64011, 64010), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    g_cutClaim = path;
    // The hook ends the child with status 0 part-way through the write, so 0 here shows the save
    // reached the claim and was cut short; a save that finished would return 1 from the lambda.
    ASSERT_EQ(test::RunAsUser(64012,
                              [&] {
                                  fileio::test_hooks::SetWriteFunction(&CutAtTheClaim);
                                  (void)WriteTextDocument(next, path, false, fileio::Links::Follow);
                                  return 1; // never reached
                              }),
              0);
    const int result = test::RunAsUser(64011, [&] {
        services.messages.clear();
        // Opened by its owner, the claim must give the whole new content of the interrupted save
        // and exactly one message.
        if (ReadTextDocument(path, false) != next || services.messages.size() != 1)
            return 1;
        const test::RecordedMessage& told = services.messages[0];
        // Each phrase must appear in a "File Repaired" message. The other user's files at "a", "n"
        // and ".~lock" stay because the sticky folder forbids removing them, and a name starting
        // with the claim's path plus "r-" records that they are done with.
        for (const std::string& words :
             {std::string("The file has been repaired"), std::string("stays, since you may not remove it"),
              path + "a: a file of colleague (user 64012)'s. In this folder only colleague (user "
                     "64012) or its owner, root (user 0), may remove it.",
              path + "n: a file of colleague (user 64012)'s.",
              path + ".~lock: a file of colleague (user 64012)'s.",
              "It is recorded as done with in " + path + "r-"})
            if (told.title != "File Repaired" || told.message.find(words) == std::string::npos)
                return 2;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // The owner's repair left the claim holding the whole new content.
    EXPECT_EQ(RawBytes(path), next);
}

// What the window shows while a save or an open waits: whose save, and for how long once it is
// a second or more.
TEST(WaitingText, SaysWhoseSaveAndHowLong) {
    const struct {
        fileio::Holder holder;
        const char* said;
    } cases[] = {
        {{.save = true, .userKnown = true, .user = 64012, .held = 4.4},
         "Waiting for a save of this file by colleague (user 64012) to finish (4 seconds)"},
        {{.save = true, .held = 1.2}, "Waiting for another save of this file to finish (1 second)"},
        {{.writer = true, .held = 0.3}, "Waiting for another program or save to finish"},
        {{.held = 2}, "Waiting for someone reading the file to let go (2 seconds)"},
    };
    // As the cases show, time appears in whole seconds rounded down, so 4.4 shows as 4, with
    // "second" for 1 and no time under a second. A holder marked neither save nor writer is
    // described as someone reading.
    for (const auto& c : cases)
        EXPECT_EQ(WaitingText(c.holder), c.said);
}

// A save where the user may not make a file says that the folder is why, and which it is.
TEST_F(TextDocumentTest, ASaveInAFolderTheUserMayNotWriteSaysSo) {
    const std::string folder = dir.file("theirs");
    fs::create_directory(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    // Both folders have mode 0755, so only their owner may make files in them. The child gives 0
    // when the save fails with one message naming EACCES and the folder, 1 if it saved or gave
    // other than one message, and 2 if the wording differs.
    const int result = test::RunUnprivileged([&] {
        services.systemMessages.clear();
        if (WriteTextDocument("a claim", folder + "/new.qx3", false, fileio::Links::Follow) ||
            services.systemMessages.size() != 1)
            return 1;
        const std::string& told = services.systemMessages[0].message;
        return told.find("13 - Permission denied") != std::string::npos &&
                       told.find("You may not make or replace files in the folder that holds "
                                 "it:\n\n" + folder + "\n\n") != std::string::npos
                   ? 0
                   : 2;
    });
    if (result < 0 || ::geteuid() != 0)
        GTEST_SKIP() << "cannot run a child process as an unprivileged user";
    EXPECT_EQ(result, 0);
}

// What a failed save leaves beyond its error number is said in words: why nothing was written,
// or where the previous content is when the file may no longer hold it.
TEST_F(TextDocumentTest, AFailedWriteSaysWhatTheUserNeedsToKnow) {
    // The path is only text for WriteFailureMessage; nothing is written there.
    const std::string path = "/shared/Jones.qx3";
    const struct {
        const char* name;
        int error;
        // Each report's fields say what the failed save found or left, and said lists phrases the
        // message must contain; for example previousSize 1ull << 40 must appear as 1099511627776
        // bytes.
        fileio::WriteReport report;
        std::vector<std::string> said;
    } cases[] = {
        {"another user's link",
         EACCES,
         {.refusedLink = path, .refusedLinkOwner = 0},
         {"13 - ", "The path is a symbolic link that belongs to another user, root (user 0)",
          "nothing has been written"}},
        {"another user's link further along",
         EACCES,
         {.refusedLink = "/shared/planted", .refusedLinkOwner = 4242424},
         {"leads through /shared/planted",
          "user 4242424, and leads to a file that user may not write",
          "nothing has been written"}},
        {"another user's link to nothing",
         EACCES,
         {.refusedLink = path, .refusedLinkOwner = 0, .refusedCreation = true},
         {"The path is a symbolic link that belongs to another user, root (user 0), and leads "
          "to no file. No file is ever made through another user's link",
          "nothing has been written"}},
        {"another save held it too long",
         EWOULDBLOCK,
         {.busy = true,
          .holder = {.save = true, .userKnown = true, .user = 64012, .waited = 9.1, .held = 4.4}},
         {"11 - ",
          "A save of this file by colleague (user 64012) held it for 4 seconds, longer than a "
          "save of its size takes",
          "nothing has been written, and the file is as that save leaves it"}},
        {"a write lock that no save's work tells of",
         EWOULDBLOCK,
         {.busy = true, .holder = {.writer = true, .waited = 3.2, .held = 3.2}},
         {"Another program or save held it for at least 3 seconds, longer than a save of its "
          "size takes"}},
        {"a volume without locks",
         ENOLCK,
         {.noLocks = true},
         {"37 - ", "only be saved by rewriting it in place",
          "the volume that holds it offers no locks", "nothing has been written"}},
        {"another program holds it locked",
         EWOULDBLOCK,
         {.busy = true, .holder = {.process = 4321, .program = "rsync", .userKnown = true, .user = 0}},
         {"Another program (rsync, process 4321, run by root (user 0)) holds the file locked",
          "nothing has been written, and the file is as it was"}},
        {"a reader held it locked, and no turn could be had",
         EWOULDBLOCK,
         {.busy = true, .holder = {.waited = 3.0}},
         {"Someone reading the file held it locked for longer than a save waits (3 seconds)"}},
        {"a file beyond what the program opens at the path",
         EFBIG,
         {.previousSize = 1ull << 40},
         {"27 - ", "is 1099511627776 bytes", "left as it is: nothing has been written"}},
        {"another file with a second name at the path",
         EMLINK,
         {.otherNames = 2},
         {"31 - ", "has 2 names", "nothing has been written"}},
        {"others' files at every name a save's work could take",
         EEXIST,
         {.interrupted = {.leftAlone = {{.path = path + "a", .madeBy = 64013, .type = S_IFREG}}}},
         {"17 - ", path + "a: ", "hold every name this save could give its work",
          "cannot be saved there until they are removed"}},
        {"no memory to be had", ENOMEM, {}, {"12 - ", "not enough memory"}},
        {"the temporary file replaced", ESTALE, {.replaced = true}, {"is as it was"}},
        {"the claim replaced after the rename",
         ESTALE,
         {.replaced = true, .keptIn = path + "a"},
         {"does not hold what was saved", "previous content is kept in:\n\n" + path + "a"}},
        {"a rewrite in place put back",
         ENOSPC,
         {.inPlace = true, .restored = true, .keptIn = path + "a"},
         {"28 - ", "has been put back", "kept in:\n\n" + path + "a"}},
        {"a rewrite in place left incomplete",
         ENOSPC,
         {.inPlace = true, .keptIn = path + "a-0123456789abcdef"},
         {"may now be incomplete", "kept in:\n\n" + path + "a-0123456789abcdef"}},
        {"a copy an earlier failed save left",
         ENOSPC,
         {.inPlace = true, .keptIn = path + "a-0123456789abcdef", .earlierCopy = path + "a"},
         {"previous content is kept in:\n\n" + path + "a-0123456789abcdef",
          "earlier failed save of this file left is kept too, in:\n\n" + path + "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = WriteFailureMessage(path, c.error, c.report);
        // rfind from position 0 can only match at the start, so this checks that every message
        // begins with the header.
        EXPECT_EQ(message.rfind("There was a problem writing to the following path:\n\n" + path +
                                    "\n\nThe error reported is:\n\n",
                                0),
                  0u);
        for (const std::string& words : c.said)
            EXPECT_NE(message.find(words), std::string::npos) << message;
        // When others' files hold every name, the message must not also say that they do not stop
        // a save.
        if (c.error == EEXIST) {
            EXPECT_EQ(message.find("do not stop anyone saving"), std::string::npos) << message;
        }
    }
    // A plain failure says no more than its error.
    EXPECT_EQ(WriteFailureMessage(path, ENOSPC).substr(WriteFailureMessage(path, ENOSPC).rfind(
                  "\n\n") + 2),
              "28 - No space left on device");
}

// The claim is saved where the link points; the link, and nothing else, stays beside it.
TEST_F(TextDocumentTest, SavingThroughASymbolicLinkWritesItsTarget) {
    fs::create_directory(dir.file("real"));
    WriteRaw(dir.file("real/claim.qx3"), "old");
    fs::create_symlink("real/claim.qx3", dir.file("claim.qx3"));
    // Links::Follow makes the save write the link's target rather than replace the link.
    ASSERT_TRUE(WriteTextDocument("new", dir.file("claim.qx3"), false, fileio::Links::Follow));
    EXPECT_TRUE(fs::is_symlink(dir.file("claim.qx3")));
    EXPECT_EQ(RawBytes(dir.file("real/claim.qx3")), "new");
    // The top folder holds only the link and real, and real holds only the claim, so no side file
    // is left in either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("real")), fs::directory_iterator()), 1);
}

// Another program's write lock on the file, of either kind, holds an open up only a moment: the
// file is read. A save of ours that it finds half done is finished first where a reader's lock
// is all that holds the file; under a write lock (another save's rewrite, or a program that
// writes the file) it is not written: the whole new content is opened from beside it, and the
// user is told why it was not repaired.
TEST_F(TextDocumentTest, AnotherProgramsWriteLockHoldsAnOpenUpOnlyAMoment) {
    const std::string path = dir.file("claim.qx3");
    const struct {
        const char* name;
        test::HeldLock::Kind kind;
        bool cutShort;
        const char* because; // why it was not repaired ("" where it was)
    } cases[] = {
        {"a POSIX write lock", test::HeldLock::kPosixWriteLock, false, ""},
        {"an open file description's write lock", test::HeldLock::kOfdWriteLock, false, ""},
        {"a reader's lock over a save cut short", test::HeldLock::kOfdReadLock, true, ""},
        {"a write lock of no save's over a save cut short", test::HeldLock::kOfdWriteLock, true,
         "another program or save holds it locked. What has been opened"},
        {"a program's write lock over a save cut short", test::HeldLock::kPosixWriteLock, true,
         "another program (qx3model_tests, process "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        const std::string cut = "the new cous claim";
        // Without a save cut short, the claim already holds the new claim and nothing lies beside
        // it.
        WriteRaw(path, c.cutShort ? cut : "the new claim");
        if (c.cutShort) {
            WriteRaw(path + "a", "the previous claim");
            WriteRaw(path + "n", "the new claim");
        }
        for (const char* side : {"", "a", "n"})
            ::chmod((path + side).c_str(), 0644);
        // The lock is held on the claim for the whole open; held() confirms it was taken.
        const test::HeldLock lock(path, c.kind);
        ASSERT_TRUE(lock.held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadTextDocument(path, false), "the new claim");
        // Not a measure of speed: an open that waited for the lock took over two seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
        // Only the case over a save cut short with an empty because, which is the reader's lock,
        // expects a repair.
        const bool repaired = c.cutShort && std::string(c.because).empty();
        ASSERT_EQ(services.messages.size(), c.cutShort ? 1u : 0u);
        if (c.cutShort) {
            const test::RecordedMessage& told = services.messages[0];
            EXPECT_EQ(told.title, repaired ? "File Repaired" : "File Not Repaired");
            EXPECT_NE(told.message.find(repaired ? "The file has been repaired"
                                                 : std::string("It has not been repaired now: ") +
                                                       c.because),
                      std::string::npos)
                << told.message;
        }
        // When it is not repaired, the claim keeps the mixed text even though the open returned
        // the new content.
        EXPECT_EQ(RawBytes(path), c.cutShort && !repaired ? cut : "the new claim");
        for (const char* side : {"a", "n"})
            fs::remove(path + side);
    }
    EXPECT_TRUE(services.systemMessages.empty());
    // After all cases, no error has been reported and only the claim is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(TextDocumentTest, APipeIsRefusedWithoutBlocking) {
    const std::string path = dir.file("pipe.qx3");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Opening a FIFO for reading would normally wait for a writer. The read must instead return
    // empty text at once with one "File Not Read" message.
    EXPECT_EQ(ReadTextDocument(path, false), "");
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Read");
    EXPECT_FALSE(WriteTextDocument("x", path, false));
    // The failed save must not replace the pipe with a file.
    EXPECT_TRUE(fs::is_fifo(path));
}

} // namespace
