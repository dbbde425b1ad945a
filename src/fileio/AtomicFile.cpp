#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qx3::fileio {
namespace {

long SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

std::atomic<test_hooks::WriteFunction> g_write{&SystemWrite};

int SystemSync(int fd) { return ::fsync(fd); }

std::atomic<test_hooks::SyncFunction> g_sync{&SystemSync};

long SystemRandom(void* buffer, std::size_t size) { return ::getrandom(buffer, size, 0); }

std::atomic<test_hooks::RandomFunction> g_random{&SystemRandom};

// Hexadecimal digits in the random part of a temporary file's name.
constexpr std::size_t kRandomDigits = 16;

// errno after a failed call; EIO should the call have left it unset.
int LastError() { return errno != 0 ? errno : EIO; }

// Reads into the whole buffer, or as much as there is: the buffer is cut to what was read (a
// file that shrank while it was read keeps what is there). Returns 0 or an errno value.
int ReadInto(int fd, std::string& buffer) {
    std::size_t got = 0;
    int error = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = LastError();
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    buffer.resize(got);
    return error;
}

// Writes all the bytes, going on after a short write; `done` tells how many went in. Returns 0
// or an errno value.
int WriteAll(int fd, std::string_view bytes, std::size_t& done) {
    const auto write = g_write.load();
    while (done < bytes.size()) {
        errno = 0;
        const long w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return LastError();
        if (w == 0)
            return EIO;
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        g_sync.load()(fd);
        ::close(fd);
    }
}

int NotRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// What the open file is, checked again after opening: 0 when it is a regular file.
int OpenedRegularError(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0)
        return LastError();
    return S_ISREG(st.st_mode) ? 0 : NotRegularError(st.st_mode);
}

int ReadRegular(const std::string& path, std::size_t maxBytes, std::string& out, bool follow);

