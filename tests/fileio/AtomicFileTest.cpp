#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <climits>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "SideNames.h"
#include "FileAccess.h"
#include "FileBytes.h"
#include "LongNames.h"
#include "RecordedFlushes.h"
#include "TempDir.h"
#include "Unprivileged.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The process's umask, read without changing it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// A process id that belonged to a process now gone.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    fs::create_directory(dir.file("links"));
    WriteRaw(dir.file("real/claim.qx3"), "old");
    fs::create_symlink("../real/claim.qx3", dir.file("links/claim.qx3"));
    fs::create_symlink("claim.qx3", dir.file("links/second.qx3")); // a link to a link

    for (const char* name : {"links/claim.qx3", "links/second.qx3"}) {
        const std::string content = std::string("new through ") + name;
        ASSERT_EQ(fileio::WriteFileAtomically(dir.file(name), content,
                                              {.safetyCopy = true, .links = fileio::Links::Follow}),
                  0);
        EXPECT_TRUE(fs::is_symlink(dir.file(name)));
        EXPECT_EQ(RawBytes(dir.file("real/claim.qx3")), content);
    }
    EXPECT_EQ(Names(dir.file("links")), (std::set<std::string>{"claim.qx3", "second.qx3"}));
    EXPECT_EQ(Names(dir.file("real")), (std::set<std::string>{"claim.qx3"}));
}

TEST(AtomicFile, ALinkToNothingCreatesItsTarget) {
    TempDir dir;
    fs::create_symlink("target.qx3", dir.file("link.qx3"));
    ASSERT_EQ(
        fileio::WriteFileAtomically(dir.file("link.qx3"), "made", {.links = fileio::Links::Follow}),
        0);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qx3")));
    EXPECT_EQ(RawBytes(dir.file("target.qx3")), "made");
}

// Someone else may plant a link in a shared folder where the program writes a file of its own
// naming (a backup, the safety copy), aimed at a file of the user's.
TEST(AtomicFile, AFileTheProgramNamesReplacesALinkAndNeverWritesThroughIt) {
    struct Case {
        const char* name;
        const char* link; // planted, pointing to notes.txt
        fileio::WriteOptions options;
    };
    const Case cases[] = {
        {"a link as the file", "claim.qx3", {}},
        {"a link as the file, with a safety copy", "claim.qx3", {.safetyCopy = true}},
        {"a link as the safety copy", "claim.qx3a", {.safetyCopy = true}},
        {"a link as the safety copy of the user's own file",
         "claim.qx3a",
         {.safetyCopy = true, .links = fileio::Links::Follow}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("claim.qx3");
        WriteRaw(dir.file("notes.txt"), "the user's notes");
        if (std::string(c.link) != "claim.qx3")
            WriteRaw(path, "old");
        fs::create_symlink("notes.txt", dir.file(c.link));

        ASSERT_EQ(fileio::WriteFileAtomically(path, "claim", c.options), 0) << c.name;
        EXPECT_EQ(RawBytes(dir.file("notes.txt")), "the user's notes") << c.name;
        EXPECT_FALSE(fs::is_symlink(path)) << c.name;
        EXPECT_EQ(RawBytes(path), "claim") << c.name;
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"claim.qx3", "notes.txt"})) << c.name;
    }
}

// A rename needs only the folder's permission; the file's own must still be respected.
TEST(AtomicFile, ATargetTheUserMayNotWriteToIsRefused) {
    struct Case {
        const char* name;
        fileio::WriteOptions options;
    };
    const Case cases[] = {
        {"plain", {}},
        {"with a safety copy", {.safetyCopy = true}},
        {"through a link", {.safetyCopy = true, .links = fileio::Links::Follow}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("claim.qx3");
        WriteRaw(dir.file("real.qx3"), "a colleague's claim");
        ::chmod(dir.file("real.qx3").c_str(), 0444);
        fs::create_symlink("real.qx3", dir.file("link.qx3"));
        ASSERT_TRUE(GiveToUnprivileged(dir.path()) && GiveToUnprivileged(dir.file("link.qx3")));
        const std::string target =
            c.options.links == fileio::Links::Follow ? dir.file("link.qx3") : dir.file("real.qx3");
        const int result = RunUnprivileged(
            [&] { return fileio::WriteFileAtomically(target, "replaced", c.options); });
        if (result < 0)
            GTEST_SKIP() << "cannot run a child process as an unprivileged user";
        EXPECT_EQ(result, EACCES) << c.name;
        EXPECT_EQ(RawBytes(dir.file("real.qx3")), "a colleague's claim") << c.name;
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"real.qx3", "link.qx3"})) << c.name;
    }
}

