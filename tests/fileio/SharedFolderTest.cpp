// Saving in folders a firm shares: several users (children switched to other users and groups,
// as root can), links and files they plant, access lists, sticky folders, a file system that
// refuses modes and owners, and saves under way in other processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileAccess.h"
#include "FileBytes.h"
#include "Gate.h"
#include "SharedFolders.h"
#include "TempDir.h"
#include "Unprivileged.h"

using namespace qx3;
using namespace qx3::test;
using namespace qx3::test::firm;
namespace fs = std::filesystem;

namespace {

// A claim in the firm's folder (root's, the group's, 2775), in a test folder anyone may pass
// through.
struct SharedClaim {
    SharedClaim(const std::string& content, uid_t owner, gid_t group, mode_t mode)
        : folder(Folder(dir, "shared", 0, kGroup, 02775)), claim(folder + "/claim.qx3") {
        ::chmod(dir.path().c_str(), 0755);
        File(claim, content, owner, group, mode);
    }
    TempDir dir;
    const std::string folder;
    const std::string claim;
};

// What the seams of the writer do in a test; set afresh for each test.
struct Scenario {
    // FailPartWay: the content whose write goes in part-way and then finds the disk full; with
    // `restoreFails` every later write fails too.
    std::string failOn = "new";
    std::string failPath; // where set, only writes to this file fail
    bool restoreFails = false;
    bool failed = false;
    // SwappingFlush: what happens to the claim at the flush of a file or folder of the save.
    std::string planted;
    bool swapTemporary = false;
    bool secondName = false;
    bool laterSave = false;
    pid_t laterSaver = -1;
    // StoppingWrite: the save stops at the gate at the write of this content.
    Gate* gate = nullptr;
    std::string stopAt;
    // RenamingWrite and PipingFlush: the claim. Each of these changes the claim once.
    std::string claim;
    bool changed = false;
};
Scenario g;

class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        fileio::test_hooks::SetWriteFunction(nullptr);
        fileio::test_hooks::SetSyncFunction(nullptr);
        fileio::test_hooks::SetRandomFunction(nullptr);
        g = {};
    }
};

