#include "FileSteps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <cstdio>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include "AtomicFile.h"

namespace qx3::fileio {
namespace {

long SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SystemSync(int fd) { return ::fsync(fd); }
long SystemRandom(void* buffer, std::size_t size) { return ::getrandom(buffer, size, 0); }

std::atomic<test_hooks::WriteFunction> g_write{&SystemWrite};
std::atomic<test_hooks::SyncFunction> g_sync{&SystemSync};
std::atomic<test_hooks::RandomFunction> g_random{&SystemRandom};

} // namespace

namespace test_hooks {
void SetWriteFunction(WriteFunction fn) { g_write = fn ? fn : &SystemWrite; }
void SetSyncFunction(SyncFunction fn) { g_sync = fn ? fn : &SystemSync; }
void SetRandomFunction(RandomFunction fn) { g_random = fn ? fn : &SystemRandom; }
} // namespace test_hooks

namespace steps {

int LastError() { return errno != 0 ? errno : EIO; }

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

int Sync(int fd) { return g_sync.load()(fd); }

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
        Sync(fd);
        ::close(fd);
    }
}

int NotRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

int OpenedRegularError(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0)
        return LastError();
    return S_ISREG(st.st_mode) ? 0 : NotRegularError(st.st_mode);
}

int OpenRegular(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = NotRegularError(st.st_mode);
        return -1;
    }
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StillNamed(const std::string& path, int fd) {
    struct stat mine{}, named{};
    // A file being removed still answers to its path for a moment, with no names left.
    return fd >= 0 && ::fstat(fd, &mine) == 0 && mine.st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && SameFile(mine, named);
}

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

int OpenToLock(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDWR | kOpenFlags);
    return fd >= 0 ? fd : ::openat(folder, name, O_RDONLY | kOpenFlags);
}

int LockUntil(int fd, std::chrono::steady_clock::time_point until) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return LastError();
        if (std::chrono::steady_clock::now() >= until)
            return EWOULDBLOCK;
        ::usleep(1000);
    }
    return 0;
}

int WriteOver(int fd, std::string_view content, bool durable) {
    std::size_t done = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return LastError();
    if (const int e = WriteAll(fd, content, done))
        return e;
    if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
        return LastError();
    return durable && Sync(fd) != 0 ? LastError() : 0;
}

namespace {

// A lock of that type on the whole file, as F_OFD_SETLK and F_OFD_GETLK take it.
struct flock Whole(short type) {
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// An open file description's lock on the whole file, waited for until `wait` has passed.
bool HoldWhole(int fd, short type, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    struct flock lock = Whole(type);
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if ((errno != EAGAIN && errno != EACCES && errno != EINTR) ||
            std::chrono::steady_clock::now() >= until)
            return false;
        ::usleep(500);
    }
    return true;
}

// The first line of a file of /proc, or "".
std::string FirstLine(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text(4096, '\0');
    (void)ReadInto(fd, text);
    ::close(fd);
    return text.substr(0, text.find('\n'));
}

// Says what holds the file: the lock `held` that F_OFD_GETLK gave (where `known`).
void Describe(bool known, const struct flock& held, std::chrono::steady_clock::time_point since,
              Holder* holder) {
    if (holder == nullptr)
        return;
    *holder = {};
    holder->waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    // A rewrite of ours holds an open file description's write lock, which has no process.
    holder->save = known && held.l_type == F_WRLCK && held.l_pid == -1;
    if (!known || held.l_pid <= 0)
        return;
    holder->process = held.l_pid;
    const std::string proc = "/proc/" + std::to_string(held.l_pid);
    holder->program = FirstLine(proc + "/comm");
    struct stat st{};
    if (::stat(proc.c_str(), &st) == 0) {
        holder->userKnown = true;
        holder->user = st.st_uid;
    }
}

bool NoSuchLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

} // namespace

std::chrono::milliseconds SaveWait(std::size_t bytes) {
    // Three seconds, and two more a megabyte: a rewrite at half a megabyte a second.
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    constexpr auto kLongest = std::chrono::seconds(30);
    const auto wait = std::chrono::milliseconds(3000) +
                      std::chrono::milliseconds(bytes / (kMegabyte / 2048));
    return std::min<std::chrono::milliseconds>(wait, kLongest);
}

Hold HoldForRewrite(int fd, bool turnHeld, std::chrono::steady_clock::time_point until,
                    Holder* holder) {
    const auto start = std::chrono::steady_clock::now();
    const auto moment = start + kMoment;
    useconds_t pause = 500;
    for (;;) {
        struct flock lock = Whole(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return Hold::kWhole;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES) {
            if (NoSuchLocks(errno))
                return Hold::kNoLocks;
            Describe(false, lock, start, holder);
            return Hold::kNone;
        }
        struct flock held = Whole(F_WRLCK);
        const bool known = ::fcntl(fd, F_OFD_GETLK, &held) == 0;
        if (known && held.l_type == F_UNLCK)
            continue; // let go meanwhile
        const bool rewrite = known && held.l_type == F_WRLCK && held.l_pid == -1;
        const auto now = std::chrono::steady_clock::now();
        if (!rewrite && turnHeld && now >= std::min(moment, until)) {
            // No other save comes while the turn is held: a read lock keeps out any that did.
            struct flock shared = Whole(F_RDLCK);
            if (::fcntl(fd, F_OFD_SETLK, &shared) == 0)
                return Hold::kShared;
            Describe(known, held, start, holder);
            return Hold::kNone;
        }
        if (now >= until) {
            Describe(known, held, start, holder);
            return Hold::kNone;
        }
        ::usleep(pause);
        pause = std::min<useconds_t>(pause * 2, 10000);
    }
}

void TryWholeHold(int fd) {
    struct flock lock = Whole(F_WRLCK);
    (void)::fcntl(fd, F_OFD_SETLK, &lock);
}

bool HoldForReading(int fd) { return HoldWhole(fd, F_RDLCK, kMoment); }

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return LastError();
    struct stat st{};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
}

int ReadOpened(int fd, std::size_t maxBytes, std::string& out, struct stat& st) {
    out.clear();
    int error = OpenedRegularError(fd, st);
    if (!error && static_cast<unsigned long long>(st.st_size) > maxBytes)
        error = EFBIG;
    if (!error) {
        try {
            out.resize(static_cast<size_t>(st.st_size));
            error = ReadInto(fd, out);
        } catch (const std::bad_alloc&) {
            error = ENOMEM;
        }
    }
    if (error)
        out = std::string(); // its memory too
    return error;
}

} // namespace steps
} // namespace qx3::fileio