TEST(AtomicFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("a.qx3");
    ASSERT_EQ(fileio::WriteFileAtomically(path, "x"), 0);
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~CurrentUmask());

    ::chmod(path.c_str(), 0604);
    for (const bool safety : {false, true}) {
        ASSERT_EQ(fileio::WriteFileAtomically(path, "y", {.safetyCopy = safety}), 0);
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0604u);
    }
}

// A file's mode and access ACL, as the file system keeps them.
std::pair<mode_t, std::string> ModeAndAcl(const std::string& path) {
    struct stat st{};
    std::string acl(1024, '\0');
    const ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size());
    acl.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return {::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0, acl};
}

// In a folder with a default ACL, the ACL and not the umask makes a new file's mode: the file
// must end as one made there the ordinary way, though the writer makes it private first.
TEST(AtomicFile, ANewFileInAFolderWithADefaultAclEndsAsAnyFileMadeThere) {
    TempDir dir;
    // user::rw- group::r-- group:64010:rw- mask::rw- other::r--, as the kernel stores it.
    std::string acl = {2, 0, 0, 0};
    const struct {
        unsigned tag, perm, id;
    } entries[] = {{0x01, 6, ~0u}, {0x04, 4, ~0u}, {0x08, 6, 64010}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    for (const auto& e : entries)
        for (const unsigned value : {e.tag, e.tag >> 8, e.perm, e.perm >> 8, e.id, e.id >> 8,
                                     e.id >> 16, e.id >> 24})
            acl += static_cast<char>(value & 0xFF);
    if (::setxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no ACLs";
    const mode_t umask = ::umask(022);
    const int result = fileio::WriteFileAtomically(dir.file("new.qx3"), "new");
    ::close(::open(dir.file("plain.qx3").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    ::umask(umask);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ModeAndAcl(dir.file("new.qx3")), ModeAndAcl(dir.file("plain.qx3")));
    EXPECT_EQ(ModeAndAcl(dir.file("new.qx3")).first, 0664u);
}

// Watches a folder for new files, and notes each one that group or others could open when it
// was looked at, as someone waiting for a save beside a private claim would.
class FolderWatcher {
public:
    explicit FolderWatcher(const std::string& folder)
        : m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
          m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_inotify >= 0 && m_folder >= 0 &&
            ::inotify_add_watch(m_inotify, folder.c_str(), IN_CREATE) >= 0)
            m_thread = std::thread([this] { Run(); });
    }
    ~FolderWatcher() {
        Stop();
        ::close(m_inotify);
        ::close(m_folder);
    }
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int created() const { return m_created; }
    const std::set<std::string>& readable() const { return m_readable; }

private:
    void Run() {
        alignas(inotify_event) char buffer[4096];
        while (!m_stop) {
            pollfd wait{m_inotify, POLLIN, 0};
            if (::poll(&wait, 1, 10) <= 0)
                continue;
            const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0)
                    continue;
                ++m_created;
                struct stat st{};
                if (::fstatat(m_folder, event->name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    (st.st_mode & (S_IRGRP | S_IROTH)) != 0)
                    m_readable.insert(event->name);
            }
        }
    }

    int m_inotify;
    int m_folder;
    std::atomic<bool> m_stop{false};
    int m_created = 0;
    std::set<std::string> m_readable;
    std::thread m_thread;
};

