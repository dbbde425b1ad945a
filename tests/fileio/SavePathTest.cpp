// What a save finds at the path it writes, and what it keeps of it: a file far larger than any
// the program writes, a file with more than one name, extended attributes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileAccess.h"
#include "FileBytes.h"
#include "SharedFolders.h"
#include "TempDir.h"
#include "Unprivileged.h"

using namespace qx3;
using namespace qx3::test;
using namespace qx3::test::firm;
namespace fs = std::filesystem;

namespace {

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

fileio::FileId IdOf(const std::string& path) {
    const struct stat st = StatOf(path);
    return {st.st_dev, st.st_ino};
}

// Whatever someone put at the path, the save never reads more than the program could have
// written there: beyond that it is refused and the file left as it is.
TEST(SavePath, AFileBeyondTheLimitAtThePathIsRefusedUnread) {
    const struct {
        const char* name;
        off_t size;
        std::size_t limit;
        int error;
    } cases[] = {{"a sparse file of 1 TiB", off_t{1} << 40, fileio::kMaxPreviousBytes, EFBIG},
                 {"a byte beyond the limit", 11, 10, EFBIG},
                 {"at the limit", 10, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string claim = dir.file("claim.qx3");
        WriteRaw(claim, "previous");
        ASSERT_EQ(::truncate(claim.c_str(), c.size), 0);
        fileio::WriteOptions options = kClaim;
        options.previousLimit = c.limit;
        fileio::WriteReport report;
        EXPECT_EQ(fileio::WriteFileAtomically(claim, "new", options, &report), c.error);
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"claim.qx3"});
        if (c.error != 0) {
            EXPECT_EQ(report.previousSize, static_cast<unsigned long long>(c.size));
            EXPECT_EQ(StatOf(claim).st_size, c.size);
        } else {
            EXPECT_EQ(RawBytes(claim), "new");
        }
    }
}

// A claim with a second name, saved by its owner or by a colleague: where it is the file the
// claim was opened from, both names go on naming one file, with the new content. Any other file
// with a second name is never written into: the name saved to gets a new file where that keeps
// all the old one had, and otherwise nothing is written.
TEST(SavePath, AFileWithASecondNameIsWrittenIntoOnlyWhenItIsTheOneOpened) {
    QX3_NEEDS_ROOT();
    enum Outcome { kOneFile, kSplit, kRefused };
    const struct {
        const char* name;
        uid_t saver;
        uid_t fileOwner;
        gid_t fileGroup;
        bool opened; // the file at the path is the one the claim came from
        Outcome outcome;
    } cases[] = {
        {"the owner's claim, the file opened", kOwner, kOwner, kGroup, true, kOneFile},
        {"the owner's claim, saved by a colleague who opened it", kColleague, kOwner, kGroup, true,
         kOneFile},
        {"a second name of another file of the saver's planted at the path", kOwner, kOwner, kGroup,
         false, kSplit},
        {"a second name of a colleague's file at the path", kColleague, kOwner, kGroup, false,
         kRefused},
        {"a second name of a file of the saver's in a group the saver has left", kColleague,
         kColleague, kOtherGroup, false, kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = Folder(dir, "shared", 0, kGroup, 02775);
        const std::string claim = shared + "/Smith.qx3";
        const std::string other = Folder(dir, "other", 0, kGroup, 02775) + "/Smith copy.qx3";
        File(other, "previous", c.fileOwner, c.fileGroup, 0664);
        ASSERT_EQ(::link(other.c_str(), claim.c_str()), 0);
        const fileio::FileId before = IdOf(claim);
        const int result = RunAs(c.saver, c.saver, {kGroup}, [&]() -> int {
            fileio::WriteOptions options = kClaim;
            if (c.opened)
                options.known = before;
            fileio::WriteReport report;
            const int e = fileio::WriteFileAtomically(claim, "new", options, &report);
            if (e == EMLINK && report.otherNames == 2)
                return kRefused;
            return e != 0 ? 10 + e : report.written == IdOf(claim) ? 0 : 9;
        });
        ASSERT_GE(result, 0) << "cannot act as another user";
        EXPECT_EQ(result, c.outcome == kRefused ? kRefused : 0);
        EXPECT_EQ(RawBytes(claim), c.outcome == kRefused ? "previous" : "new");
        EXPECT_EQ(RawBytes(other), c.outcome == kOneFile ? "new" : "previous");
        EXPECT_EQ(IdOf(claim) == IdOf(other), c.outcome != kSplit);
        EXPECT_EQ(AccessOf(other).owner, c.fileOwner);
    }
}

// A desktop's comment and tags on a claim stay after a save, by whichever route it goes.
TEST(SavePath, ExtendedAttributesOfTheUserNamespaceAreKept) {
    const struct {
        const char* name;
        uid_t saver; // 0: the file's owner
    } cases[] = {{"saved by its owner (a new file renamed over it)", 0},
                 {"saved by a colleague (rewritten in place)", kColleague}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saver != 0 && ::geteuid() != 0)
            GTEST_SKIP() << "saving as a colleague needs root";
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const uid_t owner = ::geteuid() == 0 ? kOwner : ::geteuid();
        const gid_t group = ::geteuid() == 0 ? kGroup : ::getegid();
        const std::string shared = Folder(dir, "shared", owner, group, 02775);
        const std::string claim = shared + "/claim.qx3";
        File(claim, "previous", owner, group, 0664);
        const std::string comment = "Final bill, checked";
        if (::setxattr(claim.c_str(), "user.xdg.comment", comment.data(), comment.size(), 0) != 0)
            GTEST_SKIP() << "the file system keeps no extended attributes";
        ASSERT_EQ(::setxattr(claim.c_str(), "user.xdg.tags", "urgent", 6, 0), 0);
        const uid_t saver = c.saver != 0 ? c.saver : owner;
        ASSERT_EQ(RunAs(saver, saver, {kGroup},
                        [&] { return fileio::WriteFileAtomically(claim, "new", kClaim); }),
                  0);
        EXPECT_EQ(RawBytes(claim), "new");
        char value[64] = {};
        ASSERT_EQ(::getxattr(claim.c_str(), "user.xdg.comment", value, sizeof value),
                  static_cast<ssize_t>(comment.size()));
        EXPECT_EQ(std::string(value, comment.size()), comment);
        EXPECT_EQ(::getxattr(claim.c_str(), "user.xdg.tags", value, sizeof value), 6);
        EXPECT_EQ(AccessOf(claim).owner, owner);
        EXPECT_EQ(Names(shared), std::set<std::string>{"claim.qx3"});
    }
}

} // namespace
