// The files beside a shared claim that bear the names of a save's work (its journal, the copy of
// the previous content, the turn's lock, temporary files): what users who may not write the
// claim plant there, what killed saves of colleagues leave, and who may read or open each, as
// the firm's users (known to the tests' group database) open and save the claim.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ActingUsers.h"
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

// Shared by the firm, read by a reader and a member it names, and by nobody else.
constexpr const char* kClaimList = "u::rw-,u:64014:r--,u:64016:r--,g::rw-,m::rw-,o::---";
// A folder of the firm's that lets the reader and the outsider make files in it.
constexpr const char* kFolderList = "u::rwx,u:64014:rwx,u:64017:rwx,g::rwx,m::rwx,o::r-x";

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whatever someone who may not write the claim puts at the names of a save's work (a journal,
// the copy of the previous content, the turn's lock, held as a save holds it): a file of their
// own, a second name of the claim or of another claim, a link to another claim. Every user's
// opens and saves go on as if it were not there, without waiting for it: nothing of it is taken
// for the claim, nothing is written through it, and each user is told of it.
TEST(PlantedFiles, WhatNoWriterMadeAtTheNamesOfASavesWorkIsLeftAloneAndNeverUsed) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        gid_t group;
        mode_t mode;
        bool list;
    } places[] = {
        {"a sticky folder open to all, 1777", 0, 01777, false},
        {"a sticky set-group-id folder of the firm's, 3777", kGroup, 03777, false},
        {"a folder of the firm's whose default list lets others in", kGroup, 02775, true}};
    const struct {
        const char* name;
        uid_t uid;
    } planters[] = {{"a reader", kReader},
                    {"an outsider", kOutsider},
                    {"a member whom the claim lets only read", kMember}};
    const struct {
        const char* name;
        const char* suffix;
        mode_t mode;
    } kinds[] = {{"journal", "n", 0644}, {"copy", "a", 0644}, {"lock", ".~lock", 0200}};
    enum Form { kOwn, kClaimsName, kOthersName, kLink };
    const char* const forms[] = {"a file of the planter's", "a second name of the claim",
                                 "a second name of another claim",
                                 "a symbolic link to another claim"};
    for (const auto& place : places) {
        for (const auto& planter : planters) {
            for (const auto& kind : kinds) {
                for (const Form form : {kOwn, kClaimsName, kOthersName, kLink}) {
                    SCOPED_TRACE(std::string(place.name) + ", " + planter.name + ", " + kind.name +
                                 ": " + forms[form]);
                    TempDir dir;
                    ::chmod(dir.path().c_str(), 0755);
                    const std::string folder = Folder(dir, "shared", 0, place.group, place.mode);
                    if (place.list && (!SetAccessList(folder, kFolderList) ||
                                       !SetAccessList(folder, kFolderList, ACL_TYPE_DEFAULT)))
                        GTEST_SKIP() << "the file system keeps no access lists";
                    const std::string claim = folder + "/Claim.qx3";
                    const std::string other = folder + "/Other.qx3";
                    File(claim, "the claim as it was", kOwner, kGroup, 0660);
                    // A colleague's, that the same users may read and write.
                    File(other, "another claim", kColleague, kGroup, 0660);
                    if (!SetAccessList(claim, kClaimList) || !SetAccessList(other, kClaimList))
                        GTEST_SKIP() << "the file system keeps no access lists";
                    const FileAccess access = AccessOf(claim);
                    const std::string side = claim + kind.suffix;
                    std::unique_ptr<Planted> own;
                    if (form == kOwn) {
                        own = std::make_unique<Planted>(planter.uid, side, kind.mode);
                        ASSERT_TRUE(own->made());
                    } else if (form == kLink) {
                        ASSERT_EQ(RunAsUser(planter.uid,
                                            [&] { return ::symlink(other.c_str(), side.c_str()); }),
                                  0);
                    } else {
                        ASSERT_EQ(
                            ::link((form == kClaimsName ? claim : other).c_str(), side.c_str()), 0);
                    }
                    struct stat planted {};
                    ASSERT_EQ(::lstat(side.c_str(), &planted), 0);

                    const auto start = std::chrono::steady_clock::now();
                    const std::set<std::string> told{side};
                    Done d = Open(kOwner, claim);
                    EXPECT_EQ(d.error, 0);
                    EXPECT_EQ(d.read, "the claim as it was") << d;
                    EXPECT_EQ(d.keptIn, "");
                    EXPECT_EQ(d.leftAlone, told);
                    d = Save(kOwner, claim, "saved by its owner");
                    EXPECT_EQ(d.error, 0) << d;
                    EXPECT_EQ(d.leftAlone, told);
                    EXPECT_EQ(RawBytes(claim), "saved by its owner");
                    // Once the owner's save has put a new file in its place, the claim's second
                    // name is the only name of its previous file: the owner's, and no longer
                    // anyone's to be told of.
                    d = Open(kColleague, claim);
                    EXPECT_EQ(d.read, "saved by its owner") << d;
                    EXPECT_EQ(d.keptIn, "");
                    d = Save(kColleague, claim, "saved by a colleague");
                    EXPECT_EQ(d.error, 0) << d;
                    if (form != kClaimsName) {
                        EXPECT_EQ(d.leftAlone, told);
                    }
                    d = Open(kReader, claim);
                    EXPECT_EQ(d.read, "saved by a colleague") << d;
                    EXPECT_EQ(d.keptIn, "");
                    if (form != kClaimsName) {
                        EXPECT_EQ(d.leftAlone, told);
                    }
                    // Not a measure of speed: a save held up by a planted lock took seconds.
                    EXPECT_LT(std::chrono::steady_clock::now() - start,
                              std::chrono::milliseconds(2500));

                    EXPECT_EQ(RawBytes(claim), "saved by a colleague");
                    EXPECT_EQ(AccessOf(claim), access);
                    EXPECT_EQ(RawBytes(other), "another claim");
                    struct stat now {};
                    if (form == kClaimsName && ::lstat(side.c_str(), &now) != 0) {
                        // Gone as the owner's leftover: the previous file's last name.
                        EXPECT_EQ(Names(folder), (std::set<std::string>{"Claim.qx3", "Other.qx3"}));
                        continue;
                    }
                    ASSERT_EQ(::lstat(side.c_str(), &now), 0);
                    EXPECT_TRUE(Same(now, planted));
                    if (form == kOwn) {
                        EXPECT_EQ(RawBytes(side), "planted");
                    } else if (form == kClaimsName) {
                        EXPECT_EQ(RawBytes(side), "the claim as it was");
                    }
                    EXPECT_EQ(Names(folder),
                              (std::set<std::string>{"Claim.qx3", "Other.qx3",
                                                     fs::path(side).filename().string()}));
                }
            }
        }
    }
}

