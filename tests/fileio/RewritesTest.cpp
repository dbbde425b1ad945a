// Whose a journal is, and what an open meets while a save rewrites a claim: a claim with two
// names, a folder its users may pass through but not list, journals that no rewrite of the claim
// as it is left, a volume that refuses some kinds of lock, and saves queued behind one another.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

const std::string kPrevious = "the claim as it was " + std::string(6000, 'p');
const std::string kColleagues = "the colleague's save " + std::string(5000, 'c');
const std::string kMembers = "the member's save " + std::string(4000, 'm');

// A save that writes half of its rewrite of g_halfClaim and then ends, as a kill would; or, with a
// gate, stops there until the gate opens, the claim part new and part old meanwhile.
std::string g_halfClaim;
Gate* g_halfGate = nullptr;

long HalfWrite(int fd, const void* data, std::size_t size) {
    if (size < 2 || PathOf(fd) != g_halfClaim)
        return ::write(fd, data, size);
    const std::size_t half = size / 2;
    if (::write(fd, data, half) != static_cast<ssize_t>(half))
        return -1;
    if (g_halfGate == nullptr)
        ::_exit(0);
    std::exchange(g_halfGate, nullptr)->Stop();
    const ssize_t rest = ::write(fd, static_cast<const char*>(data) + half, size - half);
    return rest < 0 ? rest : static_cast<long>(half) + rest;
}

// The colleague's save of `content` through `path`, cut half-way through its rewrite (ended,
// or with `gate` stopped until it opens).
pid_t StartHalfWritten(const std::string& path, const std::string& content, fileio::FileId known,
                       Gate* gate) {
    g_halfClaim = fs::canonical(path);
    g_halfGate = gate;
    const pid_t child = StartAsUser(kColleague, [&] {
        fileio::test_hooks::SetWriteFunction(&HalfWrite);
        fileio::WriteOptions options = kClaim;
        options.known = known;
        (void)fileio::WriteFileAtomically(path, content, options);
        return 1;
    });
    g_halfGate = nullptr;
    return child;
}

fileio::FileId IdOf(const std::string& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return {st.st_dev, st.st_ino};
}

// A claim of the owner's in the firm's folder (root's, the firm's, 2775), with `content`.
std::string FirmsClaim(const TempDir& dir, const std::string& content) {
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim = Folder(dir, "shared", 0, kGroup, 02775) + "/claim.qx3";
    File(claim, content, kOwner, kGroup, 0664);
    return claim;
}

// Where the claim is reached by a name its journal does not stand beside, or from a folder that
// some of its users cannot list.
struct Place {
    TempDir dir;
    std::string folder;
    std::string savedThrough; // the colleague's name for the claim
    std::string other;        // everyone else's
    fileio::FileId known;     // the file, where it has two names
};

enum Where { kTwoNames, kUnlisted };
const char* const kWhere[] = {"a claim with two names", "a folder its members cannot list"};

void Make(Place& at, Where where) {
    ::chmod(at.dir.path().c_str(), 0755);
    if (where == kTwoNames) {
        at.folder = Folder(at.dir, "shared", 0, kGroup, 02775);
        at.other = at.folder + "/h.qx3";
        at.savedThrough = at.folder + "/h2.qx3";
        File(at.other, kPrevious, kOwner, kGroup, 0664);
        fs::create_hard_link(at.other, at.savedThrough);
        at.known = IdOf(at.other);
    } else {
        at.folder = Folder(at.dir, "shared", kOwner, kGroup, 0731);
        at.other = at.savedThrough = at.folder + "/c.qx3";
        File(at.other, kPrevious, kOwner, kGroup, 0664);
    }
}

