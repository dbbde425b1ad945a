// Two saves of one claim never write it at once: the rewrite's own lock on the claim, held by
// another save (or by a reader), as the firm's users meet it; and a volume that keeps no modes,
// where the volume decides who may use every file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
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
#include "VolumeWithoutModes.h"

using namespace qx3;
using namespace qx3::test;
using namespace qx3::test::firm;
namespace fs = std::filesystem;

namespace {

// Another process, as `user`, that holds the claim's whole lock as a save's rewrite holds it (an
// open file description's write lock), having written `content` over it; or, with `reads`, a
// reader's open file description's read lock. With `aSecond`, it ends (and lets go) a second
// after it took the lock.
class ClaimHeld : public HoldingProcess {
public:
    ClaimHeld(uid_t user, const std::string& claim, bool reads, const std::string& content,
              bool aSecond)
        : HoldingProcess(
              [user](const std::function<int()>& body) { return StartAsUser(user, body); },
              [claim, reads, content, aSecond] {
                  const int fd = ::open(claim.c_str(), reads ? O_RDONLY : O_RDWR);
                  struct flock lock {};
                  lock.l_type = reads ? F_RDLCK : F_WRLCK;
                  lock.l_whence = SEEK_SET;
                  const bool held =
                      fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0 &&
                      (reads || (::pwrite(fd, content.data(), content.size(), 0) ==
                                     static_cast<ssize_t>(content.size()) &&
                                 ::ftruncate(fd, static_cast<off_t>(content.size())) == 0));
                  if (held && aSecond)
                      ::alarm(1); // its default action ends the process
                  return held;
              }) {}
};

// The claim's own lock held by another save's rewrite, or by a reader, while the owner (who
// replaces the claim by a rename) or a colleague (who rewrites it in place) saves it, with the
// turn or with every name of the turn's lock taken by an outsider. Another save's rewrite is
// waited for: once it ends the save is made over it; while it lasts the claim is never written,
// and the save fails saying another save holds it. A reader's lock holds a save with the turn
// up only a moment; one with no turn has nothing else to keep other saves out, and fails.
TEST(Turns, ASaveNeverWritesUnderAnotherSavesRewrite) {
    QX3_NEEDS_ROOT();
    enum Holding { kRewriteEnds, kRewriteLasts, kReaderLasts };
    const char* const holdings[] = {"another save's rewrite that ends a second later",
                                    "another save's rewrite that lasts",
                                    "a reader's lock that lasts"};
    for (const Holding holding : {kRewriteEnds, kRewriteLasts, kReaderLasts}) {
        for (const bool turn : {true, false}) {
            for (const uid_t saver : {kOwner, kColleague}) {
                SCOPED_TRACE(std::string(holdings[holding]) + (turn ? "" : ", no turn") +
                             (saver == kOwner ? ", the owner saves" : ", a colleague saves"));
                TempDir dir;
                ::chmod(dir.path().c_str(), 0755);
                const std::string folder = Folder(dir, "shared", 0, kGroup, 03777);
                const std::string claim = folder + "/Claim.qx3";
                File(claim, "the claim as it was", kOwner, kGroup, 0664);
                std::vector<std::unique_ptr<Planted>> planted;
                for (const char* suffix : {".~lock", ".~lock1", ".~lock2", ".~lock3"})
                    if (!turn) {
                        planted.push_back(std::make_unique<Planted>(kOutsider, claim + suffix, 0600));
                        ASSERT_TRUE(planted.back()->made());
                    }
                const std::set<std::string> names = Names(folder); // the claim, what was planted
                const std::string other = "the other save's claim";
                const auto start = std::chrono::steady_clock::now();
                const ClaimHeld held(holding == kReaderLasts ? kReader : kStranger, claim,
                                     holding == kReaderLasts, other, holding == kRewriteEnds);
                ASSERT_TRUE(held.held());
                const Done d = Save(saver, claim, "the save");
                const auto took = std::chrono::steady_clock::now() - start;
                const bool saves = holding == kRewriteEnds || (holding == kReaderLasts && turn);
                EXPECT_EQ(d.error, saves ? 0 : EWOULDBLOCK) << d;
                EXPECT_EQ(RawBytes(claim), saves                      ? "the save"
                                           : holding == kRewriteLasts ? other
                                                                      : "the claim as it was");
                // A bare write lock, with no save's work beside the claim, names no save.
                if (!saves) {
                    EXPECT_TRUE(d.busy);
                    EXPECT_FALSE(d.bySave);
                    EXPECT_EQ(d.byWriter, holding == kRewriteLasts);
                }
                // Not a measure of speed: the ending rewrite was waited for, the reader not.
                if (holding == kRewriteEnds) {
                    EXPECT_GE(took, std::chrono::milliseconds(900));
                }
                if (holding == kReaderLasts && turn) {
                    EXPECT_LT(took, std::chrono::milliseconds(2500));
                }
                EXPECT_EQ(Names(folder), names);
            }
        }
    }
}

// A running save's lock that a member cannot open (as a program that gave the firm's named entry
// nothing made it): it counts as a running save's, never as something to go round by taking a
// turn of one's own at the next name. The member's save waits for that save on the claim's own
// lock, then saves over it.
TEST(Turns, ALockAMemberCannotOpenCountsAsARunningSave) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "firm", kOwner, kGroup, 02755);
    const char* list = "u::rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x";
    if (!SetAccessList(folder, list) || !SetAccessList(folder, list, ACL_TYPE_DEFAULT))
        GTEST_SKIP() << "the file system keeps no access lists";
    const std::string claim = folder + "/Claim.qx3";
    ASSERT_EQ(Save(kOwner, claim, "the owner's").error, 0);
    Gate gate;
    const pid_t colleague = StartStopped(kColleague, claim, gate, [&] {
        return fileio::WriteFileAtomically(claim, "the colleague's", kClaim);
    });
    ASSERT_TRUE(gate.Reached());
    ASSERT_TRUE(SetAccessList(claim + ".~lock", "u::-w-,u:64011:-w-,g::---,m::-w-,o::---"));
    const pid_t member = StartAsUser(
        kMember, [&] { return fileio::WriteFileAtomically(claim, "the member's", kClaim); });
    ::usleep(500 * 1000);
    EXPECT_EQ(::waitpid(member, nullptr, WNOHANG), 0);
    EXPECT_FALSE(fs::exists(claim + ".~lock1"));
    gate.Open();
    EXPECT_EQ(WaitFor(colleague), 0);
    EXPECT_EQ(WaitFor(member), 0);
    EXPECT_EQ(RawBytes(claim), "the member's");
    EXPECT_EQ(Names(folder), std::set<std::string>{"Claim.qx3"});
}

