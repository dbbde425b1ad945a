#include "Turn.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"
#include "SideFiles.h"
#include "SideNames.h"

namespace qx3::fileio {
namespace {

using steps::LastError;
using steps::StillNamed;

// The turn itself is the lock of the lock file's first byte, an open file description's, which
// needs a descriptor open for writing. Saves waiting for it each lock a byte of their own
// further on, so that the holder knows to leave the file for them and to let them go first; the
// holder shows its token too (steps::ShowToken), so that they know which save they wait for.
// Where the file system refuses those locks, a waiting save's byte is a process's lock.
bool LockByte(int fd, off_t byte, bool orProcess = false) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (steps::LockCall(fd, F_OFD_SETLK, lock) == 0)
        return true;
    if (!orProcess || !steps::NoSuchLocks(errno))
        return false;
    lock.l_start = byte;
    lock.l_len = 1;
    return steps::LockCall(fd, F_SETLK, lock) == 0;
}

bool OthersWaiting(int fd) {
    for (const int command : {F_OFD_GETLK, F_GETLK}) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 1;
        probe.l_len = steps::kTokenBase - 1;
        if (steps::LockCall(fd, command, probe) == 0)
            return probe.l_type != F_UNLCK;
        if (!steps::NoSuchLocks(errno))
            return false;
    }
    return false;
}

// Where the file system refuses open file description locks, the turn is the lock file's
// whole-file lock, else a process's lock of its first byte. Returns 0, EWOULDBLOCK, or ENOLCK
// where it keeps neither.
int TakeOtherwise(int fd, steps::Wait& waiting, Holder* holder) {
    // Short pauses: the save before lets the next go first only for a moment.
    switch (steps::FlockWaited(fd, waiting, holder, true)) {
    case steps::Hold::kNoLocks:
        break;
    case steps::Hold::kNone:
        return EWOULDBLOCK;
    default:
        return 0;
    }
    for (;;) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        if (steps::LockCall(fd, F_SETLK, lock) == 0)
            return 0;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return ENOLCK;
        off_t token = 0;
        const Holder now = steps::TokenHolder(fd, token);
        if (!waiting.Goes(now, token)) {
            waiting.Tell(now, holder);
            return EWOULDBLOCK;
        }
        ::usleep(300);
    }
}

// Takes the first byte's lock, waiting as `waiting` allows for each save that holds it in turn.
// Returns 0, EWOULDBLOCK, or ENOLCK where the file system keeps no locks.
int TakeFirstByte(int fd, steps::Wait& waiting, Holder* holder) {
    std::string random;
    if (steps::RandomPart(random) == 0)
        (void)LockByte(fd, 1 + static_cast<off_t>(std::stoull(random.substr(0, 10), nullptr, 16)),
                       true);
    while (!LockByte(fd, 0)) {
        if (steps::NoSuchLocks(errno)) {
            const int e = TakeOtherwise(fd, waiting, holder);
            if (e == 0)
                steps::ShowToken(fd, steps::MakeToken());
            return e;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return LastError();
        uid_t user = 0;
        const off_t token = steps::TokenOf(fd, &user);
        const Holder now{.save = true, .userKnown = token != 0, .user = user};
        if (!waiting.Goes(now, token)) {
            waiting.Tell(now, holder);
            return EWOULDBLOCK;
        }
        // Short: the save before lets the next go first only for a moment.
        ::usleep(300);
    }
    steps::ShowToken(fd, steps::MakeToken());
    return 0;
}

// A lock file of the user's at `path`, whole and locked before it is put there, where nothing
// has that name. Returns 0 (the descriptor in `made`), EEXIST, ENOLCK where the file system
// keeps no locks, or another errno value.
int MakeLockFile(const SideNames& names, const Permissions& target, const std::string& path,
                 int& made) {
    std::string temporary;
    bool locked = false;
    if (MakeTemporary(names, 0200, temporary, made, [&](int fd) {
            locked = LockByte(fd, 0);
            target.GiveWriteOnly(fd);
        }) != 0)
        return EIO; // not a name taken: no turn
    if (locked) {
        steps::ShowToken(made, steps::MakeToken());
    } else {
        // Nobody else has the file yet: any lock the file system gives is had at once.
        steps::Wait none(std::chrono::milliseconds(0));
        locked = TakeOtherwise(made, none, nullptr) == 0;
        if (locked)
            steps::ShowToken(made, steps::MakeToken());
    }
    const int e = locked ? steps::RenameNoReplace(temporary, path) : ENOLCK;
    if (e != 0) {
        ::unlink(temporary.c_str());
        ::close(made);
        made = -1;
    }
    return e;
}

} // namespace

int Turn::Take(const SideNames& names, const Permissions& target,
               std::chrono::milliseconds wait, Holder* holder) {
    Release();
    steps::Wait waiting(wait);
    const SideJudge judge(target, true);
    for (int which = 0; which < SideNames::kTurnNames; ++which) {
        const std::string path = names.TurnPath(which);
        for (;;) {
            // The entry stays open while it is judged and opened: a file removed meanwhile could
            // otherwise hand its number to the next lock made here, which would pass for it.
            const int named = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (named < 0) {
                if (errno != ENOENT)
                    return 0; // the save itself says why
                int made = -1;
                const int e = MakeLockFile(names, target, path, made);
                if (e == EEXIST)
                    continue;
                if (e == ENOLCK)
                    return 0; // a file system without locks has no turns to take
                m_path = path;
                m_fd = made;
                return 0; // where nothing can be made, the save itself says why
            }
            // Opened only once it is known to be a save's lock: never a link, nor anything
            // that someone who may not write the file could lock.
            struct stat st {};
            const bool work = judge.Work(path, SideKind::kTurn, st, named);
            const int fd = work ? ::open(path.c_str(), O_WRONLY | steps::kOpenFlags) : -1;
            struct stat opened {};
            if (fd < 0 || ::fstat(fd, &opened) != 0 || !steps::SameFile(opened, st)) {
                // Not that file any more (removed, or another in its place): looked at again.
                const bool gone = fd >= 0 || !StillNamed(path, named);
                if (fd >= 0)
                    ::close(fd);
                ::close(named);
                if (gone)
                    continue;
                // A save's lock that this user cannot open counts as a running save's: no
                // turn is taken beside it, where that save would not look. The file's own
                // lock orders this save (see steps::HoldForRewrite).
                if (work)
                    return 0;
                break; // not a writer's: left alone
            }
            ::close(named);
            const int e = TakeFirstByte(fd, waiting, holder);
            if (e == EWOULDBLOCK) {
                ::close(fd);
                return EWOULDBLOCK;
            }
            // A save that held it removed it as it ended: the turn is had with the one after.
            if (e == 0 && !StillNamed(path, fd)) {
                ::close(fd);
                continue;
            }
            if (e != 0) {
                ::close(fd); // a file system without locks has no turns to take
                return 0;
            }
            m_path = path;
            m_fd = fd;
            return 0;
        }
    }
    return 0; // every name taken by what no save made: no turn
}

void Turn::Release() {
    if (m_fd < 0)
        return;
    const bool waited = OthersWaiting(m_fd);
    // Left for those waiting; another's in a sticky folder stays too, for the next save.
    if (!waited && StillNamed(m_path, m_fd))
        (void)::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
    // A save that follows at once would otherwise take the turn again before they wake.
    if (waited)
        ::usleep(2000);
}

} // namespace qx3::fileio
