/*
 * The low-level steps behind the whole-file writes and reads: loops that read and write all of a
 * buffer, random name parts, path splitting, checks that a descriptor is still the regular file a
 * path names, and the locks by which saves and readers take turns. Writes, syncs, random bytes and
 * both kinds of lock go through atomic function pointers that the test hooks may swap, and every
 * lock try goes through LockCall or FlockCall. A save locks the content range below kTokenBase and
 * shows itself with a one-byte lock at a token offset that carries its effective user, so a
 * blocked party can tell a save from another program and whose it is. Every wait runs through a
 * Wait, which restarts its clock when the holder changes and shows long waits to the watcher.
 */
#include "FileSteps.h"

#include <algorithm>
#include <climits>
#include <atomic>
#include <cerrno>

#include <cstdio>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "FileTypes.h"

namespace qx3::fileio {
namespace {

// The defaults the hooks fall back to; each returns the system call's own result, errno as the
// call left it.
long SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SystemSync(int fd) { return ::fsync(fd); }
long SystemRandom(void* buffer, std::size_t size) { return ::getrandom(buffer, size, 0); }
int SystemLock(int fd, int command, struct flock* lock) { return ::fcntl(fd, command, lock); }
int SystemFlock(int fd, int operation) { return ::flock(fd, operation); }

// Atomic so that a test may swap a function while other threads call it; each use loads the
// pointer once.
std::atomic<test_hooks::WriteFunction> g_write{&SystemWrite};
std::atomic<test_hooks::SyncFunction> g_sync{&SystemSync};
std::atomic<test_hooks::RandomFunction> g_random{&SystemRandom};
std::atomic<test_hooks::LockFunction> g_lock{&SystemLock};
std::atomic<test_hooks::FlockFunction> g_flock{&SystemFlock};
// Null means no wait is shown to anyone.
std::atomic<WaitWatcher> g_watcher{nullptr};

} // namespace

namespace test_hooks {
// A null function puts the system call back, so a test undoes its hook by passing nullptr.
void SetWriteFunction(WriteFunction fn) { g_write = fn ? fn : &SystemWrite; }
void SetSyncFunction(SyncFunction fn) { g_sync = fn ? fn : &SystemSync; }
void SetRandomFunction(RandomFunction fn) { g_random = fn ? fn : &SystemRandom; }
void SetLockFunction(LockFunction fn) { g_lock = fn ? fn : &SystemLock; }
void SetFlockFunction(FlockFunction fn) { g_flock = fn ? fn : &SystemFlock; }
} // namespace test_hooks

void SetWaitWatcher(WaitWatcher watcher) { g_watcher = watcher; }

namespace steps {

// Never 0: a call that failed without setting errno counts as EIO, so a failure always carries an
// error.
int LastError() { return errno != 0 ? errno : EIO; }

// Fills the buffer up to its current size, retrying interrupted reads; end of file or an error
// stops early and the buffer shrinks to what came in, so a file that shrank since its size was
// taken gives fewer bytes, not zeros. The error is returned even though the bytes before it stay.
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

// Writes from `done` on and moves `done` past each piece that went in, so on failure the caller
// knows how much reached the file. errno is cleared first so that a hook failing without setting
// it gives EIO; a write of 0 bytes would loop forever, so it fails as EIO too.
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

// Two hexadecimal digits per random byte, high half first; a short answer from the source is
// continued where it stopped, and an answer of 0 fails rather than loop. On failure `out` is left
// as it was.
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

// "a/b" gives "a", "/b" gives "/", "b" gives ".", and "a/b/" gives "a/b".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "a/b" gives "b", a path without a slash is its own name, and "a/" gives "".
std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Flushes the folder entry after a create or rename; a folder that cannot be opened, or a failed
// sync, is passed over without a word.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Sync(fd);
        ::close(fd);
    }
}

int NotRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// Leaves the descriptor's stat in `st` for the caller.
int OpenedRegularError(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0)
        return LastError();
    return S_ISREG(st.st_mode) ? 0 : NotRegularError(st.st_mode);
}

// The type is checked through stat before the open, so the open itself never waits on a pipe or
// device; O_NONBLOCK covers one put at the path in between, and ReadOpened checks the opened
// descriptor again. stat follows links. Returns -1 with errno set.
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