// A rewrite killed half-way: the next open through the other name (or by a member who cannot
// list the folder) finds it and gives its whole content; and a later save through the other
// name, by another member, is what every open gives after it, through either name and by
// whoever: what the killed save left is never put back over it.
TEST(Rewrites, AKilledRewriteIsFoundByAnyNameAndNeverUndoesALaterSave) {
    QX3_NEEDS_ROOT();
    for (const Where where : {kTwoNames, kUnlisted}) {
        for (const bool openedFirst : {true, false}) {
            SCOPED_TRACE(std::string(kWhere[where]) + (openedFirst ? ", opened" : ", saved over"));
            Place at;
            Make(at, where);
            ASSERT_EQ(WaitFor(StartHalfWritten(at.savedThrough, kColleagues, at.known, nullptr)),
                      0);
            const std::string cut = RawBytes(at.other);
            ASSERT_NE(cut, kPrevious);
            ASSERT_NE(cut, kColleagues);
            std::string last = kColleagues;
            if (openedFirst) {
                const Done d = Open(kStranger, at.other);
                EXPECT_EQ(d.error, 0) << d;
                EXPECT_EQ(d.read, kColleagues) << d;
                EXPECT_TRUE(d.finished) << d;
            } else {
                const Done saved = Save(kStranger, at.other, kMembers, at.known);
                ASSERT_EQ(saved.error, 0) << saved;
                last = kMembers;
            }
            for (const uid_t user : {kOwner, kColleague, kStranger})
                for (const std::string& path : {at.other, at.savedThrough}) {
                    SCOPED_TRACE(std::to_string(user) + " opens " + path);
                    const Done d = Open(user, path);
                    EXPECT_EQ(d.error, 0) << d;
                    EXPECT_EQ(d.read, last) << d;
                    EXPECT_FALSE(d.finished) << d;
                }
            EXPECT_EQ(RawBytes(at.other), last);
            EXPECT_LT(::getxattr(at.other.c_str(), "user.tolvexqx3.rewrite", nullptr, 0), 0);
            std::set<std::string> names{fs::path(at.other).filename().string()};
            names.insert(fs::path(at.savedThrough).filename().string());
            EXPECT_EQ(Names(at.folder), names);
        }
    }
}

// An open while the colleague's save is half-way through its rewrite, through the other name or
// from the folder the reader cannot list: the claim whole, or a refusal naming the save, never
// part of one and part of another. Where the file system keeps no mark of the rewrite on a file
// with two names, its journal is out of sight: the open waits for the save, and reads it once
// it ends.
TEST(Rewrites, AnOpenDuringARewriteGivesTheWholeClaimOrARefusal) {
    QX3_NEEDS_ROOT();
    const struct {
        const char* name;
        Where where;
        bool unmarked;
    } places[] = {{kWhere[kTwoNames], kTwoNames, false},
                  {"a claim with two names, no mark", kTwoNames, true},
                  {kWhere[kUnlisted], kUnlisted, false}};
    for (const auto& place : places) {
        for (const bool ends : {false, true}) {
            SCOPED_TRACE(std::string(place.name) + (ends ? ", the save ends" : ""));
            Place at;
            Make(at, place.where);
            Gate gate;
            const pid_t saver = StartHalfWritten(at.savedThrough, kColleagues, at.known, &gate);
            ASSERT_TRUE(gate.Reached());
            if (place.unmarked) {
                ASSERT_EQ(::removexattr(at.other.c_str(), "user.tolvexqx3.rewrite"), 0);
            }
            const Telling reader = StartActing(kReader, Opening(at.other));
            if (ends) {
                ::usleep(500 * 1000);
                gate.Open();
            }
            const Done d = HearDone(reader);
            gate.Open();
            EXPECT_EQ(WaitFor(saver), 1);
            if (place.unmarked && !ends) {
                EXPECT_EQ(d.error, EWOULDBLOCK) << d;
                EXPECT_TRUE(d.busy && d.bySave) << d;
                EXPECT_EQ(d.holder, kColleague) << d;
                EXPECT_GE(d.held, 2.5) << d;
            } else {
                EXPECT_EQ(d.error, 0) << d;
                EXPECT_EQ(d.read, kColleagues) << d;
            }
            EXPECT_EQ(RawBytes(at.other), kColleagues);
        }
    }
}