// A writer's file that someone who may not write the claim may change (or, a lock, may read and
// so lock) is not a save's work either: never put in place, never waited for.
TEST(PlantedFiles, AWritersFileThatOthersMayChangeIsNotASavesWork) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        const char* suffix;
        gid_t group;
        mode_t mode;
        const char* acl; // nullptr: none
    } cases[] = {
        {"a journal anyone may write", "n", kGroup, 0666, nullptr},
        {"a journal whose access list lets a reader write", "n", kGroup, 0660,
         "u::rw-,u:64014:rw-,g::rw-,m::rw-,o::---"},
        {"a journal of a group that may not write the claim", "n", kOtherGroup, 0664, nullptr},
        {"a copy anyone may write", "a", kGroup, 0666, nullptr},
        {"a lock that a reader may read, and holds locked", ".~lock", kGroup, 0260,
         "u::-w-,u:64014:r--,g::-w-,m::rw-,o::---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string folder = Folder(dir, "shared", 0, kGroup, 03777);
        const std::string claim = folder + "/Claim.qx3";
        File(claim, "the claim as it was", kOwner, kGroup, 0664);
        const std::string side = claim + c.suffix;
        File(side, "changed by someone", kColleague, c.group, c.mode);
        if (c.acl != nullptr && !SetAccessList(side, c.acl))
            GTEST_SKIP() << "the file system keeps no access lists";
        const HeldLock held(side, HeldLock::kOfdReadLock, kReader);
        const std::set<std::string> told{side};
        const auto start = std::chrono::steady_clock::now();
        for (const uid_t user : {kOwner, kColleague, kReader}) {
            const Done d = Open(user, claim);
            EXPECT_EQ(d.read, "the claim as it was") << d;
            EXPECT_EQ(d.leftAlone, told) << user;
        }
        for (const uid_t user : {kOwner, kColleague}) {
            const Done d = Save(user, claim, "saved by " + std::to_string(user));
            EXPECT_EQ(d.error, 0) << d;
            EXPECT_EQ(d.leftAlone, told);
        }
        // Not a measure of speed: a save held up by the reader's lock took seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        EXPECT_EQ(RawBytes(claim), "saved by " + std::to_string(kColleague));
        EXPECT_EQ(RawBytes(side), "changed by someone");
        EXPECT_EQ(Names(folder), (std::set<std::string>{"Claim.qx3", fs::path(side).filename()}));
    }
}