long FailPartWay(int fd, const void* data, std::size_t size) {
    const std::string_view bytes(static_cast<const char*>(data), size);
    if (!g.failPath.empty() && PathOf(fd) != g.failPath)
        return ::write(fd, data, size);
    if (bytes.starts_with(g.failOn) && !g.failed) {
        g.failed = true;
        (void)::write(fd, data, std::min<std::size_t>(size, 3));
        errno = ENOSPC;
        return -1;
    }
    if (g.failed && (g.restoreFails || bytes.starts_with(g.failOn))) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// The user's claim in the firm's folder, opened through a link someone made there. A link of
// the user's or root's is followed; anyone else's (the folder owner's too) leads only into a file
// its owner may write as well, as the kernel would judge for that user (owner, groups from the
// group database, mode, access list, the folders on the way); a file that is not there is made
// only through the user's or root's.
TEST_F(SharedFolder, ALinkOfAnotherUserLeadsOnlyIntoAFileThatUserMayWrite) {
    QX3_NEEDS_ROOT();
    enum Outcome { kFollowed, kRefused, kNothingMade };
    enum Target { kUsersOwn, kMissing, kLinkOwners, kNamedInList, kGroupDatabase };
    constexpr uid_t kNobody = 65534; // in the group database, with its group "nogroup"
    const struct {
        const char* name;
        uid_t linkOwner;
        Target target;
        bool openFolder; // the target's folder lets others through
        Outcome outcome;
    } cases[] = {
        {"another user's link to the user's own file", kStranger, kUsersOwn, false, kRefused},
        {"another user's link to a file not there yet", kStranger, kMissing, false, kNothingMade},
        {"the user's own link", kColleague, kUsersOwn, false, kFollowed},
        {"root's link to a file not there yet", 0, kMissing, false, kFollowed},
        {"the folder owner's link to the user's own file", kOwner, kUsersOwn, false, kRefused},
        {"the folder owner's link to a file not there yet", kOwner, kMissing, false, kNothingMade},
        {"the folder owner's link to a file of his that the user may write", kOwner, kLinkOwners,
         true, kFollowed},
        {"the folder owner's link to a file whose access list names him", kOwner, kNamedInList,
         true, kFollowed},
        {"a link of a user whose group may write the file", kNobody, kGroupDatabase, true,
         kFollowed},
        {"the same, in a folder that user may not pass through", kNobody, kGroupDatabase, false,
         kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = Folder(dir, "shared", kOwner, kGroup, 02775);
        const std::string home =
            Folder(dir, "home", kColleague, kColleague, c.openFolder ? 0755 : 0700);
        const std::string victim = home + (c.target == kMissing ? "/authorized_keys" : "/.bashrc");
        const std::string before = "the file's own content";
        // The user may write each of these; the link's owner only as the case says.
        switch (c.target) {
        case kUsersOwn:
            File(victim, before, kColleague, kColleague, 0644);
            break;
        case kMissing:
            break;
        case kLinkOwners:
            File(victim, before, kOwner, kGroup, 0664);
            break;
        case kNamedInList:
            File(victim, before, kColleague, kColleague, 0644);
            if (!SetAccessList(victim, "u::rw-,u:64011:rw-,g::r--,m::rw-,o::r--"))
                GTEST_SKIP() << "the file system keeps no access lists";
            break;
        case kGroupDatabase:
            File(victim, before, kColleague, 65534, 0664);
            break;
        }
        Link(victim, shared + "/Jones.qx3", c.linkOwner);
        const int result = RunAs(kColleague, kColleague, {kGroup, 65534}, [&]() -> int {
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(shared + "/Jones.qx3", "the claim", kClaim,
                                                      &report);
            if (e == EACCES && report.refusedLink == shared + "/Jones.qx3" &&
                report.refusedLinkOwner == c.linkOwner)
                return report.refusedCreation ? kNothingMade : kRefused;
            return e == 0 ? kFollowed : 3;
        });
        ASSERT_GE(result, 0) << "cannot act as another user";
        EXPECT_EQ(result, c.outcome);
        EXPECT_TRUE(fs::is_symlink(shared + "/Jones.qx3"));
        const bool missing = c.target == kMissing;
        const std::string expected = c.outcome == kFollowed ? "the claim"
                                     : missing              ? ""
                                                            : before;
        EXPECT_EQ(RawBytes(victim), expected);
        EXPECT_EQ(fs::exists(victim), !expected.empty());
        EXPECT_EQ(Names(shared), std::set<std::string>{"Jones.qx3"});
    }
}

// A chain is as trusted as its least trusted link.
TEST_F(SharedFolder, AChainIsRefusedAtItsFirstLinkOfAnotherUser) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        uid_t plantedBy;
        bool toNothing;
    } cases[] = {{"another user's link further along", kStranger, false},
                 {"the folder owner's link further along, to a file not there", kOwner, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = Folder(dir, "shared", kOwner, kGroup, 02777);
        const std::string settings = dir.file("settings");
        if (!c.toNothing)
            File(settings, "the user's own settings", kColleague, kColleague, 0644);
        Link(settings, shared + "/planted", c.plantedBy);
        Link("planted", shared + "/Jones.qx3", kColleague);
        const int result = RunAs(kColleague, kColleague, {kGroup}, [&] {
            fileio::WriteReport report;
            const int e =
                fileio::WriteFileAtomically(shared + "/Jones.qx3", "the claim", kClaim, &report);
            return e == EACCES && report.refusedLink == shared + "/planted" &&
                           report.refusedCreation == c.toNothing
                       ? 0
                       : 1;
        });
        ASSERT_GE(result, 0) << "cannot act as another user";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(RawBytes(settings), c.toNothing ? "" : "the user's own settings");
        EXPECT_EQ(fs::exists(settings), !c.toNothing);
    }
}

// At the flush of the temporary file holding the new content (or of the folder, once the
// rename is done), swaps the file for a link to the planted file, as another user of the folder
// could, or for a second name of the planted file, or starts a later save of the claim in
// another process, as another window of the user's program would.
int SwappingFlush(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string path = PathOf(fd);
    struct stat st{};
    ::fstat(fd, &st);
    if (g.changed)
        return 0;
    if (g.laterSave && S_ISDIR(st.st_mode)) {
        g.changed = true;
        g.laterSaver = ::fork();
        if (g.laterSaver == 0) { // takes its turn once this save lets the file go
            ::close_range(3, ~0U, 0);
            ::_exit(fileio::WriteFileAtomically(path + "/claim.qx3", "later", kClaim));
        }
        return 0;
    }
    std::string swapped;
    if (g.swapTemporary && path.ends_with(".tmp") && RawBytes(self) == "new")
        swapped = path;
    else if (!g.swapTemporary && !g.planted.empty() && S_ISDIR(st.st_mode))
        swapped = path + "/claim.qx3";
    if (swapped.empty())
        return 0;
    g.changed = true;
    const std::string beside = swapped + ".planting";
    if (g.secondName)
        (void)::link(g.planted.c_str(), beside.c_str());
    else
        (void)::symlink(g.planted.c_str(), beside.c_str());
    ::rename(beside.c_str(), swapped.c_str());
    return 0;
}

// Someone who may write in the folder swaps a file of the save's for a link of theirs, or puts
// a second name of another of the user's files at the claim's path: the path must hold the very
// file written, or the save failed. A later save of the program's takes its turn after this one
// and is no failure.
TEST_F(SharedFolder, ASwapDuringTheSaveIsReportedNeverCalledSuccess) {
    enum Swap { kTemporary, kClaimAfterTheRename, kSecondNameAfterTheRename, kLaterSave };
    const struct {
        const char* name;
        Swap swap;
    } cases[] = {
        {"the temporary file, before the rename", kTemporary},
        {"the claim, right after the rename", kClaimAfterTheRename},
        {"another of the user's claims linked at the path, right after the rename",
         kSecondNameAfterTheRename},
        {"a later save of the program's, right after the rename", kLaterSave}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string claim = dir.file("claim.qx3");
        WriteRaw(claim, "old");
        g = {};
        g.planted = dir.file("planted.qx3");
        WriteRaw(g.planted, "planted");
        g.swapTemporary = c.swap == kTemporary;
        g.secondName = c.swap == kSecondNameAfterTheRename;
        g.laterSave = c.swap == kLaterSave;
        fileio::test_hooks::SetSyncFunction(&SwappingFlush);
        fileio::WriteReport report;
        const int result = fileio::WriteFileAtomically(claim, "new", kClaim, &report);
        fileio::test_hooks::SetSyncFunction(nullptr);
        EXPECT_EQ(RawBytes(g.planted), "planted");
        if (c.swap == kLaterSave) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(WaitFor(g.laterSaver), 0);
            EXPECT_EQ(RawBytes(claim), "later");
            EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"claim.qx3", "planted.qx3"}));
            continue;
        }
        EXPECT_EQ(result, ESTALE);
        EXPECT_TRUE(report.replaced);
        if (c.swap == kTemporary) { // nothing moved: the claim is as it was
            EXPECT_EQ(RawBytes(claim), "old");
            EXPECT_FALSE(fs::is_symlink(claim));
            EXPECT_EQ(report.keptIn, "");
        } else {
            EXPECT_EQ(report.keptIn, claim + "a");
            EXPECT_EQ(RawBytes(claim + "a"), "old");
        }
    }
}