// A journal that its rewrite, cut short, could not have left as the claim is (one put there
// while the claim was whole, or one the claim was saved over since) is never put in place: the
// claim opens as it is, nothing is said repaired, and the journal is done with. One that could
// have left it is put in place.
TEST(Rewrites, OnlyAJournalThatBelongsToTheClaimAsItIsIsPutInPlace) {
    QX3_NEEDS_ROOT();
    const std::string half = kColleagues.substr(0, 3000) + kPrevious.substr(3000);
    const struct {
        const char* name;
        std::string claim;
        bool copy;       // the previous content kept beside it
        bool savedSince; // the claim written after the journal
        bool putInPlace;
    } cases[] = {
        {"a journal put beside the whole claim", kPrevious, false, false, false},
        {"a killed save's journal, the claim saved over since", kMembers, true, true, false},
        {"a killed save's journal, the claim saved since as it was", kPrevious, true, true, false},
        {"a killed save's journal over the claim it left half new", half, true, true, true},
        {"the same without the copy of what it replaced", half, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string claim = FirmsClaim(dir, c.claim);
        const std::string folder = fs::path(claim).parent_path();
        File(claim + "n", kColleagues, kColleague, kGroup, 0664);
        if (c.copy)
            File(claim + "a", kPrevious, kColleague, kGroup, 0664);
        if (c.savedSince) {
            const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 2, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, claim.c_str(), later, 0), 0);
        }
        const Done d = Open(kOwner, claim);
        EXPECT_EQ(d.error, 0) << d;
        EXPECT_EQ(d.read, c.putInPlace ? kColleagues : c.claim) << d;
        EXPECT_EQ(d.finished, c.putInPlace) << d;
        EXPECT_EQ(RawBytes(claim), c.putInPlace ? kColleagues : c.claim);
        EXPECT_EQ(Names(folder), std::set<std::string>{"claim.qx3"});
    }
}

// Refuses the kinds of lock a volume does not keep: open file description locks, and with
// g_noLocks every kind.
bool g_noLocks = false;

int RefusingLocks(int fd, int command, struct flock* lock) {
    if (command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK ||
        (g_noLocks && (command == F_SETLK || command == F_SETLKW || command == F_GETLK))) {
        errno = EINVAL;
        return -1;
    }
    return ::fcntl(fd, command, lock);
}

int RefusingFlock(int fd, int operation) {
    if (g_noLocks) {
        errno = EINVAL;
        return -1;
    }
    return ::flock(fd, operation);
}

// Puts g_replacement over g_halfClaim as a save's first write begins: another user's save by
// rename at that moment.
std::string g_replacement;

long ReplacingWrite(int fd, const void* data, std::size_t size) {
    if (!g_replacement.empty())
        (void)::rename(std::exchange(g_replacement, std::string()).c_str(), g_halfClaim.c_str());
    return ::write(fd, data, size);
}

