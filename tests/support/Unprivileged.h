#pragma once
// Runs a piece of a test as a user without special rights, so that file permissions apply even
// when the tests run as root.
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qx3::test {

// The user the body runs as when the tests run as root ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Hands a fixture file or folder to that user, so the body can reach it; a no-op when the
// tests do not run as root.
inline bool GiveToUnprivileged(const std::string& path) {
    return ::geteuid() != 0 || ::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId) == 0;
}

// Starts `body` in a child process as the user `uid` of primary group `gid` and supplementary
// `groups` (when the tests run as root; else as the tester) and returns its process id, or -1.
// The child ends without running destructors, so it leaves the parent's fixtures alone; it
// ends with 255 when it could not take that identity.
inline pid_t StartAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                     const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
             ::setuid(uid) != 0 || (uid != 0 && ::geteuid() == 0)))
            ::_exit(255);
        ::_exit(body() & 0x7f);
    }
    return child;
}

// The number a child of StartAs returned, or -1 when it could not take its identity or did not
// end by returning.
inline int WaitFor(pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Runs `body` as StartAs does and returns the number it returned, or -1 as WaitFor.
inline int RunAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                 const std::function<int()>& body) {
    return WaitFor(StartAs(uid, gid, groups, body));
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

// Runs `body` in a child process (as kUnprivilegedId when the tests run as root), as RunAs.
inline int RunUnprivileged(const std::function<int()>& body) {
    return RunAs(kUnprivilegedId, kUnprivilegedId, {}, body);
}

} // namespace qx3::test
