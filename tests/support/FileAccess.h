#pragma once
// Who may use a file, as the file system keeps it, and a process that holds a file's lock, as
// another program would.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <acl/libacl.h>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Unprivileged.h"

namespace qx3::test {

struct FileAccess {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string acl; // the access list in short text, "none" where the file system keeps none
    bool operator==(const FileAccess&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const FileAccess& a) {
    return os << a.owner << ":" << a.group << " " << std::oct << a.mode << std::dec << " " << a.acl;
}

// The file's (or, for a missing one, all zero and "missing").
inline FileAccess AccessOf(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return {0, 0, 0, "missing"};
    std::string text = "none";
    if (acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) {
        char* t = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
        text = t != nullptr ? t : "?";
        ::acl_free(t);
        ::acl_free(acl);
    }
    return {st.st_uid, st.st_gid, st.st_mode & 07777, text};
}

// The path of an open file, as the process's descriptors tell it. A file made without a name
// and named since (the writer's temporary files) is told by its first, unnamed dentry
// ("<folder>/#<inode> (deleted)"): its name is looked up in its folder by its inode.
inline std::string PathOf(int fd) {
    std::string path(4096, '\0');
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const auto slash = path.rfind('/');
    struct stat st{};
    if (slash == std::string::npos || path.compare(slash + 1, 1, "#") != 0 ||
        !path.ends_with(" (deleted)") || ::fstat(fd, &st) != 0)
        return path;
    const std::string folder = path.substr(0, slash);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        struct stat named{};
        if (::lstat(entry.path().c_str(), &named) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev)
            return entry.path().string();
    }
    return path;
}

// Sets an access list ("u::rw-,u:64012:rw-,g::r--,m::rw-,o::---"), or a folder's default one.
// False where the file system keeps none.
inline bool SetAccessList(const std::string& path, const char* text,
                          acl_type_t type = ACL_TYPE_ACCESS) {
    acl_t acl = ::acl_from_text(text);
    const bool set = acl != nullptr && ::acl_set_file(path.c_str(), type, acl) == 0;
    ::acl_free(acl);
    return set;
}

// Another process that holds something (a lock, a file it made) until the object goes. `start`
// runs the body in a new process, as whichever user, and gives its id; the body does `hold` and,
// where that succeeded, waits there to be ended.
class HoldingProcess {
public:
    HoldingProcess(const std::function<pid_t(const std::function<int()>&)>& start,
                   const std::function<bool()>& hold) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_holder = start([&] {
            if (hold() && ::write(ready[1], "h", 1) == 1)
                ::pause();
            return 1;
        });
        char c = 0;
        ::close(ready[1]);
        m_held = m_holder > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~HoldingProcess() {
        if (m_holder > 0) {
            ::kill(m_holder, SIGKILL);
            ::waitpid(m_holder, nullptr, 0);
        }
    }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;
    bool held() const { return m_held; }

private:
    pid_t m_holder = -1;
    bool m_held = false;
};

// Another process that holds the file's lock, as a save under way holds its temporary file's,
// until the object goes: flock through a descriptor open for reading, or a read or write lock
// of the other kinds, by the user `uid` (when the tests run as root).
class HeldLock : public HoldingProcess {
public:
    enum Kind { kFlock, kPosixReadLock, kOfdReadLock, kPosixWriteLock, kOfdWriteLock };
    explicit HeldLock(const std::string& path, Kind kind = kFlock, uid_t uid = ::geteuid())
        : HoldingProcess(
              [uid](const std::function<int()>& body) {
                  const pid_t child = ::fork();
                  if (child == 0) {
                      if (uid != ::geteuid() && (::setgroups(0, nullptr) != 0 ||
                                                 ::setgid(uid) != 0 || ::setuid(uid) != 0))
                          ::_exit(1);
                      ::_exit(body());
                  }
                  return child;
              },
              [path, kind] {
                  const bool writes = kind == kPosixWriteLock || kind == kOfdWriteLock;
                  const int fd = ::open(path.c_str(), (writes ? O_RDWR : O_RDONLY) | O_CLOEXEC);
                  struct flock lock{};
                  lock.l_type = writes ? F_WRLCK : F_RDLCK;
                  lock.l_whence = SEEK_SET;
                  const bool posix = kind == kPosixReadLock || kind == kPosixWriteLock;
                  return fd >= 0 && (kind == kFlock ? ::flock(fd, LOCK_EX) == 0
                                     : posix        ? ::fcntl(fd, F_SETLK, &lock) == 0
                                                    : ::fcntl(fd, F_OFD_SETLK, &lock) == 0);
              }) {}
};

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

} // namespace qx3::test