// On a volume that refuses open file description locks, two saves of one claim still never
// write it at once: a lock it does give orders them. On one that gives no lock at all, a claim
// that only a rewrite in place can save is not saved (the claim stays as it was), and one that a
// new file can replace is replaced.
TEST(Rewrites, AVolumeThatRefusesLocksNeverHasTwoRewritesAtOnce) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    const std::string claim = FirmsClaim(dir, kPrevious);
    const std::string folder = fs::path(claim).parent_path();
    g_noLocks = false;
    const auto refusing = [](const std::function<Done()>& act) {
        return [act] {
            fileio::test_hooks::SetLockFunction(&RefusingLocks);
            fileio::test_hooks::SetFlockFunction(&RefusingFlock);
            return act();
        };
    };
    Gate gate;
    g_halfClaim = fs::canonical(claim);
    g_halfGate = &gate;
    const pid_t first = StartAsUser(kColleague, [&] {
        fileio::test_hooks::SetWriteFunction(&HalfWrite);
        return refusing(Saving(claim, kColleagues))().error;
    });
    g_halfGate = nullptr;
    ASSERT_TRUE(gate.Reached());
    const Telling second = StartActing(kStranger, refusing(Saving(claim, kMembers)));
    ::usleep(500 * 1000);
    EXPECT_EQ(RawBytes(claim).substr(0, kColleagues.size() / 2),
              kColleagues.substr(0, kColleagues.size() / 2));
    gate.Open();
    EXPECT_EQ(WaitFor(first), 0);
    const Done d = HearDone(second);
    EXPECT_EQ(d.error, 0) << d;
    EXPECT_EQ(RawBytes(claim), kMembers);

    g_noLocks = true;
    const Done inPlace = As(kColleague, refusing(Saving(claim, kColleagues)));
    EXPECT_EQ(inPlace.error, ENOLCK) << inPlace;
    EXPECT_EQ(RawBytes(claim), kMembers);
    const Done replaced = As(kOwner, refusing(Saving(claim, kPrevious)));
    EXPECT_EQ(replaced.error, 0) << replaced;
    EXPECT_EQ(RawBytes(claim), kPrevious);
    EXPECT_EQ(Names(folder), std::set<std::string>{"claim.qx3"});
    // One that is not made while the owner's save replaces the claim leaves nothing beside it.
    File(folder + "/owners", kMembers, kOwner, kGroup, 0664);
    g_replacement = folder + "/owners";
    const Done meanwhile = As(kColleague, refusing([&] {
                                  fileio::test_hooks::SetWriteFunction(&ReplacingWrite);
                                  return Saving(claim, kColleagues)();
                              }));
    g_replacement.clear();
    EXPECT_EQ(meanwhile.error, ENOLCK) << meanwhile;
    EXPECT_EQ(RawBytes(claim), kMembers);
    EXPECT_EQ(Names(folder), std::set<std::string>{"claim.qx3"});
    g_noLocks = false;
}

// Every write of a save's takes g_slow: a slow share.
std::chrono::milliseconds g_slow{0};

long SlowWrite(int fd, const void* data, std::size_t size) {
    ::usleep(static_cast<useconds_t>(g_slow.count() * 1000));
    return ::write(fd, data, size);
}

// Four saves at once, each holding the claim for less than a save of its size may take but
// all of them together for longer: none fails, each waiting for one save at a time, on a volume
// that refuses open file description locks as well. One that holds it too long fails the next,
// which names whose save it was and how long it held it.
TEST(Rewrites, SavesQueuedBehindOneAnotherWaitForOneSaveAtATime) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    const std::string claim = FirmsClaim(dir, kPrevious);
    g_slow = std::chrono::milliseconds(600); // a save here: two or three writes, under 3 s
    g_noLocks = false;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "open file description locks refused" : "every lock given");
        const auto slowly = [refused](const std::function<Done()>& act) {
            return [act, refused] {
                fileio::test_hooks::SetWriteFunction(&SlowWrite);
                if (refused)
                    fileio::test_hooks::SetLockFunction(&RefusingLocks);
                return act();
            };
        };
        const auto start = std::chrono::steady_clock::now();
        const Telling saves[] = {StartActing(kOwner, slowly(Saving(claim, "the owner's save"))),
                                 StartActing(kColleague, slowly(Saving(claim, kColleagues))),
                                 StartActing(kStranger, slowly(Saving(claim, kMembers))),
                                 StartActing(kColleague, slowly(Saving(claim, kColleagues)))};
        for (const Telling& save : saves) {
            const Done d = HearDone(save);
            EXPECT_EQ(d.error, 0) << d;
        }
        // Not a measure of speed: the saves were queued, not all let through at once.
        EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
        const std::string last = RawBytes(claim);
        EXPECT_TRUE(last == "the owner's save" || last == kColleagues || last == kMembers);
    }

    Gate gate;
    const pid_t held = StartStopped(kColleague, claim, gate, [&] {
        return fileio::WriteFileAtomically(claim, kColleagues, kClaim);
    });
    ASSERT_TRUE(gate.Reached());
    const Done d = Save(kStranger, claim, kMembers);
    gate.Open();
    EXPECT_EQ(WaitFor(held), 0);
    EXPECT_EQ(d.error, EWOULDBLOCK) << d;
    EXPECT_TRUE(d.busy && d.bySave) << d;
    EXPECT_EQ(d.holder, kColleague) << d;
    EXPECT_GE(d.held, 2.9) << d;
    EXPECT_EQ(RawBytes(claim), kColleagues);
}

} // namespace