// A claim shared with one colleague by an access list keeps the list exactly, whoever saves it:
// its owner (a new file given the list) or the colleague it names (rewritten in place). A plain
// claim stays plain, though the folder's default list would give a new file more.
TEST_F(SharedFolder, TheAccessListIsKeptWhoeverSaves) {
    const char* const plain = "u::rw-,g::r--,o::---";
    const struct {
        const char* name;
        uid_t saver;
        const char* acl;
    } cases[] = {
        {"saved by its owner", kOwner, "u::rw-,u:64012:rw-,g::r--,m::rw-,o::---"},
        {"a plain claim takes nothing of the folder's default list", kOwner, plain},
        {"saved by the colleague it names", kColleague, "u::rw-,u:64012:rw-,g::r--,m::rw-,o::---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() != 0 && c.saver != kOwner)
            GTEST_SKIP() << "saving as the colleague needs root";
        const uid_t owner = ::geteuid() == 0 ? kOwner : ::geteuid();
        const gid_t group = ::geteuid() == 0 ? kGroup : ::getegid();
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = Folder(dir, "shared", owner, group, 02775);
        if (!SetAccessList(shared, "u::rwx,u:64013:rwx,g::rwx,m::rwx,o::r-x", ACL_TYPE_DEFAULT))
            GTEST_SKIP() << "the file system keeps no access lists";
        const std::string claim = shared + "/claim.qx3";
        File(claim, "old", owner, group, 0640);
        // Made there, the claim took the folder's default list; it is set as the case has it.
        ASSERT_TRUE(SetAccessList(claim, c.acl));
        const FileAccess before = AccessOf(claim);
        if (c.acl == plain) {
            ASSERT_EQ(before.acl, "user::rw-,group::r--,other::---");
        }
        const uid_t saver = ::geteuid() == 0 ? c.saver : owner;
        const int result = RunAs(saver, saver, {kGroup}, [&] {
            return fileio::WriteFileAtomically(claim, "new", kClaim);
        });
        ASSERT_EQ(result, 0);
        EXPECT_EQ(RawBytes(claim), "new");
        EXPECT_EQ(AccessOf(claim), before);
        EXPECT_EQ(Names(shared), std::set<std::string>{"claim.qx3"});
    }
}

// In a sticky folder nobody may replace another's file; a colleague who may write the claim
// saves it in place, and leaves nothing that stops the owner's next save.
TEST_F(SharedFolder, AStickyFolderSavedByAColleagueAndThenByTheOwner) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        gid_t group;
        mode_t mode;
    } cases[] = {{"open to all, 1777", 0, 01777}, {"the group's, 3775", kGroup, 03775}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = Folder(dir, "shared", 0, c.group, c.mode);
        const std::string claim = shared + "/Claim.qx3";
        File(claim, "the owner's", kOwner, kGroup, 0664);
        const auto save = [&](uid_t who, const std::string& content) {
            return RunAs(who, who, {kGroup},
                         [&] { return fileio::WriteFileAtomically(claim, content, kClaim); });
        };
        ASSERT_EQ(save(kColleague, "the colleague's"), 0);
        EXPECT_EQ(RawBytes(claim), "the colleague's");
        EXPECT_EQ(AccessOf(claim), (FileAccess{kOwner, kGroup, 0664, AccessOf(claim).acl}));
        EXPECT_EQ(Names(shared), std::set<std::string>{"Claim.qx3"});
        ASSERT_EQ(save(kOwner, "the owner's again"), 0);
        EXPECT_EQ(RawBytes(claim), "the owner's again");
        EXPECT_EQ(Names(shared), std::set<std::string>{"Claim.qx3"});
    }
}

// Whatever stands at the safety copy's name, the save goes on and leaves it alone; only the
// user's own leftover goes, once the save has succeeded.
TEST_F(SharedFolder, SomethingAtTheSafetyCopysNameNeverBlocksASave) {
    const struct {
        const char* name;
        bool folder;         // else a file
        uid_t blockersOwner; // 0: the user's
        bool failing;
    } cases[] = {
        {"a folder", true, 0, false},
        {"a folder, and the save fails", true, 0, true},
        {"the user's own leftover", false, 0, false},
        {"the user's own leftover, and the save fails", false, 0, true},
        {"another user's file in a sticky folder", false, kStranger, false},
        {"another user's file, and the save fails", false, kStranger, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockersOwner != 0 && ::geteuid() != 0)
            GTEST_SKIP() << "another user's file needs root to make";
        g = {};
        TempDir dir;
        ::chmod(dir.path().c_str(), 01777);
        const std::string claim = dir.file("Smith.qx3");
        WriteRaw(claim, "previous");
        const std::string blocker = claim + "a";
        if (c.folder)
            fs::create_directory(blocker);
        else
            WriteRaw(blocker, "left there");
        if (c.blockersOwner != 0) {
            ASSERT_EQ(::chown(blocker.c_str(), c.blockersOwner, c.blockersOwner), 0);
        }
        fileio::test_hooks::SetWriteFunction(c.failing ? &FailPartWay : nullptr);
        const int result = fileio::WriteFileAtomically(claim, "new", kClaim);
        fileio::test_hooks::SetWriteFunction(nullptr);
        EXPECT_EQ(result, c.failing ? ENOSPC : 0);
        EXPECT_EQ(RawBytes(claim), c.failing ? "previous" : "new");
        std::set<std::string> expected = {"Smith.qx3"};
        const bool ownLeftover = !c.folder && c.blockersOwner == 0;
        if (!ownLeftover || c.failing) {
            expected.insert("Smith.qx3a");
            EXPECT_TRUE(c.folder ? fs::is_directory(blocker) : RawBytes(blocker) == "left there");
        }
        // A save that failed before the claim was touched leaves no copy of its own.
        EXPECT_EQ(Names(dir.path()), expected);
    }
}