// Every name of the turn's lock, and the usual names of the journal and the copy, taken by what
// an outsider planted and holds locked: saves go ahead under other names without waiting, and
// two users saving at once with no turn to take (each in place, or the owner by a rename) take
// turns through the claim's own lock: a save waits for the other's, however long its rewrite
// takes, then saves over it; none fails and nothing is left beside the claim. An open never
// takes one of those saves for an interrupted one, nor gives part of one claim and part of
// another.
TEST(PlantedFiles, SavesThatCanTakeNoTurnTakeTurnsThroughTheClaim) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "shared", 0, kGroup, 03777);
    const std::string claim = folder + "/Claim.qx3";
    const std::string first = "the first claim " + std::string(20000, 'f');
    File(claim, first, kOwner, kGroup, 0664);
    std::vector<std::unique_ptr<Planted>> planted;
    for (const char* suffix : {".~lock", ".~lock1", ".~lock2", ".~lock3", "a", "n"}) {
        planted.push_back(std::make_unique<Planted>(kOutsider, claim + suffix, 0600));
        ASSERT_TRUE(planted.back()->made());
    }
    const std::set<std::string> names = Names(folder);
    const std::string texts[] = {"the colleague's claim " + std::string(300000, 'c'),
                                 "the other's claim " + std::string(200000, 's')};
    for (const uid_t other : {kStranger, kOwner}) {
        SCOPED_TRACE(other == kOwner ? "the owner saves by a rename" : "both save in place");
        // One rewrite held up half-way, far longer than a reader is waited for.
        Gate gate;
        const pid_t held = StartStopped(kColleague, claim, gate, [&] {
            return fileio::WriteFileAtomically(claim, texts[0], kClaim);
        });
        ASSERT_TRUE(gate.Reached());
        const pid_t later =
            StartAsUser(other, [&] { return fileio::WriteFileAtomically(claim, texts[1], kClaim); });
        ::usleep(1000 * 1000);
        EXPECT_EQ(::waitpid(later, nullptr, WNOHANG), 0);
        gate.Open();
        EXPECT_EQ(WaitFor(held), 0);
        EXPECT_EQ(WaitFor(later), 0);
        EXPECT_EQ(RawBytes(claim), texts[1]);
        const auto saver = [&](const std::string& text) {
            return [&claim, &text] {
                int failed = 0;
                for (int i = 0; i < 60; ++i) {
                    fileio::WriteReport report;
                    failed += fileio::WriteFileAtomically(claim, text, kClaim, &report) != 0 ||
                                      !report.interrupted.keptIn.empty()
                                  ? 1
                                  : 0;
                }
                return std::min(failed, 100);
            };
        };
        const pid_t one = StartAsUser(kColleague, saver(texts[0]));
        const pid_t two = StartAsUser(other, saver(texts[1]));
        const int mixed = RunAsUser(kReader, [&] {
            int bad = 0;
            for (int i = 0; i < 100; ++i) {
                std::string read;
                fileio::Interrupted found;
                if (fileio::ReadSavedFile(claim, 1 << 20, read, &found) != 0 ||
                    !found.keptIn.empty() || (read != texts[0] && read != texts[1]))
                    ++bad;
            }
            return std::min(bad, 100);
        });
        EXPECT_EQ(WaitFor(one), 0);
        EXPECT_EQ(WaitFor(two), 0);
        EXPECT_EQ(mixed, 0);
        const std::string last = RawBytes(claim);
        EXPECT_TRUE(last == texts[0] || last == texts[1]);
        EXPECT_EQ(Names(folder), names); // the claim and what was planted
        EXPECT_EQ(AccessOf(claim).owner, kOwner);
    }
}

// A shared claim's folder and access list, as a firm sets them up.
struct Sharing {
    const char* name;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    const char* folderList; // access and default list of the folder; nullptr: none
    gid_t claimGroup;
    const char* claimList; // nullptr: what the folder's default list gives a claim its owner makes
};

// The usual recipe for a firm's folder: `chown owner:firm; chmod 2755;
// setfacl -m g:firm:rwx -d -m g:firm:rwx`. Each claim there then has `group::r-x group:firm:rwx`,
// firm being its own group: its members write it through the named entry for that group.
constexpr Sharing kFirmsFolder{"the firm's folder, whose default list lets the firm write",
                               kOwner, kGroup, 02755,
                               "u::rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x", kGroup, nullptr};