// Someone who may create and read files in the folder must never get at a private claim through
// a file the save makes beside it: each is private from the moment it exists.
TEST(AtomicFile, NoFileMadeBesideAPrivateClaimIsEverReadableByOthers) {
    TempDir dir;
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "a private claim");
    ::chmod(path.c_str(), 0600);
    const mode_t umask = ::umask(022);
    FolderWatcher watcher(dir.path());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(fileio::WriteFileAtomically(path, "a private claim, save " + std::to_string(i),
                                              {.safetyCopy = true, .durable = false}),
                  0);
    watcher.Stop();
    ::umask(umask);
    EXPECT_GT(watcher.created(), 0);
    EXPECT_EQ(watcher.readable(), std::set<std::string>{});
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A colleague's claim in a folder their group shares: whoever saves it, it stays the
// colleague's, with its group and mode, so the colleague can still save it.
TEST(AtomicFile, SavingAColleaguesClaimInASharedFolderKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users needs root";
    constexpr gid_t kShared = 64010;
    constexpr uid_t kColleague = 64011;
    constexpr uid_t kSaver = 64012;
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {
        {"readable by all", 0664},
        // Without the group's execute bit, the kernel leaves the bit on a file a member writes.
        {"with the set-group-id bit, which a change of group clears", 02660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string shared = dir.file("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), 0, kShared), 0);
        ::chmod(shared.c_str(), 0775);
        const std::string claim = shared + "/claim.qx3";
        WriteRaw(claim, "the colleague's claim");
        ASSERT_EQ(::chown(claim.c_str(), kColleague, kShared), 0);
        ::chmod(claim.c_str(), c.mode);
        const auto saveAs = [&](uid_t who, const std::string& content) {
            return RunAs(who, who, {kShared}, [&] {
                return fileio::WriteFileAtomically(
                    claim, content, {.safetyCopy = true, .links = fileio::Links::Follow});
            });
        };
        const auto expectAccess = [&] {
            struct stat st{};
            ASSERT_EQ(::stat(claim.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, kColleague);
            EXPECT_EQ(st.st_gid, kShared);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        };

        ASSERT_EQ(saveAs(kSaver, "saved by a member of the group"), 0);
        expectAccess();
        EXPECT_EQ(RawBytes(claim), "saved by a member of the group");
        ASSERT_EQ(saveAs(kColleague, "saved again by the colleague"), 0);
        expectAccess();
        EXPECT_EQ(RawBytes(claim), "saved again by the colleague");
        ASSERT_EQ(fileio::WriteFileAtomically(claim, "saved by root", {.safetyCopy = true}), 0);
        expectAccess();
        EXPECT_EQ(Names(shared), (std::set<std::string>{"claim.qx3"}));
    }
}

std::atomic<int> g_draws{0};
int g_takenDraws = 0;

// The random part of temporary names, foreseen: the first g_takenDraws draws give one name.
long ForeseenRandom(void* buffer, std::size_t size) {
    std::memset(buffer, g_draws++ < g_takenDraws ? 0x00 : 0x11, size);
    return static_cast<long>(size);
}

// Whoever may create files in the folder can plant names there; no name they plant may stop a
// save, nor be written through.
TEST(AtomicFile, PlantedNamesDoNotBlockASave) {
    const struct {
        const char* name;
        int takenDraws; // -1: the kernel's random source
        int result;
    } cases[] = {
        {"the 3000 names a counting writer would take", -1, 0},
        {"the first names drawn", 3, 0},
        {"every name drawn: refused after a few, never looping", INT_MAX, EEXIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("claim.qx3");
        WriteRaw(path, "old");
        WriteRaw(dir.file("notes.txt"), "the user's notes");
        const std::string stem = "claim.qx3.~" + std::to_string(::getpid()) + "-";
        std::set<std::string> expected = {"claim.qx3", "notes.txt"};
        if (c.takenDraws < 0) {
            // Planted by someone else where the tests can act as another user; the user's own
            // files of the pattern that no writer holds are leftovers, which the save removes.
            for (int n = 0; n < 3000; ++n) {
                const std::string planted = dir.file(stem + std::to_string(n) + ".tmp");
                WriteRaw(planted, "planted");
                if (::geteuid() == 0) {
                    ASSERT_TRUE(GiveToUnprivileged(planted));
                    expected.insert(stem + std::to_string(n) + ".tmp");
                }
            }
        } else {
            const std::string drawn = stem + std::string(16, '0') + ".tmp";
            expected.insert(drawn);
            fs::create_symlink("notes.txt", dir.file(drawn));
            g_draws = 0;
            g_takenDraws = c.takenDraws;
            fileio::test_hooks::SetRandomFunction(&ForeseenRandom);
        }
        for (int save = 0; save < 3; ++save)
            EXPECT_EQ(fileio::WriteFileAtomically(path, "new", {.safetyCopy = true}), c.result);
        fileio::test_hooks::SetRandomFunction(nullptr);
        EXPECT_EQ(RawBytes(path), c.result == 0 ? "new" : "old");
        EXPECT_EQ(RawBytes(dir.file("notes.txt")), "the user's notes");
        EXPECT_EQ(Names(dir.path()), expected);
    }
}

// Writes the previous content (the safety copy) and fails on the new one, as a full disk would.
long FailOnTheNewContent(int fd, const void* data, std::size_t size) {
    if (std::string_view(static_cast<const char*>(data), size).starts_with("new")) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

int FailedWrite(const std::string& path) {
    fileio::test_hooks::SetWriteFunction(&FailOnTheNewContent);
    const int error = fileio::WriteFileAtomically(path, "new content", {.safetyCopy = true});
    fileio::test_hooks::SetWriteFunction(nullptr);
    return error;
}

// Ends the process at the write of the new content, once the previous one is in the copy.
long DieOnTheNewContent(int fd, const void* data, std::size_t size) {
    if (std::string_view(static_cast<const char*>(data), size).starts_with("new"))
        ::_exit(0);
    return ::write(fd, data, size);
}

// A save killed part-way, which leaves its safety copy (and its turn's lock file) behind.
void KilledWrite(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        fileio::test_hooks::SetWriteFunction(&DieOnTheNewContent);
        (void)fileio::WriteFileAtomically(path, "new content", {.safetyCopy = true});
        ::_exit(1);
    }
    ::waitpid(child, nullptr, 0);
}

// What the folder holds beside the target, but for the temporary file and the lock file of its
// turn that a killed save left, which the next save removes.
std::set<std::string> Others(const TempDir& dir, const std::string& name) {
    std::set<std::string> names = Names(dir.path());
    names.erase(name);
    std::erase_if(names, [](const std::string& n) {
        return n.ends_with(".~lock") || fileio::IsTemporaryFileName(n);
    });
    return names;
}

// Only a leftover that is certainly dead goes: the user's own file of the writer's pattern for
// this target whose lock no writer holds, whatever process id its name carries. A temporary file
// goes at the next write; a safety copy that a failed save left under a name of its own holds a
// previous content, and goes only once a save with a safety copy has succeeded.
TEST(AtomicFile, RemovesOnlyItsOwnLeftoversThatNoWriterHolds) {
    TempDir dir;
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "old");
    const std::string dead = std::to_string(DeadPid());
    const std::string alive = std::to_string(::getppid());
    const std::string random = "-0f1e2d3c4b5a6978.tmp";
    const std::string held = "claim.qx3.~" + alive + random;
    const std::string heldCopy = "claim.qx3a-1111111111111111";
    std::set<std::string> kept = {
        held,                                            // its writer holds it
        heldCopy,                                        // so does this
        "other.qx3.~" + dead + random,                   // another target's
        "other.qx3a-0f1e2d3c4b5a6978",                   // another target's
        "claim.qx3.~" + dead + ".tmp",                   // not the pattern
        "claim.qx3.~" + dead + random + ".x",            // not the pattern
        "claim.qx3.~x" + dead + random,                  // not the pattern
        "claim.qx3.~" + dead + "-0F1E2D3C4B5A6978.tmp",  // not the pattern
        "claim.qx3.~" + dead + "-0f1e2d3c4b5a69780.tmp", // not the pattern: 17 digits
        "claim.qx3.~" + dead + "-0f1e2d3c4b5a697g.tmp",  // not the pattern
        "claim.qx3a-0f1e2d3c4b5a697",                    // not the pattern: 15 digits
        "claim.qx3a-0F1E2D3C4B5A6978",                   // not the pattern
        "claim.qx3a-0f1e2d3c4b5a6978.tmp",               // not the pattern
    };
    for (const auto& name : kept)
        WriteRaw(dir.file(name), "keep");
    if (::geteuid() == 0) { // another user's is not the user's to judge
        for (const std::string& theirs : {"claim.qx3.~" + dead + "-0123456789abcdef.tmp",
                                          std::string("claim.qx3a-0123456789abcdef")}) {
            WriteRaw(dir.file(theirs), "another user's");
            ASSERT_TRUE(GiveToUnprivileged(dir.file(theirs)));
            kept.insert(theirs);
        }
    }
    const std::string deadCopy = "claim.qx3a-2222222222222222";
    WriteRaw(dir.file("claim.qx3.~" + dead + random), "left by a killed save");
    WriteRaw(dir.file("claim.qx3.~" + alive + "-1111111111111111.tmp"),
             "left by a save of a process that runs on but let it go");
    WriteRaw(dir.file("claim.qx3.~" + dead + "-7.tmp"), "left by a killed save of an older writer");
    WriteRaw(dir.file(deadCopy), "left by a failed save");
    fs::create_directory(dir.file("claim.qx3.~" + dead + "-8.tmp")); // a folder is not its file
    fs::create_symlink("claim.qx3", dir.file("claim.qx3.~" + dead + "-9.tmp")); // nor a link
    fs::create_directory(dir.file("claim.qx3a-3333333333333333"));
    fs::create_symlink("claim.qx3", dir.file("claim.qx3a-4444444444444444"));
    std::set<std::string> expected = kept;
    expected.insert({"claim.qx3", "claim.qx3.~" + dead + "-8.tmp", "claim.qx3.~" + dead + "-9.tmp",
                     "claim.qx3a-3333333333333333", "claim.qx3a-4444444444444444"});
    const HeldLock writer(dir.file(held));
    const HeldLock copyWriter(dir.file(heldCopy));
    ASSERT_TRUE(writer.held() && copyWriter.held());

    // A write told not to look leaves them all.
    ASSERT_EQ(fileio::WriteFileAtomically(path, "scratch", {.removeLeftovers = false}), 0);
    EXPECT_EQ(Names(dir.path()).count("claim.qx3.~" + dead + random), 1u);

    // A failed save leaves every safety copy, and none of its own: the target is as it was.
    EXPECT_EQ(FailedWrite(path), ENOSPC);
    EXPECT_EQ(RawBytes(dir.file(deadCopy)), "left by a failed save");
    EXPECT_EQ(Names(dir.path()).count("claim.qx3a"), 0u);

    ASSERT_EQ(fileio::WriteFileAtomically(path, "new", {.safetyCopy = true}), 0);
    EXPECT_EQ(Names(dir.path()), expected);
}

// A name near the file system's limit leaves no room for the temporary file's suffix.
TEST(AtomicFile, SavesATargetWhoseNameIsNearTheLimit) {
    TempDir dir;
    const std::string name = std::string(240, 'c') + ".qx3";
    const std::string path = dir.file(name);
    ASSERT_EQ(fileio::WriteFileAtomically(path, "old"), 0);
    ASSERT_EQ(fileio::WriteFileAtomically(path, "new"), 0);
    EXPECT_EQ(RawBytes(path), "new");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{name}));

    // A killed save of it left a file that the next save recognises as its own.
    const std::string leftover =
        std::string(223, 'c') + ".~" + std::to_string(DeadPid()) + "-0123456789abcdef.tmp";
    WriteRaw(dir.file(leftover), "left by a killed save");
    ASSERT_EQ(fileio::WriteFileAtomically(path, "newer"), 0);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{name}));
}

