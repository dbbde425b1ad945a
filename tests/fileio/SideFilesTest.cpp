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

// What one user's open or save of a claim gave, in a process of that user's.
struct Done {
    int error = -1; // -1: the process told nothing
    std::string read;
    std::string keptIn; // an interrupted save that it came across
    bool busy = false;
    std::set<std::string> leftAlone;
};

std::ostream& operator<<(std::ostream& os, const Done& d) {
    os << "error " << d.error << ", read \"" << d.read << "\", kept in \"" << d.keptIn << "\""
       << (d.busy ? ", busy" : "") << ", left alone:";
    for (const std::string& path : d.leftAlone)
        os << " " << path;
    return os;
}

Done As(uid_t user, const std::function<Done()>& act) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = StartAsUser(user, [&] {
        ::close(out[0]);
        ::alarm(60); // an open or a save that waited on would end here, and fail the test
        const Done d = act();
        std::string text = std::to_string(d.error) + "\n" + (d.busy ? "1" : "0") + "\n" + d.keptIn +
                           "\n" + std::to_string(d.leftAlone.size()) + "\n";
        for (const std::string& path : d.leftAlone)
            text += path + "\n";
        text += d.read;
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(out[1], text.data() + written, text.size() - written);
            if (n <= 0)
                return 1;
            written += static_cast<std::size_t>(n);
        }
        return 0;
    });
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    Done d;
    if (WaitFor(child) != 0)
        return d;
    std::istringstream in(text);
    std::string error, busy, count;
    std::getline(in, error);
    std::getline(in, busy);
    std::getline(in, d.keptIn);
    std::getline(in, count);
    d.error = std::stoi(error);
    for (int i = 0; i < std::stoi(count); ++i) {
        std::string path;
        std::getline(in, path);
        d.leftAlone.insert(path);
    }
    d.busy = busy == "1";
    d.read.assign(std::istreambuf_iterator<char>(in), {});
    return d;
}

std::set<std::string> PathsOf(const std::vector<fileio::LeftAlone>& left) {
    std::set<std::string> paths;
    for (const fileio::LeftAlone& file : left)
        paths.insert(file.path);
    return paths;
}

Done Open(uid_t user, const std::string& claim) {
    return As(user, [&] {
        Done d;
        fileio::Interrupted found;
        d.error = fileio::ReadSavedFile(claim, 1 << 20, d.read, &found);
        d.keptIn = found.keptIn;
        d.leftAlone = PathsOf(found.leftAlone);
        return d;
    });
}

Done Save(uid_t user, const std::string& claim, const std::string& content) {
    return As(user, [&] {
        Done d;
        fileio::WriteReport report;
        d.error = fileio::WriteFileAtomically(claim, content, kClaim, &report);
        d.keptIn = report.interrupted.keptIn;
        d.busy = report.busy;
        d.leftAlone = PathsOf(report.interrupted.leftAlone);
        return d;
    });
}

// A process of the planter's that makes a file at the path and, like a save, holds the lock of
// its first byte, until the object goes.
class Planted : public HoldingProcess {
public:
    Planted(uid_t planter, const std::string& path, mode_t mode)
        : HoldingProcess(
              [planter](const std::function<int()>& body) { return StartAsUser(planter, body); },
              [path, mode] {
                  ::umask(0);
                  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
                  struct flock lock {};
                  lock.l_type = F_WRLCK;
                  lock.l_whence = SEEK_SET;
                  lock.l_len = 1;
                  return fd >= 0 && ::write(fd, "planted", 7) == 7 && ::fchmod(fd, mode) == 0 &&
                         ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
              }) {}
    bool made() const { return held(); }
};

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

// Stops a save at its write into g_claim, the rewrite in place, until the gate opens.
Gate* g_gate = nullptr;
std::string g_claim;

long StopAtTheClaim(int fd, const void* data, std::size_t size) {
    if (g_gate != nullptr && PathOf(fd) == g_claim)
        std::exchange(g_gate, nullptr)->Stop();
    return ::write(fd, data, size);
}