// The file system's limit on the length of a name in the folder, in bytes.
std::size_t NameMax(const std::string& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

// The start of the name, at most `room` bytes, not ending inside a UTF-8 character.
std::string_view CutName(std::string_view name, std::size_t room) {
    if (name.size() <= room)
        return name;
    std::size_t end = room;
    // A UTF-8 character has at most three continuation bytes; a name that is not UTF-8 is cut
    // where it must be.
    for (int back = 0;
         back < 3 && end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80; ++back)
        --end;
    return name.substr(0, end);
}

// The names the writer makes beside one target: its temporary files "<stem>.~<pid>-<random>.tmp"
// and its safety copy. Each fits the file system's limit whatever the target's name.
class SideNames {
public:
    explicit SideNames(const std::string& target)
        : m_folder(FolderOf(target)), m_name(NameOf(target)), m_nameMax(NameMax(m_folder)) {}

    const std::string& Folder() const { return m_folder; }

    // The whole name, cut short where ".~<pid>-<random>.tmp" would take it past the limit (a
    // process id has at most 9 digits, the random part 16).
    std::string_view TemporaryStem() const {
        constexpr std::size_t kRoomForSuffix = 32;
        return CutName(m_name, m_nameMax > kRoomForSuffix ? m_nameMax - kRoomForSuffix : 1);
    }

    std::string TemporaryPath(std::string_view random) const {
        return m_folder + "/" + std::string(TemporaryStem()) + ".~" + std::to_string(::getpid()) +
               "-" + std::string(random) + ".tmp";
    }

    // "<name>a" wherever it fits. For a name at the limit, the name cut short and marked with a
    // hash of the whole name, keeping its extension and the trailing "a": the same target always
    // gets the same copy, so the next write finds it, and no two targets in a folder share one.
    std::string SafetyCopyPath() const {
        if (m_name.size() < m_nameMax)
            return m_folder + "/" + m_name + "a";
        constexpr std::size_t kLongestKeptExtension = 16;
        const auto dot = m_name.rfind('.');
        const std::string_view extension =
            dot != std::string::npos && dot > 0 && m_name.size() - dot <= kLongestKeptExtension
                ? std::string_view(m_name).substr(dot)
                : std::string_view();
        const std::string mark = "~" + Hash(m_name) + std::string(extension) + "a";
        const std::size_t room = m_nameMax > mark.size() ? m_nameMax - mark.size() : 1;
        return m_folder + "/" + std::string(CutName(m_name, room)) + mark;
    }

private:
    // 64-bit FNV-1a in hexadecimal: the same on every run and every machine.
    static std::string Hash(std::string_view text) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex(16, '0');
        for (int i = 15; i >= 0; --i, hash >>= 4)
            hex[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
        return hex;
    }

    std::string m_folder;
    std::string m_name;
    std::size_t m_nameMax;
};

// The process id in a name "<stem>.~<pid>-<random>.tmp" of this stem, or 0 when it is not one.
pid_t LeftoverPid(std::string_view entry, std::string_view stem) {
    if (entry.size() <= stem.size() + 2 || entry.substr(0, stem.size()) != stem ||
        entry.rfind(".~") != stem.size())
        return 0;
    return TemporaryFilePid(entry);
}

// Removes temporary files a killed save of this target left behind: only files of the writer's
// own pattern, and only when the process that made them is gone.
void RemoveLeftovers(const SideNames& names) {
    const std::string& folder = names.Folder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = LeftoverPid(entry->d_name, names.TemporaryStem());
        if (pid == 0 || pid == self)
            continue;
        if (!ProcessGone(pid))
            continue;
        const std::string leftover = folder + "/" + entry->d_name;
        struct stat st{};
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

// The unpredictable part of a temporary name: 16 hexadecimal digits from the kernel's random
// source. Returns 0 or an errno value.
int RandomPart(std::string& out) {
    unsigned char bytes[kRandomDigits / 2];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        errno = 0;
        const long n = g_random.load()(bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return LastError();
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    out.clear();
    for (const unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return 0;
}

// The process's umask, read without changing it: setting it to read it back would, for that
// moment, let a file another thread creates be made with no mask at all. Where it cannot be
// read, everything is masked and a new file stays private.
mode_t CurrentUmask() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 077;
    std::string status(8192, '\0');
    (void)ReadInto(fd, status);
    ::close(fd);
    const auto at = status.find("\nUmask:");
    if (at == std::string::npos)
        return 077;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(status.c_str() + at + 7, &end, 8);
    return end != status.c_str() + at + 7 && mask <= 0777 ? static_cast<mode_t>(mask) : 077;
}

// The mode a file made with 0666 takes in the folder. A default ACL there gives it in place of
// the umask (a shared folder's group keeps its write); a new file is made private first and then
// given this mode, which restores what the ACL grants.
mode_t OrdinaryMode(const std::string& folder) {
    const char* const name = "system.posix_acl_default";
    std::string acl(static_cast<std::size_t>(
                        std::max<ssize_t>(::getxattr(folder.c_str(), name, nullptr, 0), 0)),
                    '\0');
    const ssize_t n = acl.empty() ? -1 : ::getxattr(folder.c_str(), name, acl.data(), acl.size());
    constexpr std::size_t kHeader = 4, kEntry = 8; // little-endian: version; tag, perm, id
    const auto le16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(acl[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(acl[at + 1])) << 8;
    };
    if (n < static_cast<ssize_t>(kHeader + kEntry) || (n - kHeader) % kEntry != 0 ||
        le16(0) != 2)
        return 0666 & ~CurrentUmask();
    unsigned owner = 0, group = 0, mask = 0, other = 0;
    bool masked = false;
    for (std::size_t at = kHeader; at < static_cast<std::size_t>(n); at += kEntry) {
        const unsigned perm = le16(at + 2) & 7;
        const unsigned tag = le16(at);
        if (tag == 0x01) // the owner
            owner = perm;
        else if (tag == 0x04) // the file's group
            group = perm;
        else if (tag == 0x10) { // the mask over every group and named user
            mask = perm;
            masked = true;
        } else if (tag == 0x20) // others
            other = perm;
    }
    return 0666 & (owner << 6 | (masked ? mask : group) << 3 | other);
}

// Whom a new file belongs to and who may read it.
struct Access {
    mode_t mode = 0;
    bool keepOwnership = false; // give it the owner and group below, as far as the user may
    uid_t owner = 0;
    gid_t group = 0;
};

// A replaced file's access; a new file's is the ordinary mode of its folder.
Access AccessOf(const struct stat* replaced, const std::string& folder) {
    if (replaced == nullptr)
        return {.mode = OrdinaryMode(folder)};
    return {.mode = static_cast<mode_t>(replaced->st_mode & 07777),
            .keepOwnership = true,
            .owner = replaced->st_uid,
            .group = replaced->st_gid};
}

// Creates a temporary file beside the target that nobody else may open, under a name nobody can
// foresee: a name already taken (by chance or planted) is passed over for another, a few times.
int CreateTemporary(const SideNames& names, std::string& tmp, int& fd) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string random;
        if (const int e = RandomPart(random))
            return e;
        tmp = names.TemporaryPath(random);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    0600);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return LastError();
    }
    return EEXIST;
}