// A colleague's claim is rewritten in place; a write that fails there puts the previous content
// back where it can, and then leaves nothing. Where it cannot, the copy and the journal keep the
// previous content, named to the user, and whoever next opens the claim puts it back.
TEST_F(SharedFolder, AFailedRewriteInPlaceLeavesTheClaimWholeOrItsPreviousContentToGoBack) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        bool restoreFails;
        const char* left; // in the claim
    } cases[] = {{"the previous content goes back", false, "previous"},
                 {"the disk stays full", true, "newvious"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("previous", kOwner, kGroup, 0664);
        const std::string& claim = at.claim;
        g = {};
        g.restoreFails = c.restoreFails;
        g.failPath = fs::canonical(claim);
        const int result = RunAs(kColleague, kColleague, {kGroup}, [&] {
            fileio::test_hooks::SetWriteFunction(&FailPartWay);
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(claim, "new content", kClaim, &report);
            return e == ENOSPC && report.inPlace && report.restored == !c.restoreFails &&
                           report.keptIn == (c.restoreFails ? claim + "a" : "")
                       ? 0
                       : 1;
        });
        ASSERT_GE(result, 0) << "cannot act as another user";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(RawBytes(claim), c.left);
        EXPECT_EQ(AccessOf(claim).owner, kOwner);
        if (!c.restoreFails) {
            EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
            continue;
        }
        EXPECT_EQ(RawBytes(claim + "a"), "previous");
        EXPECT_EQ(RawBytes(claim + "n"), "previous");
        const int opened = RunAs(kOwner, kOwner, {kGroup}, [&] {
            std::string read;
            fileio::Interrupted found;
            const int e = fileio::ReadSavedFile(claim, 1 << 20, read, &found);
            return e == 0 && read == "previous" && found.finished && found.putBack ? 0 : 1;
        });
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(RawBytes(claim), "previous");
        EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
    }
}

// A failed save left the claim broken and its last good content in the safety copy. Saving
// again must not lose that copy, whether the next save fails too or not; once one succeeds,
// no copy is left.
TEST_F(SharedFolder, SavingAgainAfterAFailedSaveKeepsTheLastGoodContent) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        uid_t saver;
    } cases[] = {{"a colleague's claim, rewritten in place", kColleague},
                 {"the user's own claim, replaced by a rename", kOwner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("half-written", kOwner, kGroup, 0664);
        const std::string& shared = at.folder;
        const std::string& claim = at.claim;
        File(claim + "a", "previous", c.saver, c.saver, 0600);
        const auto save = [&](bool failing) {
            return RunAs(c.saver, c.saver, {kGroup}, [&] {
                g = {};
                g.failOn = "good";
                if (failing)
                    fileio::test_hooks::SetWriteFunction(&FailPartWay);
                fileio::WriteReport report;
                const int e = fileio::WriteFileAtomically(claim, "good content", kClaim, &report);
                if (!failing)
                    return e;
                return e == ENOSPC && report.earlierCopy == claim + "a" && report.keptIn.empty()
                           ? 0
                           : 1;
            });
        };
        // The disk is full before the claim is touched: that save leaves no copy of its own.
        ASSERT_EQ(save(true), 0);
        EXPECT_EQ(RawBytes(claim + "a"), "previous");
        EXPECT_EQ(RawBytes(claim), "half-written");
        EXPECT_EQ(Names(shared), (std::set<std::string>{"claim.qx3", "claim.qx3a"}));

        ASSERT_EQ(save(false), 0);
        EXPECT_EQ(RawBytes(claim), "good content");
        EXPECT_EQ(Names(shared), std::set<std::string>{"claim.qx3"});
    }
}

// Stops the save at the write of the content that starts with g.stopAt.
long StoppingWrite(int fd, const void* data, std::size_t size) {
    if (g.gate != nullptr &&
        std::string_view(static_cast<const char*>(data), size).starts_with(g.stopAt))
        std::exchange(g.gate, nullptr)->Stop();
    return ::write(fd, data, size);
}

// Two saves of one claim at once, one of them under way when the other starts: they take
// turns, both succeed, and the claim holds the later one whole.
TEST_F(SharedFolder, TwoSavesOfOneClaimAtOnceTakeTurns) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        uid_t first;
        uid_t second;
    } cases[] = {{"two colleagues, each rewriting it in place", kColleague, kStranger},
                 {"two windows of its owner", kOwner, kOwner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("previous", kOwner, kGroup, 0664);
        const std::string& shared = at.folder;
        const std::string& claim = at.claim;
        const std::string first = "the first save";
        const std::string second = "the second save, the longer " + std::string(100, '-');
        Gate gate;
        g = {};
        g.gate = &gate;
        g.stopAt = "the first";
        const pid_t one = StartAs(c.first, c.first, {kGroup}, [&] {
            fileio::test_hooks::SetWriteFunction(&StoppingWrite);
            return fileio::WriteFileAtomically(claim, first, kClaim);
        });
        g = {};
        EXPECT_TRUE(gate.Reached());
        const pid_t two = StartAs(c.second, c.second, {kGroup}, [&] {
            return fileio::WriteFileAtomically(claim, second, kClaim);
        });
        // Time for the second to reach the claim; should it come later, it only comes after the
        // first, as it must anyway.
        ::usleep(200 * 1000);
        gate.Open();
        EXPECT_EQ(WaitFor(one), 0);
        EXPECT_EQ(WaitFor(two), 0);
        EXPECT_EQ(RawBytes(claim), second);
        EXPECT_EQ(AccessOf(claim).owner, kOwner);
        EXPECT_EQ(Names(shared), std::set<std::string>{"claim.qx3"});
    }
}

// A save that waited for its turn while the other rewrote the claim in place, longer than it
// was, keeps the whole of what that save put there: should its own write fail, that is what goes
// back.
TEST_F(SharedFolder, ASaveAfterALongerRewriteInPlaceKeepsAllOfIt) {
    QX3_NEEDS_ROOT();
    const SharedClaim at("previous", kOwner, kGroup, 0664);
    const std::string& claim = at.claim;
    const std::string first = "the first save, longer than the claim was";
    Gate gate;
    g = {};
    g.gate = &gate;
    g.stopAt = "the first";
    const pid_t one = StartAs(kColleague, kColleague, {kGroup}, [&] {
        fileio::test_hooks::SetWriteFunction(&StoppingWrite);
        return fileio::WriteFileAtomically(claim, first, kClaim);
    });
    g = {};
    EXPECT_TRUE(gate.Reached());
    const pid_t two = StartAs(kStranger, kStranger, {kGroup}, [&] {
        g.failPath = fs::canonical(claim);
        fileio::test_hooks::SetWriteFunction(&FailPartWay);
        fileio::WriteReport report;
        const int e = fileio::WriteFileAtomically(claim, "new content", kClaim, &report);
        return e == ENOSPC && report.inPlace && report.restored ? 0 : 1;
    });
    // Time for the second to reach the claim while the first holds it.
    ::usleep(200 * 1000);
    gate.Open();
    EXPECT_EQ(WaitFor(one), 0);
    EXPECT_EQ(WaitFor(two), 0);
    EXPECT_EQ(RawBytes(claim), first);
    EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
}