// The limit is in bytes: 85 CJK or 127 Cyrillic letters already make 255 of them, and the
// safety copy "<name>a" would be one too many.
TEST(AtomicFile, ANameAtTheLimitSavesAgainWithASafetyCopyThatFits) {
    const struct {
        const char* label;
        std::string name;
    } cases[] = {
        {"CJK, 255 bytes", NameOfBytes(kCjkLetter)},
        {"Cyrillic, 255 bytes", NameOfBytes(kCyrillicLetter)},
        {"ASCII, 255 bytes", NameOfBytes("c")},
        {"CJK, 254 bytes: <name>a fits", NameOfBytes(kCjkLetter, 254)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string path = dir.file(c.name);
        ASSERT_EQ(fileio::WriteFileAtomically(path, "first", {.safetyCopy = true}), 0);
        ASSERT_EQ(fileio::WriteFileAtomically(path, "second", {.safetyCopy = true}), 0);
        EXPECT_EQ(RawBytes(path), "second");
        EXPECT_TRUE(Others(dir, c.name).empty());

        // A killed write leaves the previous content in a safety copy whose name fits.
        KilledWrite(path);
        EXPECT_EQ(RawBytes(path), "second");
        const std::set<std::string> left = Others(dir, c.name);
        ASSERT_EQ(left.size(), 1u);
        const std::string safety = *left.begin();
        EXPECT_EQ(RawBytes(dir.file(safety)), "second");
        if (c.name.size() < 255) {
            EXPECT_EQ(safety, c.name + "a");
        } else {
            EXPECT_LE(safety.size(), 255u);
            EXPECT_TRUE(safety.ends_with(".qx3a")) << safety;
            EXPECT_EQ(safety.substr(0, 180), c.name.substr(0, 180));
        }

        // The next write finds it and removes it.
        ASSERT_EQ(fileio::WriteFileAtomically(path, "third", {.safetyCopy = true}), 0);
        EXPECT_EQ(RawBytes(path), "third");
        EXPECT_TRUE(Others(dir, c.name).empty());

        // Also when the target has gone since.
        KilledWrite(path);
        fs::remove(path);
        ASSERT_EQ(fileio::WriteFileAtomically(path, "fourth", {.safetyCopy = true}), 0);
        EXPECT_EQ(RawBytes(path), "fourth");
        EXPECT_TRUE(Others(dir, c.name).empty());
    }
}

// Two names at the limit that differ only near their end are cut to the same start: their
// safety copies must still be two, and removing one never touches the other.
TEST(AtomicFile, NamesAtTheLimitThatDifferOnlyAtTheEndKeepSeparateSafetyCopies) {
    TempDir dir;
    std::string start;
    for (int i = 0; i < 125; ++i)
        start += kCyrillicLetter;
    const std::string longOne = start + "1.qx3";
    const std::string longTwo = start + "2.qx3";
    ASSERT_EQ(longOne.size(), 255u);
    WriteRaw(dir.file(longOne), "one");
    WriteRaw(dir.file(longTwo), "two");
    KilledWrite(dir.file(longOne));
    KilledWrite(dir.file(longTwo));
    std::set<std::string> copies = Others(dir, longOne);
    copies.erase(longTwo);
    ASSERT_EQ(copies.size(), 2u);
    std::set<std::string> contents;
    for (const auto& name : copies)
        contents.insert(RawBytes(dir.file(name)));
    EXPECT_EQ(contents, (std::set<std::string>{"one", "two"}));

    ASSERT_EQ(fileio::WriteFileAtomically(dir.file(longOne), "one again", {.safetyCopy = true}),
              0);
    std::set<std::string> left = Others(dir, longOne);
    left.erase(longTwo);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(RawBytes(dir.file(*left.begin())), "two");
}

long FailWithoutErrno(int, const void*, std::size_t) {
    errno = 0;
    return -1;
}

TEST(AtomicFile, AFailureIsNeverReportedAsSuccess) {
    TempDir dir;
    const std::string path = dir.file("claim.qx3");
    WriteRaw(path, "old");
    fileio::test_hooks::SetWriteFunction(&FailWithoutErrno);
    const int error = fileio::WriteFileAtomically(path, "new");
    fileio::test_hooks::SetWriteFunction(nullptr);
    EXPECT_NE(error, 0);
    EXPECT_EQ(RawBytes(path), "old");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"claim.qx3"}));
}