// One file is one device and inode, whatever its names.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True only while the descriptor's file still has a name and the path itself (lstat, not a link's
// target) is that file; a negative descriptor is false.
bool StillNamed(const std::string& path, int fd) {
    struct stat mine{}, named{};
    // A file being removed still answers to its path for a moment, with no names left.
    return fd >= 0 && ::fstat(fd, &mine) == 0 && mine.st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && SameFile(mine, named);
}

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Read-write where the user may, else read-only: flock takes either, while an fcntl write lock
// needs a descriptor open for writing.
int OpenToLock(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDWR | kOpenFlags);
    return fd >= 0 ? fd : ::openat(folder, name, O_RDONLY | kOpenFlags);
}

// Polls for an exclusive flock every millisecond until the deadline; a deadline already past still
// gets one try, and any error other than contention or interruption returns at once.
int LockUntil(int fd, std::chrono::steady_clock::time_point until) {
    while (FlockCall(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return LastError();
        if (std::chrono::steady_clock::now() >= until)
            return EWOULDBLOCK;
        ::usleep(1000);
    }
    return 0;
}

// Rewrites from offset 0 and only then truncates to the new length, so a shorter content leaves
// none of the old tail; between the two steps the file holds the new head on the old tail.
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

int LockCall(int fd, int command, struct flock& lock) { return g_lock.load()(fd, command, &lock); }
int FlockCall(int fd, int operation) { return g_flock.load()(fd, operation); }

// The errors taken to mean that the file system does not offer this kind of lock, as opposed to
// contention or a real failure.
bool NoSuchLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

namespace {

using Clock = std::chrono::steady_clock;

// Offsets from the file's start; a length of 0 reaches to the end of the file and beyond.
struct flock Range(short type, off_t start, off_t length) {
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}
// What a save's rewrite lock covers: everything below the tokens, so that its token is a lock
// of its own beside it. Readers lock the whole file, tokens included.
struct flock Content(short type) { return Range(type, 0, kTokenBase); }
struct flock Whole(short type) { return Range(type, 0, 0); }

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

// A lock of this kind that an open file description holds: a save's, of ours or of an older
// writer, where it locks for writing.
bool SavesLock(const Holder& holder) {
    // A writer with process 0 holds an open file description lock without a token (Describe leaves
    // those at 0), or is a process lock where only those can be had.
    return holder.save || (holder.writer && holder.process == 0);
}

// What came of one try at a lock.
enum class Try { kHeld, kBlocked, kNoLocks, kFailed };

// One try at the read lock an open takes, of the kind the file system gives: an open file
// description's, else a whole-file lock, else a process's. Where kBlocked, `now` tells who
// holds the file and `token` which save.
Try TryReadLock(int fd, Holder& now, off_t& token) {
    // The order is an open file description lock, then flock, then a process's lock; each later
    // kind is tried only where the one before is not offered.
    struct flock lock = Whole(F_RDLCK);
    if (LockCall(fd, F_OFD_SETLK, lock) == 0)
        return Try::kHeld;
    if (errno == EAGAIN || errno == EACCES) {
        struct flock held = Whole(F_RDLCK);
        // Asks who holds it, to tell the caller who it waits on.
        const bool known = LockCall(fd, F_OFD_GETLK, held) == 0;
        if (known && held.l_type == F_UNLCK)
            return Try::kFailed; // let go meanwhile: tried again
        now = Describe(fd, known, held);
        token = now.save ? TokenOf(fd) : 0;
        return Try::kBlocked;
    }
    if (!NoSuchLocks(errno))
        return Try::kNoLocks; // nothing to wait for: read as it is
    if (FlockCall(fd, LOCK_SH | LOCK_NB) == 0)
        return Try::kHeld;
    // A flock that blocks does not say who holds it; the token byte may.
    if (errno == EWOULDBLOCK) {
        now = TokenHolder(fd, token);
        return Try::kBlocked;
    }
    lock = Whole(F_RDLCK);
    if (LockCall(fd, F_SETLK, lock) == 0)
        return Try::kHeld;
    // No lock of any kind to be had: the read goes ahead unlocked.
    if (errno != EAGAIN && errno != EACCES)
        return Try::kNoLocks;
    struct flock held = Whole(F_RDLCK);
    const bool known = LockCall(fd, F_GETLK, held) == 0;
    // -1: a process's lock carries no token to look up.
    now = Describe(-1, known, held);
    // Where only a process's locks can be had, saves hold them too.
    now.writer = true;
    now.process = 0;
    token = 0;
    return Try::kBlocked;
}

// Where the file system refuses open file description locks: a whole-file lock, else a
// process's, each waited for as `waiting` allows.
Hold HoldOtherwise(int fd, Wait& waiting, Holder* holder) {
    // FlockWaited gives kOther once held, kNone where the wait ran out, and kNoLocks where flock
    // is refused, the only case that falls through to a process's lock.
    if (const Hold hold = FlockWaited(fd, waiting, holder); hold != Hold::kNoLocks)
        return hold;
    for (;;) {
        struct flock lock = Whole(F_WRLCK);
        if (LockCall(fd, F_SETLK, lock) == 0)
            return Hold::kOther;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return NoSuchLocks(errno) ? Hold::kNoLocks : waiting.Tell({}, holder);
        struct flock held = Whole(F_WRLCK);
        const bool known = LockCall(fd, F_GETLK, held) == 0;
        // Let go between the two calls: try again at once.
        if (known && held.l_type == F_UNLCK)
            continue;
        const Holder now = Describe(-1, known, held);
        // Token 0: every holder here counts as one, so the wait is not restarted for each.
        if (!waiting.Goes(now, 0))
            return waiting.Tell(now, holder);
        waiting.Pause();
    }
}

} // namespace

// kTokenBase plus the effective user shifted left 24 bits plus 24 random bits, the pid's low bits
// where no random bytes came; TokenOf gets the user back as (offset - kTokenBase) >> 24. For user
// 1000 and random digits beginning "a1b2c3", that is kTokenBase + 16777216000 + 0xa1b2c3.
off_t MakeToken() {
    std::string random;
    const unsigned long part = RandomPart(random) == 0
                                   ? std::stoul(random.substr(0, 6), nullptr, 16)
                                   : static_cast<unsigned long>(::getpid());
    return kTokenBase + (static_cast<off_t>(::geteuid()) << 24) +
           static_cast<off_t>(part & 0xFFFFFF);
}

// A one-byte write lock at the token, apart from the content lock below kTokenBase, so another's
// look over kTokenBase and above finds it; on contention or any other error nothing more is tried.
void ShowToken(int fd, off_t token) {
    struct flock lock = Range(F_WRLCK, token, 1);
    if (LockCall(fd, F_OFD_SETLK, lock) == 0 || !NoSuchLocks(errno))
        return;
    // A volume that refuses these locks: a process's lock of the byte shows it as well.
    lock = Range(F_WRLCK, token, 1);
    (void)LockCall(fd, F_SETLK, lock);
}

// Asks what would block a write lock from kTokenBase to the end; only a one-byte write lock held
// by an open file description (pid -1), or by a process where only those work, counts. The
// descriptor's own locks never show, since only conflicting ones are reported. 0 means no save's
// token was found.
off_t TokenOf(int fd, uid_t* user) {
    struct flock lock = Range(F_WRLCK, kTokenBase, 0);
    bool byProcess = false;
    if (LockCall(fd, F_OFD_GETLK, lock) != 0) {
        byProcess = NoSuchLocks(errno);
        lock = Range(F_WRLCK, kTokenBase, 0);
        if (!byProcess || LockCall(fd, F_GETLK, lock) != 0)
            return 0;
    }
    if (lock.l_type != F_WRLCK || lock.l_start < kTokenBase || lock.l_len != 1 ||
        (byProcess ? lock.l_pid <= 0 : lock.l_pid != -1))
        return 0;
    if (user != nullptr)
        *user = static_cast<uid_t>((lock.l_start - kTokenBase) >> 24);
    return lock.l_start;
}

// An unknown holder stays empty. An open file description's write lock is a save where a token is
// found through `fd`, its user from the token, else a writer with process 0. A process's lock
// names its pid, the program from /proc, and the user owning that process's /proc folder.
Holder Describe(int fd, bool known, const struct flock& held) {
    Holder holder;
    if (!known)
        return holder;
    if (held.l_type == F_WRLCK && held.l_pid == -1) {
        uid_t user = 0;
        holder.save = fd >= 0 && TokenOf(fd, &user) != 0;
        holder.writer = !holder.save;
        holder.userKnown = holder.save;
        holder.user = user;
        return holder;
    }
    holder.writer = held.l_type == F_WRLCK;
    if (held.l_pid <= 0)
        return holder;
    holder.process = held.l_pid;
    const std::string proc = "/proc/" + std::to_string(held.l_pid);
    holder.program = FirstLine(proc + "/comm");
    struct stat st{};
    if (::stat(proc.c_str(), &st) == 0) {
        holder.userKnown = true;
        holder.user = st.st_uid;
    }
    return holder;
}

// m_since marks when the current holder's share of the wait began.
Wait::Wait(std::chrono::milliseconds perHolder)
    : m_perHolder(perHolder), m_start(Clock::now()), m_since(m_start) {}

// A wait that was shown is taken off the display by telling the watcher nullptr.
Wait::~Wait() {
    if (m_watched)
        if (const WaitWatcher watcher = g_watcher.load())
            watcher(nullptr);
}

// The time allowed is per holder: a new token restarts m_since. With 3 seconds per holder, a save
// that holds 2 seconds and then passes to another lets the whole wait reach 5 seconds. The watcher
// hears only after 250 ms from the start, and then at most every 100 ms.
bool Wait::Goes(const Holder& now, off_t token) {
    const auto at = Clock::now();
    if (token != m_token) {
        if (m_token != -1)
            m_since = at; // passed to another save: its wait starts now
        m_token = token;
    }
    // A wait of a moment is not shown: most end at once.
    constexpr auto kShownAfter = std::chrono::milliseconds(250);
    constexpr auto kShownEvery = std::chrono::milliseconds(100);
    if (const WaitWatcher watcher = g_watcher.load();
        watcher != nullptr && at - m_start >= kShownAfter && at - m_told >= kShownEvery) {
        Holder shown = now;
        Times(shown);
        watcher(&shown);
        m_told = at;
        m_watched = true;
    }
    return at - m_since < m_perHolder;
}

// The pause doubles after each use, up to 10 ms.
void Wait::Pause() {
    ::usleep(m_pause);
    m_pause = std::min(m_pause * 2, 10000u);
}

// waited is the time since the wait began, held the time since the current holder's turn began.
void Wait::Times(Holder& holder) const {
    const auto at = Clock::now();
    holder.waited = std::chrono::duration<double>(at - m_start).count();
    holder.held = std::chrono::duration<double>(at - m_since).count();
}

// Always kNone, so a caller gives up and reports the holder in one return.
Hold Wait::Tell(const Holder& now, Holder* holder) const {
    if (holder != nullptr) {
        *holder = now;
        Times(*holder);
    }
    return Hold::kNone;
}

// For locks that cannot say who holds them: a token found shows a save and its user, else the
// holder is taken for a writer of unknown kind.
Holder TokenHolder(int fd, off_t& token) {
    uid_t user = 0;
    token = TokenOf(fd, &user);
    if (token == 0)
        return {.writer = true}; // a save or another program: the lock does not say
    return {.save = true, .userKnown = true, .user = user};
}

// With `briefly` it polls every 300 microseconds instead of the growing pause; any error but
// contention or interruption is kNoLocks.
Hold FlockWaited(int fd, Wait& waiting, Holder* holder, bool briefly) {
    for (;;) {
        if (FlockCall(fd, LOCK_EX | LOCK_NB) == 0)
            return Hold::kOther;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Hold::kNoLocks;
        off_t token = 0;
        const Holder now = TokenHolder(fd, token);
        if (!waiting.Goes(now, token))
            return waiting.Tell(now, holder);
        if (briefly)
            ::usleep(300);
        else
            waiting.Pause();
    }
}

std::chrono::milliseconds SaveWait(std::size_t bytes) {
    // Three seconds, and two more a megabyte: a rewrite at half a megabyte a second.
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    constexpr auto kLongest = std::chrono::seconds(30);
    // bytes / 512 milliseconds: 1 MiB waits 3000 + 2048 ms; the 30-second cap is reached at about
    // 13.2 MiB.
    const auto wait = std::chrono::milliseconds(3000) +
                      std::chrono::milliseconds(bytes / (kMegabyte / 2048));
    return std::min<std::chrono::milliseconds>(wait, kLongest);
}

// Tries for a write lock on the content range, then shows the token beside it (kWhole). Waiting on
// a save uses that save's token, so each save ahead gets its own full wait. A holder that is not a
// save, with the caller holding the turn, is waited on only a moment (kMoment, or `wait` if
// shorter) before a shared content lock is settled for (kShared).
Hold HoldForRewrite(int fd, bool turnHeld, std::chrono::milliseconds wait, Holder* holder,
                    off_t token) {
    if (token == 0)
        token = MakeToken();
    Wait waiting(wait);
    const auto moment = Clock::now() + std::min<std::chrono::milliseconds>(kMoment, wait);
    for (;;) {
        struct flock lock = Content(F_WRLCK);
        if (LockCall(fd, F_OFD_SETLK, lock) == 0) {
            ShowToken(fd, token);
            return Hold::kWhole;
        }
        if (errno == EINTR)
            continue;
        // Unsupported falls back to flock or a process's lock; any other error gives up as kNone.
        if (errno != EAGAIN && errno != EACCES) {
            if (!NoSuchLocks(errno))
                return waiting.Tell({}, holder);
            const Hold hold = HoldOtherwise(fd, waiting, holder);
            if (hold == Hold::kOther)
                ShowToken(fd, token);
            return hold;
        }
        struct flock held = Whole(F_WRLCK);
        const bool known = LockCall(fd, F_OFD_GETLK, held) == 0;
        if (known && held.l_type == F_UNLCK)
            continue; // let go meanwhile
        const Holder now = Describe(fd, known, held);
        const bool rewrite = SavesLock(now);
        if (!rewrite && turnHeld && Clock::now() >= moment) {
            // No other save comes while the turn is held: a read lock keeps out any that did.
            struct flock shared = Content(F_RDLCK);
            if (LockCall(fd, F_OFD_SETLK, shared) != 0)
                return waiting.Tell(now, holder);
            ShowToken(fd, token);
            return Hold::kShared;
        }
        if (!waiting.Goes(now, rewrite ? TokenOf(fd) : 0))
            return waiting.Tell(now, holder);
        waiting.Pause();
    }
}

// A try to turn the descriptor's lock on the content into a write lock; a failed try leaves the
// lock it already held as it was.
void TryWholeHold(int fd) {
    struct flock lock = Content(F_WRLCK);
    (void)LockCall(fd, F_OFD_SETLK, lock);
}

namespace {

// Tries for an open's read lock for as long as `waiting` lets it, for each holder in turn where
// `perHolder`, else from the start. False where it was still held then, `holder` saying by whom.
bool AwaitReadLock(int fd, Wait& waiting, bool perHolder, Holder& holder) {
    // kFailed means the holder let go between tries: try again at once.
    for (;;) {
        Holder now;
        off_t token = 0;
        switch (TryReadLock(fd, now, token)) {
        case Try::kHeld:
        case Try::kNoLocks:
            return true;
        case Try::kFailed:
            continue;
        case Try::kBlocked:
            break;
        }
        if (!waiting.Goes(now, perHolder ? token : 0)) {
            waiting.Tell(now, &holder);
            return false;
        }
        waiting.Pause();
    }
}

} // namespace

// Waits kMoment from the start, whoever holds the file meanwhile, then says whether a save held
// it.
ReadHold HoldForReading(int fd, Holder* holder) {
    Wait waiting(kMoment);
    Holder held;
    if (AwaitReadLock(fd, waiting, false, held))
        return ReadHold::kHeld;
    if (holder != nullptr)
        *holder = held;
    return SavesLock(held) ? ReadHold::kBySave : ReadHold::kByOther;
}

// Per holder: each holder in turn may keep the file for `wait`.
int WaitToRead(int fd, std::chrono::milliseconds wait, Holder& holder) {
    Wait waiting(wait);
    return AwaitReadLock(fd, waiting, true, holder) ? 0 : EWOULDBLOCK;
}

// The target's path goes into the extended attribute, without a terminating zero; a failure is
// ignored.
void MarkRewrite(int fd, const std::string& target) {
    (void)::fsetxattr(fd, kRewriteMark, target.data(), target.size(), 0);
}

void UnmarkRewrite(int fd) { (void)::fremovexattr(fd, kRewriteMark); }

// Of the path itself, not a link's target; a missing mark, or one longer than PATH_MAX, gives "".
std::string RewriteMark(const std::string& path) {
    std::string value(PATH_MAX, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), kRewriteMark, value.data(), value.size());
    value.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return value;
}

std::string MarkedName(const std::string& path) {
    const std::string other = RewriteMark(path);
    struct stat mine{}, theirs{};
    // Whoever may write the file may mark it: the name is used only while it names this file.
    if (other.empty() || other == path || other.front() != '/' ||
        ::lstat(path.c_str(), &mine) != 0 || ::lstat(other.c_str(), &theirs) != 0 ||
        !S_ISREG(theirs.st_mode) || !SameFile(mine, theirs))
        return {};
    return other;
}

// Where renameat2 or its flag is not offered, anything at `to` is refused as EEXIST and otherwise
// a plain rename is done.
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

// The size from fstat sizes the buffer once; a file that shrank gives fewer bytes. On any error
// `out` is swapped for a new empty string, which gives up its memory as well.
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