// On a volume that keeps no modes every member may save, though no mode or owner can be set; a
// save's own lock, which cannot be made unreadable there, is judged as the volume holds it and is
// never named to anyone as a file left alone; and two saves at once take turns as anywhere else.
TEST(Turns, OnAVolumeThatKeepsNoModesSavesTakeTurnsAndTheirLocksAreTheirs) {
    QX3_NEEDS_ROOT();
    TempDir dir;
    const VolumeWithoutModes volume(dir);
    if (!volume.Why().empty())
        GTEST_SKIP() << volume.Why();
    const std::string claim = volume.Path() + "/Claim.qx3";
    const struct {
        const char* name;
        uid_t saver;
        std::string path;
    } saves[] = {{"the mount's owner makes it", kOwner, claim},
                 {"a member of the group saves it", kColleague, claim},
                 {"the owner saves it again", kOwner, claim},
                 {"a member makes another", kColleague, volume.Path() + "/Other.qx3"}};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        const std::string content = std::string("saved: ") + s.name;
        const Done d = Save(s.saver, s.path, content);
        EXPECT_EQ(d.error, 0) << d;
        EXPECT_TRUE(d.leftAlone.empty()) << d;
        EXPECT_EQ(RawBytes(s.path), content);
    }
    EXPECT_EQ(Names(volume.Path()), (std::set<std::string>{"Claim.qx3", "Other.qx3"}));

    // A member's rewrite held half-way: the owner's save waits for it, and an open meanwhile
    // names nothing beside the claim.
    Gate gate;
    const pid_t held = StartStopped(kColleague, claim, gate, [&] {
        return fileio::WriteFileAtomically(claim, "the member's save", kClaim);
    });
    ASSERT_TRUE(gate.Reached());
    ASSERT_TRUE(fs::exists(claim + ".~lock"));
    const Done opened = Open(kStranger, claim);
    EXPECT_EQ(opened.read, "the member's save") << opened;
    EXPECT_TRUE(opened.leftAlone.empty()) << opened;
    const pid_t owner = StartAsUser(
        kOwner, [&] { return fileio::WriteFileAtomically(claim, "the owner's save", kClaim); });
    ::usleep(300 * 1000);
    EXPECT_EQ(::waitpid(owner, nullptr, WNOHANG), 0);
    EXPECT_FALSE(fs::exists(claim + ".~lock1"));
    gate.Open();
    EXPECT_EQ(WaitFor(held), 0);
    EXPECT_EQ(WaitFor(owner), 0);
    EXPECT_EQ(RawBytes(claim), "the owner's save");

    // Saves from two members, over and over.
    const std::string texts[] = {"the owner's " + std::string(40000, 'o'),
                                 "the member's " + std::string(30000, 'm')};
    const auto saver = [&](const std::string& text) {
        return [&claim, &text] {
            int failed = 0;
            for (int i = 0; i < 40; ++i)
                failed += fileio::WriteFileAtomically(claim, text, kClaim) != 0 ? 1 : 0;
            return failed;
        };
    };
    const pid_t one = StartAsUser(kOwner, saver(texts[0]));
    const pid_t two = StartAsUser(kColleague, saver(texts[1]));
    EXPECT_EQ(WaitFor(one), 0);
    EXPECT_EQ(WaitFor(two), 0);
    const std::string last = RawBytes(claim);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(Names(volume.Path()), (std::set<std::string>{"Claim.qx3", "Other.qx3"}));
}

} // namespace