TEST(AtomicFile, OnlyAScratchWriteSkipsTheFlushToDisk) {
    struct Case {
        const char* name;
        fileio::WriteOptions options;
        std::vector<std::string> flushed; // the temporary file, then the folder
    };
    TempDir dir;
    const std::string folder = fs::path(dir.path()).filename().string();
    const std::string temporary = "doc.docx.~" + std::to_string(::getpid()) + "-";
    const std::vector<Case> cases = {
        {"by default", {}, {temporary, folder}},
        {"with a safety copy", {.safetyCopy = true}, {temporary, temporary, folder}},
        {"scratch", {.durable = false}, {}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("doc.docx");
        WriteRaw(path, "old");
        RecordedFlushes flushes;
        ASSERT_EQ(fileio::WriteFileAtomically(path, c.name, c.options), 0) << c.name;
        EXPECT_EQ(RawBytes(path), c.name);
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"doc.docx"})) << c.name;
        ASSERT_EQ(flushes.names().size(), c.flushed.size()) << c.name;
        for (size_t i = 0; i < c.flushed.size(); ++i)
            EXPECT_EQ(flushes.names()[i].rfind(c.flushed[i], 0), 0u)
                << c.name << ": " << flushes.names()[i];
    }
}

// A pipe with no writer would block an ordinary open for ever.
TEST(AtomicFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.qx3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("pipe.qx3", dir.file("link-to-pipe.qx3"));
    const auto start = std::chrono::steady_clock::now();
    const struct {
        std::string path;
        int error;
    } cases[] = {{fifo, EINVAL},
                 {dir.file("link-to-pipe.qx3"), EINVAL},
                 {"/dev/null", EINVAL},
                 {dir.path(), EISDIR},
                 {dir.file("missing"), ENOENT}};
    for (const auto& c : cases) {
        std::string bytes = "stale";
        EXPECT_EQ(fileio::ReadRegularFile(c.path, 1000, bytes), c.error) << c.path;
        EXPECT_EQ(bytes, "") << c.path;
    }
    EXPECT_EQ(fileio::WriteFileAtomically(fifo, "x"), EINVAL);
    EXPECT_EQ(fileio::WriteFileAtomically(dir.path(), "x"), EISDIR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(AtomicFile, AppendsWholeLinesAndRefusesLinksAndPipesWithoutBlocking) {
    TempDir dir;
    const std::string path = dir.file("words.txt");
    ASSERT_EQ(fileio::AppendToFile(path, "one\n"), 0);
    WriteRaw(path, "one\ntwo");
    ASSERT_EQ(fileio::AppendToFile(path, "three\n", true), 0);
    ASSERT_EQ(fileio::AppendToFile(path, "four\n", true), 0);
    EXPECT_EQ(RawBytes(path), "one\ntwo\nthree\nfour\n");

    WriteRaw(dir.file("notes.txt"), "notes");
    fs::create_symlink("notes.txt", dir.file("link.txt"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fileio::AppendToFile(dir.file("link.txt"), "x"), ELOOP);
    EXPECT_EQ(fileio::AppendToFile(dir.file("pipe.txt"), "x"), EINVAL);
    EXPECT_EQ(fileio::AppendToFile("/dev/null", "x"), EINVAL);
    EXPECT_EQ(fileio::AppendToFile(dir.path(), "x"), EISDIR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(RawBytes(dir.file("notes.txt")), "notes");
}

// Writes every other line only in part, and then finds the disk full.
long FullPartWayThroughEveryOtherLine(int fd, const void* data, std::size_t size) {
    static int calls = 0;
    switch (calls++ % 3) {
    case 0:
        return ::write(fd, data, size);
    case 1:
        return ::write(fd, data, size / 2);
    default:
        errno = ENOSPC;
        return -1;
    }
}

// Two programs writing the same day's log must not lose or cut each other's lines, and a line
// that fails goes in whole or not at all.
TEST(AtomicFile, LinesAppendedByTwoProcessesAtOnceAreAllKeptWhole) {
    constexpr int kLines = 300;
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "one finds the disk full part-way through every other line"
                          : "both write every line");
        TempDir dir;
        const std::string path = dir.file("log.txt");
        pid_t children[2] = {};
        for (int who = 0; who < 2; ++who) {
            children[who] = ::fork();
            ASSERT_GE(children[who], 0);
            if (children[who] == 0) {
                const bool failing = full && who == 0;
                if (failing)
                    fileio::test_hooks::SetWriteFunction(&FullPartWayThroughEveryOtherLine);
                const std::string line = std::string(40, static_cast<char>('a' + who)) + "\r\n";
                for (int i = 0; i < kLines; ++i)
                    if ((fileio::AppendToFile(path, line) != 0) != (failing && i % 2 == 1))
                        ::_exit(1);
                ::_exit(0);
            }
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::istringstream lines(RawBytes(path));
        int counts[2] = {};
        for (std::string line; std::getline(lines, line);) {
            ASSERT_EQ(line, std::string(40, line[0]) + "\r");
            ++counts[line[0] - 'a'];
        }
        EXPECT_EQ(counts[0], full ? kLines / 2 : kLines);
        EXPECT_EQ(counts[1], kLines);
    }
}

TEST(AtomicFile, ReadsAWholeFileAndRefusesOneTooLarge) {
    TempDir dir;
    const std::string path = dir.file("a");
    WriteRaw(path, std::string("a\0b", 3));
    std::string bytes;
    EXPECT_EQ(fileio::ReadRegularFile(path, 3, bytes), 0);
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    EXPECT_EQ(fileio::ReadRegularFile(path, 2, bytes), EFBIG);
}

} // namespace