// Every name of the turn's lock, and the usual names of the journal and the copy, taken by what
// an outsider planted and holds locked: saves go ahead under other names without waiting, and
// two users saving at once, each in place with no turn to take, always leave the claim whole as
// one of them wrote it: a rewrite waits for the other's, however long it takes. An open never
// takes one of those saves for an interrupted one, nor gives part of one claim and part of
// another.
TEST(PlantedFiles, SavesThatCanTakeNoTurnStillLeaveTheClaimWhole) {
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
    const std::string texts[] = {"the colleague's claim " + std::string(300000, 'c'),
                                 "the other colleague's claim " + std::string(200000, 's')};
    // One rewrite held up half-way, far longer than a reader is waited for.
    Gate gate;
    g_gate = &gate;
    g_claim = claim;
    const pid_t held = StartAsUser(kColleague, [&] {
        fileio::test_hooks::SetWriteFunction(&StopAtTheClaim);
        return fileio::WriteFileAtomically(claim, texts[0], kClaim);
    });
    g_gate = nullptr;
    ASSERT_TRUE(gate.Reached());
    const pid_t later = StartAsUser(
        kStranger, [&] { return fileio::WriteFileAtomically(claim, texts[1], kClaim); });
    ::usleep(500 * 1000);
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
    const pid_t two = StartAsUser(kStranger, saver(texts[1]));
    const int mixed = RunAsUser(kOwner, [&] {
        int bad = 0;
        for (int i = 0; i < 100; ++i) {
            std::string read;
            fileio::Interrupted found;
            if (fileio::ReadSavedFile(claim, 1 << 20, read, &found) != 0 || !found.keptIn.empty() ||
                (read != texts[0] && read != texts[1]))
                ++bad;
        }
        return std::min(bad, 100);
    });
    EXPECT_EQ(WaitFor(one), 0);
    EXPECT_EQ(WaitFor(two), 0);
    EXPECT_EQ(mixed, 0);
    const std::string last = RawBytes(claim);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(Names(folder).size(), 7u); // the claim and what was planted
}

// A claim its owner shares by its access list with one user, who saves it in place, and lets a
// reader read it. While that save runs, its copies beside the claim are for exactly the claim's
// readers to read (not the saver's own group) and its lock for exactly its writers to open (the
// owner too), and nobody reads the lock. The owner's save meanwhile waits for its turn, takes
// nothing of the running save for an interrupted one, and saves over it.
TEST(PlantedFiles, ASavesCopiesAndLockAreForTheClaimsReadersAndWritersAlone) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "work", kOwner, kOwner, 0755);
    const std::string claim = folder + "/Claim.qx3";
    File(claim, "the claim as it was", kOwner, kOwner, 0640);
    if (!SetAccessList(folder, "u::rwx,u:64015:rwx,g::r-x,m::rwx,o::r-x") ||
        !SetAccessList(claim, "u::rw-,u:64015:rw-,u:64014:r--,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "the file system keeps no access lists";
    Gate gate;
    g_gate = &gate;
    g_claim = claim;
    const pid_t named = StartAsUser(kNamed, [&] {
        fileio::test_hooks::SetWriteFunction(&StopAtTheClaim);
        fileio::WriteReport report;
        const int e = fileio::WriteFileAtomically(claim, "the named user's save", kClaim, &report);
        return e == 0 && report.interrupted.keptIn.empty() ? 0 : 1;
    });
    g_gate = nullptr;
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
    for (const uid_t user : {kOwner, kNamed, kReader, kOutsider, kMember, kColleague}) {
        SCOPED_TRACE("user " + std::to_string(user));
        const bool reads = can(user, claim, O_RDONLY);
        EXPECT_EQ(reads, user == kOwner || user == kNamed || user == kReader);
        for (const char* copy : {"a", "n"})
            EXPECT_EQ(can(user, claim + copy, O_RDONLY), reads) << copy;
        EXPECT_EQ(can(user, lock, O_WRONLY), can(user, claim, O_WRONLY));
        EXPECT_FALSE(can(user, lock, O_RDONLY));
    }
    const pid_t owner = StartAsUser(kOwner, [&] {
        fileio::WriteReport report;
        const int e = fileio::WriteFileAtomically(claim, "the owner's save", kClaim, &report);
        return e == 0 && report.interrupted.keptIn.empty() ? 0 : 1;
    });
    // Time for the owner's save to reach the lock; it waits there for its turn.
    ::usleep(200 * 1000);
    EXPECT_EQ(::waitpid(owner, nullptr, WNOHANG), 0);
    gate.Open();
    EXPECT_EQ(WaitFor(named), 0);
    EXPECT_EQ(WaitFor(owner), 0);
    EXPECT_EQ(RawBytes(claim), "the owner's save");
    EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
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

// The colleague's save of `next` over the claim, whose content is g_previous, killed at `cut`.
void KillColleaguesSave(const std::string& claim, const std::string& next, Cut cut) {
    g_claim = claim;
    g_cut = cut;
    ASSERT_EQ(RunAsUser(kColleague,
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

} // namespace