// Saves from two places, one after another as fast as they go: a save whose turn comes after
// the other has put a new file at the path saves over that file, however often that happens.
TEST_F(SharedFolder, SavesFromTwoPlacesOverAndOverAllSucceed) {
    QX3_NEEDS_ROOT();
    const SharedClaim at("previous", kOwner, kGroup, 0664);
    const std::string& claim = at.claim;
    const std::string texts[] = {"the owner's " + std::string(4000, 'o'),
                                 "the colleague's " + std::string(3000, 'c')};
    const auto saver = [&](const std::string& text) {
        return [&claim, &text] {
            int failed = 0;
            for (int i = 0; i < 300; ++i)
                failed += fileio::WriteFileAtomically(claim, text, kClaim) != 0 ? 1 : 0;
            return std::min(failed, 100);
        };
    };
    const pid_t owner = StartAs(kOwner, kOwner, {kGroup}, saver(texts[0]));
    const pid_t colleague = StartAs(kColleague, kColleague, {kGroup}, saver(texts[1]));
    EXPECT_EQ(WaitFor(owner), 0);
    EXPECT_EQ(WaitFor(colleague), 0);
    const std::string last = RawBytes(claim);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(AccessOf(claim).owner, kOwner);
    EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
}

// A lock that someone who may only read the claim can take, of whatever kind, never holds up a
// save by its owner (a rename) or by a colleague (a rewrite in place).
TEST_F(SharedFolder, AReadersLockNeverHoldsASaveUp) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        HeldLock::Kind kind;
    } cases[] = {{"flock", HeldLock::kFlock},
                 {"a POSIX read lock", HeldLock::kPosixReadLock},
                 {"an open file description's read lock", HeldLock::kOfdReadLock}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("previous", kOwner, kGroup, 0664);
        const HeldLock lock(at.claim, c.kind, kReader);
        ASSERT_TRUE(lock.held());
        const auto start = std::chrono::steady_clock::now();
        for (const uid_t saver : {kOwner, kColleague, kOwner}) {
            const std::string content = "saved by " + std::to_string(saver);
            EXPECT_EQ(RunAs(saver, saver, {kGroup},
                            [&] {
                                ::alarm(60); // a save that waited on would end here
                                return fileio::WriteFileAtomically(at.claim, content, kClaim);
                            }),
                      0);
            EXPECT_EQ(RawBytes(at.claim), content);
        }
        // Not a measure of speed: a save that waited for the reader took seconds, and failed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
    }
}

// Another save that keeps its turn too long (stopped here at a gate) makes a save fail with a
// reason after a few seconds; it never waits on without end.
TEST_F(SharedFolder, ASaveKeptFromItsTurnTooLongFailsRatherThanWaitsOn) {
    TempDir dir;
    const std::string claim = dir.file("claim.qx3");
    WriteRaw(claim, "previous");
    Gate gate;
    g = {};
    g.gate = &gate;
    g.stopAt = "the first";
    const pid_t first = StartAs(::geteuid(), ::getegid(), {}, [&] {
        fileio::test_hooks::SetWriteFunction(&StoppingWrite);
        return fileio::WriteFileAtomically(claim, "the first save", kClaim);
    });
    g = {};
    ASSERT_TRUE(gate.Reached());
    const int second = RunAs(::geteuid(), ::getegid(), {}, [&] {
        ::alarm(60); // a save that waited on would end here, and fail the test
        fileio::WriteReport report;
        const int e = fileio::WriteFileAtomically(claim, "the second save", kClaim, &report);
        return e == EWOULDBLOCK && report.busy ? 0 : 1;
    });
    gate.Open();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(RawBytes(claim), "the first save");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"claim.qx3"});
}

// Cuts a save short as a kill would, at an exact point of the rewrite of g.claim in place: at
// its first write (nothing of the new content there yet), half-way through it, or at its flush
// (the new content all there, the journal and the copy not yet gone).
enum Cut { kBefore, kDuring, kAfter };
Cut g_cut = kBefore;

long CuttingWrite(int fd, const void* data, std::size_t size) {
    if (PathOf(fd) == g.claim && g_cut != kAfter) {
        if (g_cut == kDuring)
            (void)::write(fd, data, size / 2);
        ::_exit(0);
    }
    return ::write(fd, data, size);
}

int CuttingFlush(int fd) {
    if (g_cut == kAfter && PathOf(fd) == g.claim)
        ::_exit(0);
    return 0;
}