// The owner's own folder, which lets the named user and the firm make files in it.
constexpr const char* kNamedMayMake = "u::rwx,u:64015:rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x";

// Makes the folder and the claim in it as the case sets them up; false where the file system
// keeps no access lists.
bool ShareAClaim(const TempDir& dir, const Sharing& sharing, std::string& folder, std::string& claim,
           const std::string& content) {
    ::chmod(dir.path().c_str(), 0755);
    folder = Folder(dir, "shared", sharing.folderOwner, sharing.folderGroup, sharing.folderMode);
    claim = folder + "/Claim.qx3";
    if (sharing.folderList != nullptr &&
        (!SetAccessList(folder, sharing.folderList) ||
         !SetAccessList(folder, sharing.folderList, ACL_TYPE_DEFAULT)))
        return false;
    if (sharing.claimList == nullptr) // made by its owner's program, as in use
        return Save(kOwner, claim, content).error == 0;
    File(claim, content, kOwner, sharing.claimGroup, 0660);
    return SetAccessList(claim, sharing.claimList);
}

// While a user who may write the claim saves it in place, its copies of the previous and the new
// content are for exactly the claim's readers to read and its lock for exactly its writers to
// open (and nobody reads the lock), in every way a firm shares a claim: a named entry for the
// claim's own group counts as that group. Another writer's save meanwhile waits for its turn
// (never takes another lock beside it), takes nothing of the running save for an interrupted
// one, and saves over it.
TEST(PlantedFiles, ASavesCopiesAndLockAreForTheClaimsReadersAndWritersAlone) {
    QX3_NEEDS_ROOT();
    const struct {
        Sharing sharing;
        uid_t saver;
        uid_t next;
    } cases[] = {
        {kFirmsFolder, kColleague, kStranger},
        {kFirmsFolder, kMember, kOwner},
        {{"a claim of the firm's group that its list lets the firm and a named user write, and "
          "its group's own entry nothing",
          kOwner, kOwner, 0755, kNamedMayMake, kGroup,
          "u::rw-,u:64015:rw-,g::---,g:64010:rw-,m::rw-,o::---"},
         kNamed, kColleague},
        {{"the same, its list letting the firm only read",
          kOwner, kOwner, 0755, kNamedMayMake, kGroup,
          "u::rw-,u:64015:rw-,g::---,g:64010:r--,m::rw-,o::---"},
         kNamed, kOwner},
        {{"a claim its list shares with a named user, and lets a reader read",
          kOwner, kOwner, 0755, kNamedMayMake, kOwner,
          "u::rw-,u:64015:rw-,u:64014:r--,g::r--,m::rw-,o::---"},
         kNamed, kOwner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sharing.name);
        TempDir dir;
        std::string folder, claim;
        if (!ShareAClaim(dir, c.sharing, folder, claim, "the claim as it was"))
            GTEST_SKIP() << "the file system keeps no access lists";
        Gate gate;
        const pid_t saver = StartStopped(c.saver, claim, gate, [&] {
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(claim, "the first save", kClaim, &report);
            return e == 0 && report.interrupted.keptIn.empty() ? 0 : 1;
        });
        ASSERT_TRUE(gate.Reached());
        const std::string lock = claim + ".~lock";
        for (const char* side : {"a", "n", ".~lock"})
            ASSERT_TRUE(fs::exists(claim + side)) << side;
        const auto can = [&](uid_t user, const std::string& path, int flags) {
            return RunAsUser(user, [&] {
                       const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
                       return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
                   }) == 0;
        };
        for (const uid_t user :
             {kOwner, kColleague, kStranger, kMember, kNamed, kReader, kOutsider}) {
            SCOPED_TRACE("user " + std::to_string(user));
            const bool reads = can(user, claim, O_RDONLY);
            for (const char* copy : {"a", "n"})
                EXPECT_EQ(can(user, claim + copy, O_RDONLY), reads) << copy;
            EXPECT_EQ(can(user, lock, O_WRONLY), can(user, claim, O_WRONLY));
            EXPECT_FALSE(can(user, lock, O_RDONLY));
        }
        const pid_t next = StartAsUser(c.next, [&] {
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(claim, "the next save", kClaim, &report);
            return e == 0 && report.interrupted.keptIn.empty() ? 0 : 1;
        });
        // Time for the next save to reach the lock; it waits there for its turn.
        ::usleep(300 * 1000);
        EXPECT_EQ(::waitpid(next, nullptr, WNOHANG), 0);
        EXPECT_FALSE(fs::exists(lock + "1"));
        gate.Open();
        EXPECT_EQ(WaitFor(saver), 0);
        EXPECT_EQ(WaitFor(next), 0);
        EXPECT_EQ(RawBytes(claim), "the next save");
        EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
    }
}