// Gives the new file, private until now, the owner and group of the file it stands for. An
// ordinary user may give a file to any group of theirs but to no other owner, so the owner is
// kept only by root and the group wherever the user belongs to it; what cannot be kept is not
// an error.
void GiveOwnership(int fd, const Access& access) {
    if (access.keepOwnership && ::fchown(fd, access.owner, access.group) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), access.group);
}

// Writes the bytes to a new temporary file beside the target, flushed when durable, and renames
// it to `to`, with the given access.
int WriteAndRename(const SideNames& names, const std::string& to, std::string_view bytes,
                   const Access& access, bool durable) {
    std::string tmp;
    int fd = -1;
    if (const int e = CreateTemporary(names, tmp, fd))
        return e;
    GiveOwnership(fd, access);
    std::size_t done = 0;
    int error = WriteAll(fd, bytes, done);
    // The mode comes last: a change of owner or group, and a write by anyone but root, clear
    // the set-id bits.
    if (!error && ::fchmod(fd, access.mode) != 0)
        error = LastError();
    if (!error && durable && g_sync.load()(fd) != 0)
        error = LastError();
    if (::close(fd) != 0 && !error)
        error = LastError();
    if (!error && ::rename(tmp.c_str(), to.c_str()) != 0)
        error = LastError();
    if (error)
        ::unlink(tmp.c_str());
    return error;
}

} // namespace

namespace test_hooks {
void SetWriteFunction(WriteFunction fn) { g_write = fn ? fn : &SystemWrite; }
void SetSyncFunction(SyncFunction fn) { g_sync = fn ? fn : &SystemSync; }
void SetRandomFunction(RandomFunction fn) { g_random = fn ? fn : &SystemRandom; }
} // namespace test_hooks

int ResolveLinks(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) { // nothing there yet: the write creates it
                target = current;
                return 0;
            }
            return LastError();
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return 0;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return LastError();
        if (static_cast<size_t>(n) >= link.size())
            return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        current = (link.front() == '/' || current.find('/') == std::string::npos)
                      ? link
                      : FolderOf(current) + "/" + link;
    }
    return ELOOP;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options) {
    std::string target = path;
    if (options.links == Links::Follow)
        if (const int e = ResolveLinks(path, target))
            return e;
    // Looked at, never followed: a link left here is the file the rename replaces.
    struct stat st{};
    const bool present = ::lstat(target.c_str(), &st) == 0;
    if (!present && errno != ENOENT)
        return LastError();
    const bool exists = present && !S_ISLNK(st.st_mode);
    if (exists && !S_ISREG(st.st_mode))
        return NotRegularError(st.st_mode);
    // A rename needs only the folder's permission: without this a file the user may not write
    // to (a colleague's read-only claim in a shared folder) would be silently replaced.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return LastError();
    const SideNames names(target);
    if (options.removeLeftovers)
        RemoveLeftovers(names);
    const Access access = AccessOf(exists ? &st : nullptr, names.Folder());
    const std::string safety = names.SafetyCopyPath();
    if (exists && options.safetyCopy) {
        std::string previous;
        if (const int e = ReadRegular(target, static_cast<size_t>(-1), previous, false))
            return e;
        if (const int e = WriteAndRename(names, safety, previous, access, options.durable))
            return e;
    }
    if (const int e = WriteAndRename(names, target, bytes, access, options.durable))
        return e;
    if (options.durable)
        SyncFolder(target);
    // The new content is safely in place: the safety copy goes, and so does one an earlier
    // failed write left, even when the target had gone since. One that cannot be removed is
    // harmless.
    if (options.safetyCopy)
        ::unlink(safety.c_str());
    return 0;
}