// A colleague's rewrite in place, cut short at each point, is found by whoever next opens or
// saves the claim: one who may write it has it finished (the new content put in place, nothing
// left beside it) and is told; one who may only read it gets the whole new content and is told
// where it is. Nothing part new, part old is ever taken for the claim.
TEST_F(SharedFolder, AnInterruptedRewriteInPlaceIsFinishedOrReadWholeByWhoeverComesNext) {
    QX3_NEEDS_ROOT();
    const std::string previous = "the previous claim, the longer one " + std::string(300, 'p');
    const std::string next = "the new claim " + std::string(200, 'n');
    enum Next { kOwnerOpens, kColleagueOpens, kReaderOpens, kOwnerSaves, kColleagueSaves };
    const char* const nextNames[] = {"the owner opens it", "the colleague opens it",
                                     "a user who may only read it opens it", "the owner saves it",
                                     "the colleague saves it again"};
    const char* const cutNames[] = {"cut before the first write", "cut half-way",
                                    "cut once the new content is in place"};
    for (const Cut cut : {kBefore, kDuring, kAfter}) {
        for (const Next who : {kOwnerOpens, kColleagueOpens, kReaderOpens, kOwnerSaves,
                               kColleagueSaves}) {
            SCOPED_TRACE(std::string(cutNames[cut]) + ", " + nextNames[who]);
            const SharedClaim at(previous, kOwner, kGroup, 0664);
            const std::string& claim = at.claim;
            g = {};
            g.claim = fs::canonical(claim);
            g_cut = cut;
            ASSERT_EQ(RunAs(kColleague, kColleague, {kGroup},
                            [&] {
                                fileio::test_hooks::SetWriteFunction(&CuttingWrite);
                                fileio::test_hooks::SetSyncFunction(&CuttingFlush);
                                (void)fileio::WriteFileAtomically(claim, next, kClaim);
                                return 1; // never reached
                            }),
                      0);
            // Both contents whole beside it, with the claim's group and mode, and the claim's
            // owner may read them.
            ASSERT_EQ(RawBytes(claim + "a"), previous);
            ASSERT_EQ(RawBytes(claim + "n"), next);
            for (const char* side : {"a", "n"}) {
                const FileAccess access = AccessOf(claim + side);
                EXPECT_EQ(access.owner, kColleague);
                EXPECT_EQ(access.group, kGroup);
                EXPECT_EQ(access.mode, AccessOf(claim).mode);
                EXPECT_EQ(RunAs(kOwner, kOwner, {},
                                [&] { return ::access((claim + side).c_str(), R_OK) == 0 ? 0 : 1; }),
                          0)
                    << side;
            }
            const std::string cutClaim = RawBytes(claim);
            EXPECT_EQ(cutClaim == previous, cut == kBefore);
            EXPECT_EQ(cutClaim == next, cut == kAfter);
            const std::set<std::string> leftBehind = Names(at.folder);

            const bool opens = who == kOwnerOpens || who == kColleagueOpens || who == kReaderOpens;
            const uid_t user = who == kReaderOpens                         ? kReader
                               : who == kOwnerOpens || who == kOwnerSaves ? kOwner
                                                                          : kColleague;
            const bool repairs = cut != kAfter;
            const std::string keptIn = repairs ? claim + "n" : "";
            const int result = RunAs(user, user, {user == kReader ? kReader : kGroup}, [&] {
                fileio::Interrupted found;
                if (opens) {
                    std::string read;
                    if (fileio::ReadSavedFile(claim, 1 << 20, read, &found) != 0 || read != next)
                        return 1;
                } else {
                    fileio::WriteReport report;
                    if (fileio::WriteFileAtomically(claim, "saved after", kClaim, &report) != 0)
                        return 2;
                    found = report.interrupted;
                }
                return found.keptIn == keptIn && found.finished == (repairs && user != kReader) &&
                               (!repairs || (found.savedBy == kColleague &&
                                             found.untouched == (cut == kBefore) && !found.putBack))
                           ? 0
                           : 3;
            });
            EXPECT_EQ(result, 0);
            if (who == kReaderOpens) {
                EXPECT_EQ(RawBytes(claim), cutClaim);
                EXPECT_EQ(Names(at.folder), leftBehind);
                continue;
            }
            EXPECT_EQ(RawBytes(claim), opens ? next : "saved after");
            EXPECT_EQ(AccessOf(claim).owner, kOwner);
            EXPECT_EQ(Names(at.folder), std::set<std::string>{"claim.qx3"});
        }
    }
}