// Cuts a colleague's save short at one of its writes, as a kill would: half-way through it.
enum Cut { kCopy, kNewContent, kInPlace };
Cut g_cut = kCopy;
std::string g_previous;

long CuttingWrite(int fd, const void* data, std::size_t size) {
    const std::string path = PathOf(fd);
    const bool previous = std::string_view(static_cast<const char*>(data), size) == g_previous;
    if ((g_cut == kCopy && path.ends_with(".tmp") && previous) ||
        (g_cut == kNewContent && path.ends_with(".tmp") && !previous) ||
        (g_cut == kInPlace && path == g_claim)) {
        (void)::write(fd, data, size / 2);
        ::_exit(0);
    }
    return ::write(fd, data, size);
}

// The colleague's (or `saver`'s) save of `next` over the claim, whose content is g_previous,
// killed at `cut`.
void KillColleaguesSave(const std::string& claim, const std::string& next, Cut cut,
                        uid_t saver = kColleague) {
    g_claim = claim;
    g_cut = cut;
    ASSERT_EQ(RunAsUser(saver,
                        [&] {
                            fileio::test_hooks::SetWriteFunction(&CuttingWrite);
                            (void)fileio::WriteFileAtomically(claim, next, kClaim);
                            return 1; // never reached
                        }),
              0);
}

// What a colleague's save killed part-way leaves beside the claim (copies of the previous
// content, half-written temporary files, a journal) goes at the owner's next save, which finishes
// what needs finishing first; so does a journal that an earlier version of the program emptied.
// A temporary file of a lock killed before it was given its mode cannot be opened by anyone but
// its maker, so it stays, holds nothing up, and goes at its maker's next save.
TEST(PlantedFiles, AKilledColleaguesLeftoversGoAtTheOwnersSave) {
    QX3_NEEDS_ROOT();
    enum Earlier { kNothing, kFailedSavesCopy, kEmptiedJournal, kLocksTemporary };
    const struct {
        const char* name;
        Cut cut;
        Earlier earlier;
        bool repaired;
    } cases[] = {
        {"killed writing its copy of the previous content", kCopy, kNothing, false},
        {"killed writing the new content", kNewContent, kNothing, false},
        {"killed rewriting the claim in place", kInPlace, kNothing, true},
        {"the same, where an earlier failed save's copy has the usual name", kInPlace,
         kFailedSavesCopy, true},
        {"killed writing the new content, beside a journal an earlier version emptied", kNewContent,
         kEmptiedJournal, false},
        {"killed writing its copy, beside a lock's temporary file that never got its mode", kCopy,
         kLocksTemporary, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string folder = Folder(dir, "shared", 0, kGroup, 02775);
        const std::string claim = folder + "/Claim.qx3";
        g_previous = "the previous claim " + std::string(100000, 'p');
        const std::string next = "the colleague's claim " + std::string(150000, 'n');
        File(claim, g_previous, kOwner, kGroup, 0664);
        const std::string lockTemporary = "Claim.qx3.~1234-0123456789abcdef.tmp";
        if (c.earlier == kFailedSavesCopy)
            File(claim + "a", "an earlier claim", kColleague, kGroup, 0664);
        else if (c.earlier == kEmptiedJournal)
            File(claim + "n", "", kColleague, kGroup, 0664);
        KillColleaguesSave(claim, next, c.cut);
        ASSERT_GT(Names(folder).size(), 1u);
        if (c.earlier == kLocksTemporary) // as another of the colleague's saves left it
            File(folder + "/" + lockTemporary, "", kColleague, kGroup, 0200);
        const auto start = std::chrono::steady_clock::now();
        const Done saved = Save(kOwner, claim, "the owner's save");
        EXPECT_EQ(saved.error, 0) << saved;
        EXPECT_EQ(saved.keptIn.empty(), !c.repaired);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        EXPECT_EQ(RawBytes(claim), "the owner's save");
        if (c.earlier == kLocksTemporary) {
            EXPECT_EQ(Names(folder), (std::set<std::string>{"Claim.qx3", lockTemporary}));
            EXPECT_EQ(Save(kColleague, claim, "the colleague's save").error, 0);
        }
        EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
    }
}

// In a sticky folder a colleague's rewrite in place, killed part-way, is finished by another
// colleague, who may not remove what the killed save left. What was put in place is never put
// in place again: not after that colleague saves over it, whoever opens it next; and the record
// that the journal is done with goes once the journal has.
TEST(PlantedFiles, AJournalItsFinisherCannotRemoveIsNeverPutInPlaceAgain) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "shared", 0, 0, 01777);
    const std::string claim = folder + "/Claim.qx3";
    g_previous = "the previous claim " + std::string(100000, 'p');
    const std::string next = "the colleague's claim " + std::string(150000, 'n');
    File(claim, g_previous, kOwner, kGroup, 0664);
    KillColleaguesSave(claim, next, kInPlace);
    Done d = Open(kStranger, claim);
    EXPECT_EQ(d.read, next);
    EXPECT_EQ(d.keptIn, claim + "n");
    EXPECT_EQ(Save(kStranger, claim, "the other colleague's save").error, 0);
    EXPECT_TRUE(fs::exists(claim + "n"));
    for (const uid_t user : {kOwner, kReader, kColleague, kStranger}) {
        d = Open(user, claim);
        EXPECT_EQ(d.read, "the other colleague's save") << d;
        EXPECT_EQ(d.keptIn, "");
        EXPECT_EQ(d.leftAlone, std::set<std::string>{});
    }
    EXPECT_EQ(Save(kColleague, claim, "the colleague's save").error, 0);
    EXPECT_EQ(Save(kStranger, claim, "the other colleague's save again").error, 0);
    EXPECT_EQ(RawBytes(claim), "the other colleague's save again");
    EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
}