pid_t TemporaryFilePid(std::string_view entry) {
    const std::string_view suffix = ".tmp";
    const auto at = entry.rfind(".~");
    if (at == std::string_view::npos || entry.size() < at + 2 + suffix.size() ||
        entry.substr(entry.size() - suffix.size()) != suffix)
        return 0;
    const std::string_view middle = entry.substr(at + 2, entry.size() - at - 2 - suffix.size());
    const auto dash = middle.find('-');
    // The random part is hexadecimal; a writer before it counted in decimal, and its leftovers
    // are recognised too.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == middle.size() ||
        middle.size() - dash - 1 > kRandomDigits)
        return 0;
    for (size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i != dash && !(c >= '0' && c <= '9') && !(i > dash && c >= 'a' && c <= 'f'))
            return 0;
    }
    long pid = 0;
    for (size_t i = 0; i < dash; ++i)
        pid = pid * 10 + (middle[i] - '0');
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool ProcessGone(pid_t pid) {
    // A process of another user answers EPERM: alive, or not ours to judge.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

namespace {

// Takes the appender's lock on the file, waiting a moment for another appender to finish. A
// file system without locks, or a lock held far longer than an append takes, does not stop the
// append: the lock only keeps appenders of ours from writing between each other's steps.
void LockForAppend(int fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        ::usleep(10000);
    }
}

} // namespace

int AppendToFile(const std::string& path, std::string_view bytes, bool ownLine) {
    // Look before opening: opening a device can do something by itself.
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISLNK(st.st_mode) ? ELOOP : NotRegularError(st.st_mode);
    const int fd =
        ::open(path.c_str(),
               O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return LastError();
    int error = OpenedRegularError(fd, st);
    if (!error) {
        LockForAppend(fd);
        // The end as it is now that no other appender of ours is writing.
        error = OpenedRegularError(fd, st);
    }
    std::string line;
    if (!error && ownLine && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line = "\n";
    }
    line.append(bytes);
    // One write where the file system takes it whole, so that a line from another process lands
    // before or after this one; the rest of a short write follows at once.
    std::size_t done = 0;
    if (!error)
        error = WriteAll(fd, line, done);
    // Whole or not at all: the part of a line that did go in is taken out again, but only while
    // the file ends with it, never cutting a line someone else appended after it.
    struct stat now{};
    if (error && done > 0 && ::fstat(fd, &now) == 0 &&
        now.st_size == st.st_size + static_cast<off_t>(done))
        (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && !error)
        error = LastError();
    return error;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    return ReadRegular(path, maxBytes, out, true);
}

namespace {

// `follow` false refuses a link at the path rather than reading its target.
int ReadRegular(const std::string& path, std::size_t maxBytes, std::string& out, bool follow) {
    out.clear();
    // Look before opening: opening a device can do something by itself.
    struct stat st{};
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return LastError();
    if (!S_ISREG(st.st_mode))
        return NotRegularError(st.st_mode);
    // Non-blocking, should the path have become a pipe since.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return LastError();
    int error = OpenedRegularError(fd, st);
    if (!error && static_cast<unsigned long long>(st.st_size) > maxBytes)
        error = EFBIG;
    if (!error) {
        out.resize(static_cast<size_t>(st.st_size));
        error = ReadInto(fd, out);
    }
    ::close(fd);
    if (error)
        out.clear();
    return error;
}

} // namespace

} // namespace qx3::fileio