// A claim private but for one colleague its access list names: the copies that colleague's
// cut-short save left are for its owner to read and finish from, and for nobody else to read.
TEST_F(SharedFolder, AnInterruptedRewriteOfAClaimSharedByItsAccessListIsFinishedByItsOwner) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "shared", 0, 0, 0777);
    const std::string claim = folder + "/claim.qx3";
    const std::string previous = "the previous claim " + std::string(300, 'p');
    const std::string next = "the new claim " + std::string(200, 'n');
    File(claim, previous, kOwner, kOwner, 0640);
    if (!SetAccessList(claim, "u::rw-,u:64012:rw-,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "the file system keeps no access lists";
    const std::string list = AccessOf(claim).acl;
    g = {};
    g.claim = fs::canonical(claim);
    g_cut = kDuring;
    ASSERT_EQ(RunAs(kColleague, kColleague, {}, [&] {
                  fileio::test_hooks::SetWriteFunction(&CuttingWrite);
                  (void)fileio::WriteFileAtomically(claim, next, kClaim);
                  return 1; // never reached
              }),
              0);
    for (const char* side : {"a", "n"}) {
        EXPECT_EQ(RunAs(kReader, kReader, {},
                        [&] { return ::access((claim + side).c_str(), R_OK) == 0 ? 0 : 1; }),
                  1)
            << side;
    }
    EXPECT_EQ(RunAs(kOwner, kOwner, {}, [&] {
                  std::string read;
                  fileio::Interrupted found;
                  return fileio::ReadSavedFile(claim, 1 << 20, read, &found) == 0 && read == next &&
                                 found.finished
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(RawBytes(claim), next);
    EXPECT_EQ(AccessOf(claim).acl, list);
    EXPECT_EQ(Names(folder), std::set<std::string>{"claim.qx3"});
}

// A user who may only read the claim opens it over and over while two users save it: every open
// gives one claim whole, never part of one and part of another.
TEST_F(SharedFolder, OpensWhileTwoUsersSaveAreAlwaysWhole) {
    QX3_NEEDS_ROOT();
    const std::string first = "the first claim " + std::string(20000, 'f');
    const SharedClaim at(first, kOwner, kGroup, 0664);
    const std::string texts[] = {"the owner's claim " + std::string(40000, 'o'),
                                 "the colleague's claim " + std::string(30000, 'c')};
    const auto saver = [&](const std::string& text) {
        return [&] {
            int failed = 0;
            for (int i = 0; i < 150; ++i)
                failed += fileio::WriteFileAtomically(at.claim, text, kClaim) != 0 ? 1 : 0;
            return std::min(failed, 100);
        };
    };
    const pid_t owner = StartAs(kOwner, kOwner, {kGroup}, saver(texts[0]));
    const pid_t colleague = StartAs(kColleague, kColleague, {kGroup}, saver(texts[1]));
    const int mixed = RunAs(kReader, kReader, {}, [&] {
        int bad = 0;
        for (int i = 0; i < 300; ++i) {
            std::string read;
            fileio::Interrupted found;
            if (fileio::ReadSavedFile(at.claim, 1 << 20, read, &found) != 0 ||
                (read != texts[0] && read != texts[1] && read != first))
                ++bad;
        }
        return std::min(bad, 100);
    });
    EXPECT_EQ(WaitFor(owner), 0);
    EXPECT_EQ(WaitFor(colleague), 0);
    EXPECT_EQ(mixed, 0);
}

// A save that finds the disk full before it touches the claim leaves nothing behind it, so the
// next save, once there is room, is not stopped by a copy.
TEST_F(SharedFolder, ASaveOnAFullDiskLeavesNoCopy) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string volume = dir.file("small");
    fs::create_directory(volume);
    if (std::system(("mount -t tmpfs -o size=1m,mode=2775,gid=64010 tmpfs '" + volume + "'")
                        .c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small file system";
    const std::unique_ptr<void, std::function<void(void*)>> unmount(
        &dir, [&](void*) { (void)std::system(("umount '" + volume + "'").c_str()); });
    const std::string claim = volume + "/claim.qx3";
    const std::string previous(200 * 1024, 'p');
    File(claim, previous, kOwner, kGroup, 0664);
    // Room for the safety copy, not for the new content as well.
    struct statvfs space{};
    ASSERT_EQ(::statvfs(volume.c_str(), &space), 0);
    const std::size_t free = space.f_bavail * space.f_frsize;
    ASSERT_GT(free, 300u * 1024);
    File(volume + "/filler", std::string(free - 300 * 1024, 'f'), 0, 0, 0644);
    const std::string next(200 * 1024, 'n');
    for (const uid_t saver : {kOwner, kColleague}) {
        SCOPED_TRACE(saver == kOwner ? "the owner, by a rename" : "a colleague, in place");
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(RunAs(saver, saver, {kGroup},
                            [&] {
                                fileio::WriteReport report;
                                const int e =
                                    fileio::WriteFileAtomically(claim, next, kClaim, &report);
                                return e == ENOSPC && report.keptIn.empty() ? 0 : 1;
                            }),
                      0);
            EXPECT_EQ(RawBytes(claim), previous);
            EXPECT_EQ(Names(volume), (std::set<std::string>{"claim.qx3", "filler"}));
        }
    }
    fs::remove(volume + "/filler");
    for (const uid_t saver : {kOwner, kColleague})
        EXPECT_EQ(RunAs(saver, saver, {kGroup},
                        [&] { return fileio::WriteFileAtomically(claim, next, kClaim); }),
                  0);
    EXPECT_EQ(RawBytes(claim), next);
    EXPECT_EQ(Names(volume), std::set<std::string>{"claim.qx3"});
}

// Renames another file over the claim at the write of the new content, as a writer that takes
// no lock would.
long RenamingWrite(int fd, const void* data, std::size_t size) {
    if (!g.changed && std::string_view(static_cast<const char*>(data), size).starts_with("new")) {
        g.changed = true;
        WriteRaw(g.claim + ".other", "another");
        ::rename((g.claim + ".other").c_str(), g.claim.c_str());
    }
    return ::write(fd, data, size);
}

// Puts a pipe in the claim's place at the flush of its folder, before the claim is opened to be
// rewritten.
int PipingFlush(int fd) {
    struct stat st{};
    if (!g.changed && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        g.changed = true;
        ::unlink(g.claim.c_str());
        ::mkfifo(g.claim.c_str(), 0666);
    }
    return 0;
}

// While a colleague's claim is rewritten in place, something else takes its path: the save
// failed, it never blocks, and the previous content stays in the safety copy.
TEST_F(SharedFolder, ARewriteInPlaceSucceedsOnlyWhileThePathNamesTheFileWritten) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        fileio::test_hooks::WriteFunction write;
        fileio::test_hooks::SyncFunction sync;
    } cases[] = {{"another file renamed over it before the write", &RenamingWrite, nullptr},
                 {"a pipe put in its place before it is written", nullptr, &PipingFlush}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("previous", kOwner, kGroup, 0664);
        const std::string& claim = at.claim;
        g = {};
        g.claim = claim;
        const int result = RunAs(kColleague, kColleague, {kGroup}, [&] {
            ::alarm(60); // a save that blocked would end here, and fail the test
            fileio::test_hooks::SetWriteFunction(c.write);
            fileio::test_hooks::SetSyncFunction(c.sync);
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(claim, "new", kClaim, &report);
            return e == ESTALE && report.replaced ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(RawBytes(claim + "a"), "previous");
        if (c.write != nullptr) {
            EXPECT_EQ(RawBytes(claim), "another");
        } else {
            EXPECT_TRUE(fs::is_fifo(claim));
        }
    }
}

// The user's own claim in a group the user has left: a new file could not be given that group
// (nor the list that goes with it), so the claim is rewritten in place and keeps both.
TEST_F(SharedFolder, TheUsersOwnClaimIsRewrittenInPlaceWhereANewFileCouldNotKeepItsGroup) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        const char* acl; // nullptr: none
    } cases[] = {{"a group the user has left", nullptr},
                 {"that group, and an access list", "u::rw-,u:64013:r--,g::r--,m::r--,o::---"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedClaim at("previous", kColleague, kOtherGroup, 0640);
        const std::string& shared = at.folder;
        const std::string& claim = at.claim;
        if (c.acl && !SetAccessList(claim, c.acl))
            GTEST_SKIP() << "the file system keeps no access lists";
        const FileAccess before = AccessOf(claim);
        struct stat was{};
        ASSERT_EQ(::stat(claim.c_str(), &was), 0);
        ASSERT_EQ(RunAs(kColleague, kColleague, {kGroup},
                        [&] { return fileio::WriteFileAtomically(claim, "new", kClaim); }),
                  0);
        struct stat now{};
        ASSERT_EQ(::stat(claim.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(RawBytes(claim), "new");
        EXPECT_EQ(AccessOf(claim), before);
        EXPECT_EQ(Names(shared), std::set<std::string>{"claim.qx3"});
    }
}

// A backup made by a user who is not in the original's group: the copy's group is the user's
// own, and gets nothing of what the original's group may do. Named entries of the list stay.
TEST_F(SharedFolder, ACopyWhoseGroupCannotBeTheOriginalsGivesThatGroupNothing) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        mode_t mode;
        const char* acl; // of the original; nullptr: none
        FileAccess copy;
    } cases[] = {
        {"a backup of a claim its group may read",
         0640,
         nullptr,
         {kColleague, kGroup, 0600, "user::rw-,group::---,other::---"}},
        {"a backup of a claim shared with one colleague",
         0640,
         "u::rw-,u:64012:rw-,g::r--,m::rw-,o::---",
         {kColleague, kGroup, 0660, "user::rw-,user:64012:rw-,group::---,mask::rw-,other::---"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string original = Folder(dir, "work", kOwner, kOtherGroup, 0755) + "/claim.qx3";
        File(original, "the original", kOwner, kOtherGroup, c.mode);
        if (c.acl && !SetAccessList(original, c.acl))
            GTEST_SKIP() << "the file system keeps no access lists";
        const std::string copy = Folder(dir, "copies", kColleague, kGroup, 0755) + "/claim.qx3";
        ASSERT_EQ(RunAs(kColleague, kGroup, {kGroup},
                        [&] {
                            return fileio::WriteFileAtomically(
                                copy, "the copy",
                                {.safetyCopy = true, .permissionsOf = original});
                        }),
                  0);
        EXPECT_EQ(AccessOf(copy), c.copy);
    }
}

int g_reached[2];
int g_release[2];

// Holds the save at the flush of its temporary file with the new content until the test lets it
// go (or goes itself).
int HeldFlush(int fd) {
    char c = 'r';
    if (RawBytes("/proc/self/fd/" + std::to_string(fd)) == "from the container" &&
        ::write(g_reached[1], &c, 1) == 1)
        (void)::read(g_release[0], &c, 1);
    return 0;
}

// A save under way in a container (another process namespace, where its process id means
// nothing outside) keeps its temporary file while another process writes the same claim (one
// that takes no lock on it, so that it does not wait for the save). The saver there has a
// process id that no process has outside it.
TEST_F(SharedFolder, ALiveSaveInAnotherProcessNamespaceKeepsItsTemporaryFile) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    const std::string claim = dir.file("claim.qx3");
    WriteRaw(claim, "old");
    pid_t unused = 0;
    for (pid_t p = 3; p < 1000 && unused == 0; ++p)
        if (::kill(p, 0) != 0 && errno == ESRCH)
            unused = p;
    ASSERT_NE(unused, 0);
    ASSERT_EQ(::pipe(g_reached), 0);
    ASSERT_EQ(::pipe(g_release), 0);
    const pid_t outer = ::fork();
    if (outer == 0) {
        ::close(g_reached[0]);
        ::close(g_release[1]);
        if (::unshare(CLONE_NEWPID) != 0)
            ::_exit(100);
        const pid_t first = ::fork(); // the namespace's process 1
        if (first != 0) {
            int status = 0;
            ::waitpid(first, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 101);
        }
        for (;;) { // counts process ids up to the unused one
            const pid_t next = ::fork();
            if (next == 0 && ::getpid() != unused)
                ::_exit(0);
            if (next == 0)
                break;
            int status = 0;
            ::waitpid(next, &status, 0);
            if (next < 0 || next >= unused)
                ::_exit(next == unused && WIFEXITED(status) ? WEXITSTATUS(status) : 102);
        }
        fileio::test_hooks::SetSyncFunction(&HeldFlush);
        ::_exit(fileio::WriteFileAtomically(claim, "from the container", kClaim));
    }
    ::close(g_reached[1]);
    ::close(g_release[0]);
    int status = -1;
    // Lets the save in the container go on and end, whatever happens here.
    const auto finish = [&] {
        if (g_release[1] >= 0) {
            (void)::write(g_release[1], "g", 1);
            ::close(g_release[1]);
            g_release[1] = -1;
            ::waitpid(outer, &status, 0);
        }
    };
    const std::unique_ptr<void, std::function<void(void*)>> ending(&status,
                                                                    [&](void*) { finish(); });
    char c = 0;
    if (::read(g_reached[0], &c, 1) != 1) {
        finish();
        GTEST_SKIP() << "no process namespace could be made (" << WEXITSTATUS(status) << ")";
    }
    std::string temporary;
    for (const auto& name : Names(dir.path()))
        if (name.ends_with(".tmp"))
            temporary = name;
    ASSERT_EQ(temporary, "claim.qx3.~" + std::to_string(unused) + "-" +
                             temporary.substr(temporary.find('-') + 1));
    EXPECT_EQ(fileio::WriteFileAtomically(claim, "from outside"), 0);
    EXPECT_EQ(Names(dir.path()).count(temporary), 1u);
    finish();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(RawBytes(claim), "from the container");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"claim.qx3"});
}

// Another process (another user's program, a backup tool) that holds the day's log locked
// holds an append up only a moment, and the line still goes in whole.
TEST_F(SharedFolder, AnotherProcesssLockOnTheLogHoldsAnAppendOnlyAMoment) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    WriteRaw(log, "earlier line\r\n");
    const HeldLock other(log);
    ASSERT_TRUE(other.held());
    std::string expected = "earlier line\r\n";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        EXPECT_EQ(fileio::AppendToFile(log, line, true), 0);
        expected += line;
    }
    // Not a measure of speed: a wait of a second a line (five here) must be gone.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(RawBytes(log), expected);
}

} // namespace