// A named user's rewrite in place of a claim of the firm's group, killed part-way, where the
// claim's list gives its group's own entry nothing and the firm what a named entry for that group
// says: a firm member it lets write finishes it at an open or a save, one it lets only read opens
// the whole new content beside it and is told so, whether the copies took the firm's group (a
// set-group-id folder) or the named user's own.
TEST(PlantedFiles, AKilledRewriteOfAClaimTheFirmSharesByANamedEntryIsFinishedByAFirmWriter) {
    QX3_NEEDS_ROOT();
    const Sharing places[] = {
        {"the owner's folder", kOwner, kOwner, 0755, kNamedMayMake, kGroup, nullptr},
        {"the firm's set-group-id folder", kOwner, kGroup, 02775, kNamedMayMake, kGroup, nullptr}};
    const struct {
        const char* name;
        const char* list;
        bool saves; // else opens
        bool writes;
    } cases[] = {
        {"a firm member it lets write opens it", "u::rw-,u:64015:rw-,g::---,g:64010:rw-,m::rw-,o::---",
         false, true},
        {"a firm member it lets write saves it", "u::rw-,u:64015:rw-,g::---,g:64010:rw-,m::rw-,o::---",
         true, true},
        {"a firm member it lets only read opens it",
         "u::rw-,u:64015:rw-,g::---,g:64010:r--,m::rw-,o::---", false, false},
    };
    for (const Sharing& place : places) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(place.name) + ": " + c.name);
            Sharing sharing = place;
            sharing.claimList = c.list;
            TempDir dir;
            std::string folder, claim;
            g_previous = "the previous claim " + std::string(100000, 'p');
            const std::string next = "the named user's claim " + std::string(150000, 'n');
            if (!ShareAClaim(dir, sharing, folder, claim, g_previous))
                GTEST_SKIP() << "the file system keeps no access lists";
            KillColleaguesSave(claim, next, kInPlace, kNamed);
            const std::string cut = RawBytes(claim);
            ASSERT_NE(cut, next);
            const Done d = c.saves ? Save(kColleague, claim, "the colleague's save")
                                   : Open(kColleague, claim);
            EXPECT_EQ(d.error, 0) << d;
            EXPECT_EQ(d.keptIn, claim + "n") << d;
            EXPECT_EQ(d.finished, c.writes) << d;
            if (!c.saves) {
                EXPECT_TRUE(d.read == next) << d;
            }
            if (!c.writes) {
                EXPECT_TRUE(RawBytes(claim) == cut);
                continue;
            }
            EXPECT_TRUE(RawBytes(claim) == (c.saves ? "the colleague's save" : next));
            EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
        }
    }
}

} // namespace
