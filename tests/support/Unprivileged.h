#pragma once
// Runs a piece of a test as a user without special rights, so that file permissions apply even
// when the tests run as root.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

namespace qx3::test {

// The user the body runs as when the tests run as root ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Hands a fixture file or folder to that user, so the body can reach it; a no-op when the
// tests do not run as root.
inline bool GiveToUnprivileged(const std::string& path) {
    return ::geteuid() != 0 || ::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId) == 0;
}

// A child of StartAs ends with this when it cannot read what the test gives it.
inline constexpr int kCannotReadItsNeeds = 254;

// Copies of what a test gives the users it acts as, in a temporary folder of their own that
// every user can read: the sources and the build may lie where other users cannot enter (a
// clone in a 0700 temporary folder or in root's home).
class ReadableCopies {
public:
    ReadableCopies() { ::chmod(m_dir.path().c_str(), 0755); }
    // Copies the file or folder `from` as `name` in the folder, readable by all, and returns the
    // copy's path.
    std::string Copy(const std::string& from, const std::string& name) const {
        namespace fs = std::filesystem;
        const fs::path to = m_dir.file(name);
        std::error_code ec;
        fs::copy(from, to, fs::copy_options::recursive, ec);
        const auto readable = [](const fs::path& p) {
            ::chmod(p.c_str(), fs::is_directory(p) ? 0755 : 0644);
        };
        readable(to);
        for (fs::recursive_directory_iterator it(to, ec), end; !ec && it != end; it.increment(ec))
            readable(it->path());
        return to.string();
    }
    const std::string& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
};

// The first of `paths` (files, or folders with their files) that this process cannot read, and
// why; "" when it can read them all.
inline std::string Unreadable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return path + ": " + std::strerror(errno);
        struct stat st{};
        DIR* folder =
            ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? ::fdopendir(::dup(fd)) : nullptr;
        ::close(fd);
        std::string why;
        for (const dirent* entry;
             folder != nullptr && why.empty() && (entry = ::readdir(folder)) != nullptr;) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const int file =
                ::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (file < 0)
                why = path + "/" + entry->d_name + ": " + std::strerror(errno);
            else
                ::close(file);
        }
        if (folder != nullptr)
            ::closedir(folder);
        if (!why.empty())
            return why;
    }
    return {};
}

// The suite's user and group files, which every process acting as a test user reads through
// nss_wrapper (none when it is not in use).
inline std::vector<std::string> KnownUsersFiles() {
    std::vector<std::string> files;
    for (const char* name : {"NSS_WRAPPER_PASSWD", "NSS_WRAPPER_GROUP"})
        if (const char* file = std::getenv(name); file != nullptr && *file != '\0')
            files.emplace_back(file);
    return files;
}

// Starts `body` in a child process as the user `uid` of primary group `gid` and supplementary
// `groups` (when the tests run as root; else as the tester) and returns its process id, or -1.
// The child first checks that it can read the suite's user and group files and the `needs` the
// test gives it; when it cannot, it says which on the error output and ends with
// kCannotReadItsNeeds, so that a test never passes or skips for where the clone lies. The child
// ends without running destructors, so it leaves the parent's fixtures alone; it ends with 255
// when it could not take that identity.
inline pid_t StartAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                     const std::function<int()>& body, std::vector<std::string> needs = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
             ::setuid(uid) != 0 || (uid != 0 && ::geteuid() == 0)))
            ::_exit(255);
        for (std::string& file : KnownUsersFiles())
            needs.push_back(std::move(file));
        if (const std::string why = Unreadable(needs); !why.empty()) {
            const std::string told = "The user " + std::to_string(::geteuid()) +
                                     " cannot read what the test gives it: " + why + "\n";
            (void)!::write(STDERR_FILENO, told.data(), told.size());
            ::_exit(kCannotReadItsNeeds);
        }
        ::_exit(body() & 0x7f);
    }
    return child;
}

// The number a child of StartAs returned (kCannotReadItsNeeds included), or -1 when it could
// not take its identity or did not end by returning.
inline int WaitFor(pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Runs `body` as StartAs does and returns the number it returned, or -1 as WaitFor.
inline int RunAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                 const std::function<int()>& body, std::vector<std::string> needs = {}) {
    return WaitFor(StartAs(uid, gid, groups, body, std::move(needs)));
}

// The groups that the group database gives the user, the primary one first (none for a user it
// does not know): what a process of that user's login has.
inline std::vector<gid_t> GroupsOf(uid_t uid) {
    std::string buffer(16384, '\0');
    struct passwd entry{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
        return {found->pw_gid};
    groups.resize(static_cast<std::size_t>(count));
    std::erase(groups, found->pw_gid);
    groups.insert(groups.begin(), found->pw_gid);
    return groups;
}

// Starts `body` as StartAs does, as the user with the groups the group database gives them.
inline pid_t StartAsUser(uid_t uid, const std::function<int()>& body) {
    const std::vector<gid_t> groups = GroupsOf(uid);
    return StartAs(uid, groups.empty() ? uid : groups.front(), groups, body);
}

inline int RunAsUser(uid_t uid, const std::function<int()>& body) {
    return WaitFor(StartAsUser(uid, body));
}

// A child of StartTelling, and the reading end of the pipe through which it tells.
struct Telling {
    pid_t pid = -1;
    int out = -1;
};

// Starts `body` as StartAsUser does; what it returns comes back whole through a pipe, for
// HearOut (the child ends with 1 where it cannot send it all).
inline Telling StartTelling(uid_t uid, const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = StartAsUser(uid, [&] {
        ::close(fds[0]);
        const std::string text = body();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                return 1;
            done += static_cast<std::size_t>(n);
        }
        return 0;
    });
    ::close(fds[1]);
    return {child, fds[0]};
}

// What the child told, once it has ended; `ended`, where given, becomes what WaitFor gave.
inline std::string HearOut(const Telling& child, int* ended = nullptr) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    if (child.out >= 0)
        ::close(child.out);
    const int e = WaitFor(child.pid);
    if (ended != nullptr)
        *ended = e;
    return text;
}

// Runs `body` in a child process (as kUnprivilegedId when the tests run as root), as RunAs.
inline int RunUnprivileged(const std::function<int()>& body) {
    return RunAs(kUnprivilegedId, kUnprivilegedId, {}, body);
}

} // namespace qx3::test
