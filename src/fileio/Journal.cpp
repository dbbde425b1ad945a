#include "Journal.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"
#include "SideNames.h"

namespace qx3::fileio {
namespace {

using steps::LastError;
using steps::SameFile;
using steps::StillNamed;

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// The most a journal or a copy is read to: well above the largest file the program writes.
constexpr std::size_t kMostKept = std::size_t{1} << 31;

// How long a read waits for a save's turn before it takes the content kept beside the file.
constexpr auto kTurnWait = std::chrono::seconds(3);

// A file beside the target that a save of it made: a journal or a copy of the previous content.
struct Side {
    std::string path;
    struct stat st{};
};

// The journals and copies beside the target as the folder lists them now.
void ListSides(const SideNames& names, std::vector<Side>* journals, std::vector<Side>* copies) {
    ForEachEntry(names.Folder(), [&](int folder, const char* name) {
        std::vector<Side>* into = journals != nullptr && names.IsJournal(name) ? journals
                                  : copies != nullptr && names.IsSafetyCopy(name) ? copies
                                                                                  : nullptr;
        Side side{names.Folder() + "/" + name};
        if (into != nullptr && ::fstatat(folder, name, &side.st, AT_SYMLINK_NOFOLLOW) == 0)
            into->push_back(std::move(side));
    });
}

// Made by a save of someone who may write the target, and kept whole: what anyone else put
// under such a name is never taken for the target's content. An empty journal is one that its
// finisher could not remove.
bool Trusted(const Side& side, const Permissions& target) {
    return S_ISREG(side.st.st_mode) && side.st.st_nlink <= 2 && side.st.st_size > 0 &&
           (side.st.st_uid == ::geteuid() || target.LetWrite(side.st));
}

std::vector<Side> TrustedOnly(std::vector<Side> sides, const Permissions& target) {
    std::erase_if(sides, [&](const Side& s) { return !Trusted(s, target); });
    return sides;
}

// The side file's content, while it is still the file listed. Returns 0 or an errno value.
int ReadSide(const Side& side, std::size_t maxBytes, std::string& out) {
    const int fd = ::open(side.path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0)
        return LastError();
    struct stat st{};
    int error = steps::ReadOpened(fd, maxBytes, out, st);
    if (!error && !SameFile(st, side.st))
        error = ESTALE;
    ::close(fd);
    return error;
}

const Side* Newest(const std::vector<Side>& sides) {
    const Side* newest = nullptr;
    for (const Side& s : sides)
        if (newest == nullptr || s.st.st_mtim.tv_sec > newest->st.st_mtim.tv_sec ||
            (s.st.st_mtim.tv_sec == newest->st.st_mtim.tv_sec &&
             s.st.st_mtim.tv_nsec > newest->st.st_mtim.tv_nsec))
            newest = &s;
    return newest;
}

// True when one of the trusted copies holds exactly `content`.
bool AnyHolds(const std::vector<Side>& copies, const std::string& content) {
    for (const Side& copy : copies) {
        std::string held;
        if (static_cast<std::size_t>(copy.st.st_size) == content.size() &&
            ReadSide(copy, kMostKept, held) == 0 && held == content)
            return true;
    }
    return false;
}

// A journal whose content is in place goes; where the folder does not let the user remove it
// (another's, in a sticky folder), it is emptied, which no reader takes for a journal.
// Returns false when it could do neither.
bool Retire(const Side& journal) {
    const int fd = ::open(journal.path.c_str(), O_WRONLY | kOpenFlags);
    struct stat st{};
    const bool same = fd >= 0 && ::fstat(fd, &st) == 0 && SameFile(st, journal.st);
    bool retired = !same || ::unlink(journal.path.c_str()) == 0 || ::ftruncate(fd, 0) == 0;
    if (fd >= 0)
        ::close(fd);
    else // one the user may not write, but may remove
        retired = errno == ENOENT || ::unlink(journal.path.c_str()) == 0 || errno == ENOENT;
    return retired;
}

// A copy of the previous content goes once the target is whole, unless its save still runs.
void RemoveCopy(const Side& copy) {
    const int fd = steps::OpenToLock(AT_FDCWD, copy.path.c_str());
    struct stat st{};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && SameFile(st, copy.st) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(copy.path, fd))
        (void)::unlink(copy.path.c_str());
    if (fd >= 0)
        ::close(fd);
}

// Reads the target with the readers' lock, so that a rewrite of ours is never read half done,
// and gives its permissions. A file that changed while it was read (a rewrite that did not wait
// for the lock) is EAGAIN: read again.
int ReadHeld(const std::string& target, std::size_t maxBytes, std::string& out,
             Permissions& permissions, FileId* read) {
    out.clear();
    const int fd = steps::OpenRegular(target);
    if (fd < 0)
        return LastError();
    (void)steps::HoldForReading(fd);
    struct stat before{}, after{};
    int error = ::fstat(fd, &before) != 0 ? LastError() : 0;
    if (!error)
        error = steps::ReadOpened(fd, maxBytes, out, after);
    if (!error && ::fstat(fd, &after) == 0 &&
        (after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
         after.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
         after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
         after.st_ctim.tv_nsec != before.st_ctim.tv_nsec))
        error = EAGAIN;
    if (!error)
        error = Permissions::Of(fd, permissions);
    ::close(fd);
    if (error)
        out.clear();
    else if (read != nullptr)
        *read = steps::IdOf(before);
    return error;
}

// Whether the save that made the journal still runs (it keeps the journal locked), has ended
// (the journal is gone), or was cut short.
enum class Maker { kSaving, kGone, kCutShort };
Maker MakerOf(const Side& journal) {
    const int fd = ::open(journal.path.c_str(), O_RDONLY | kOpenFlags);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !SameFile(st, journal.st)) {
        if (fd >= 0)
            ::close(fd);
        return Maker::kGone;
    }
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Maker::kSaving : Maker::kCutShort;
}

// The turn itself is the lock of the lock file's first byte, an open file description's, which
// needs a descriptor open for writing. Saves waiting for it each lock a byte of their own
// further on, so that the holder knows to leave the file for them and to let them go first.
bool LockByte(int fd, off_t byte) {
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool OthersWaiting(int fd) {
    struct flock probe{};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 1;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Takes the first byte's lock, waiting until `until`. Returns 0, EWOULDBLOCK, or the errno of
// a file system that keeps no such locks.
int TakeFirstByte(int fd, std::chrono::steady_clock::time_point until) {
    std::string random;
    if (steps::RandomPart(random) == 0)
        (void)LockByte(fd, 1 + static_cast<off_t>(std::stoull(random.substr(0, 10), nullptr, 16)));
    while (!LockByte(fd, 0)) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return LastError();
        if (std::chrono::steady_clock::now() >= until)
            return EWOULDBLOCK;
        ::usleep(300);
    }
    return 0;
}

} // namespace

int Turn::Take(const SideNames& names, const Permissions& target,
               std::chrono::steady_clock::time_point until) {
    Release();
    const std::string path = names.TurnPath();
    const auto madeByAWriter = [&](const struct stat& st) {
        return S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || target.LetWrite(st));
    };
    const auto usable = [&](int fd) {
        struct stat st{};
        return ::fstat(fd, &st) == 0 && madeByAWriter(st) && st.st_nlink == 1 &&
               (st.st_mode & 0444) == 0;
    };
    // A lock file of the user's, whole and locked before it is put at the name, with
    // `replacing` over whatever is there.
    const auto make = [&](bool replacing, int& made) {
        std::string temporary;
        if (MakeTemporary(names, 0200, temporary, made) != 0)
            return EIO;
        (void)LockByte(made, 0);
        target.GiveWriteOnly(made);
        const int e = replacing ? (::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : LastError())
                                : steps::RenameNoReplace(temporary, path);
        if (e != 0) {
            ::unlink(temporary.c_str());
            ::close(made);
            made = -1;
        }
        return e;
    };
    for (;;) {
        int fd = ::open(path.c_str(), O_WRONLY | kOpenFlags);
        if (fd < 0 && errno == ENOENT) {
            const int e = make(false, fd);
            if (e == EEXIST)
                continue;
            if (e == 0) {
                m_path = path;
                m_fd = fd;
            }
            return 0; // where nothing can be made, the save itself says why
        }
        // A writer's that the user may not open: another save's, which goes as it ends.
        struct stat st{};
        if (fd < 0 && errno == EACCES && ::lstat(path.c_str(), &st) == 0 && madeByAWriter(st) &&
            std::chrono::steady_clock::now() < until) {
            ::usleep(1000);
            continue;
        }
        if (fd >= 0 && !usable(fd)) {
            // One that the save holding it removed as it ended is no longer named: replacing
            // what is there now would take the turn from the save that made it.
            const bool named = StillNamed(path, fd);
            ::close(fd);
            fd = -1;
            if (!named && std::chrono::steady_clock::now() < until)
                continue;
        }
        if (fd < 0) {
            // Something nobody who may write the target made, or anyone could lock, or a
            // writer's left too long: replaced where the folder lets the user, else no turn.
            if (make(true, fd) == 0) {
                m_path = path;
                m_fd = fd;
            }
            return 0;
        }
        const int e = TakeFirstByte(fd, until);
        if (e == EWOULDBLOCK) {
            ::close(fd);
            return EWOULDBLOCK;
        }
        // A save that held it removed it as it ended: the turn is had with the one after.
        if (e == 0 && !StillNamed(path, fd)) {
            ::close(fd);
            if (std::chrono::steady_clock::now() >= until)
                return EWOULDBLOCK;
            continue;
        }
        m_path = path;
        m_fd = fd; // a file system without locks has no turns to take
        return 0;
    }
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

Journal::~Journal() { Remove(); }

int Journal::Commit(const SideNames& names, const std::string& temporary, int& fd,
                    bool durable) {
    m_names = &names;
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = names.JournalPath();
        if (attempt > 0) {
            std::string random;
            if (const int e = steps::RandomPart(random))
                return e;
            path = names.OtherJournalPath(random);
        }
        const int e = steps::RenameNoReplace(temporary, path);
        if (e == 0) {
            m_path = std::move(path);
            m_fd = std::exchange(fd, -1);
            if (durable)
                steps::SyncFolder(m_path);
            return 0;
        }
        if (e != EEXIST)
            return e;
    }
    return EEXIST;
}

void Journal::Remove() {
    if (m_fd < 0)
        return;
    if (StillNamed(m_path, m_fd))
        (void)::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

std::string Journal::TakePrevious(const std::string& copy) {
    if (m_fd < 0 || m_names == nullptr || !StillNamed(m_path, m_fd))
        return {};
    std::string random;
    bool linked = false;
    if (steps::RandomPart(random) == 0) {
        const std::string second = m_names->TemporaryPath(random);
        linked = ::link(copy.c_str(), second.c_str()) == 0;
        if (linked && ::rename(second.c_str(), m_path.c_str()) != 0) {
            ::unlink(second.c_str());
            linked = false;
        }
    }
    // Without a second name, the copy itself becomes the journal.
    if (!linked && ::rename(copy.c_str(), m_path.c_str()) != 0)
        return {};
    steps::SyncFolder(m_path);
    ::close(m_fd); // the new content, no longer named
    m_fd = -1;
    return m_path;
}

int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, Interrupted& found,
                      bool* journalLeft) {
    found = {};
    if (journalLeft != nullptr)
        *journalLeft = false;
    std::vector<Side> journals, copies;
    ListSides(names, &journals, &copies);
    journals = TrustedOnly(std::move(journals), permissions);
    const Side* journal = Newest(journals);
    if (journal == nullptr)
        return 0;
    std::string kept;
    if (const int e = ReadSide(*journal, kMostKept, kept))
        return e == ENOENT ? 0 : e;
    const int fd = ::open(target.c_str(), O_RDWR | kOpenFlags);
    if (fd < 0)
        return LastError();
    std::string now;
    struct stat st{};
    int error = steps::ReadOpened(fd, kMostKept, now, st);
    if (!error && now != kept) {
        copies = TrustedOnly(std::move(copies), permissions);
        found.keptIn = journal->path;
        found.savedBy = journal->st.st_uid;
        found.untouched = AnyHolds(copies, now);
        found.putBack = AnyHolds(copies, kept);
        (void)steps::HoldForRewrite(fd);
        error = steps::WriteOver(fd, kept, durable);
    }
    if (::close(fd) != 0 && !error)
        error = LastError();
    if (error)
        return error; // the journal stays, for the next to finish
    bool left = false;
    for (const Side& j : journals)
        left = !Retire(j) || left;
    if (journalLeft != nullptr)
        *journalLeft = left;
    if (left)
        return 0; // its copies must outlast it
    copies.clear();
    ListSides(names, nullptr, &copies);
    for (const Side& copy : TrustedOnly(std::move(copies), permissions))
        RemoveCopy(copy);
    return 0;
}

int ReadSavedFile(const std::string& path, std::size_t maxBytes, std::string& out,
                  Interrupted* found, FileId* read) {
    Interrupted unused;
    Interrupted& told = found != nullptr ? *found : unused;
    told = {};
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return ReadRegularFile(path, maxBytes, out, read);
    const std::string target(real);
    std::free(real);
    const SideNames names(target);
    bool repaired = false; // what `told` says stays said
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Looked for before the read and after it: a rewrite under way before the read started
        // has its journal there already, and one that starts during the read waits for it, or
        // changes the file while it is read, or leaves its journal there after it.
        std::vector<Side> journals;
        ListSides(names, &journals, nullptr);
        Permissions permissions;
        if (const int e = ReadHeld(target, maxBytes, out, permissions, read); e == EAGAIN)
            continue;
        else if (e != 0)
            return e;
        ListSides(names, &journals, nullptr);
        if (journals.empty())
            return 0;
        journals = TrustedOnly(std::move(journals), permissions);
        const Side* journal = Newest(journals);
        if (journal == nullptr)
            return 0;
        std::string kept;
        const int e = ReadSide(*journal, maxBytes, kept);
        if (e == ENOENT || e == ESTALE)
            continue; // finished meanwhile: read again
        if (e != 0) {
            out.clear();
            return e;
        }
        const bool mayWrite = ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
        if (kept == out) {
            // Whole: what is left beside it goes, unless a save is under way.
            Turn turn;
            Interrupted nothing;
            if (mayWrite && turn.Take(names, permissions, std::chrono::steady_clock::now()) == 0)
                (void)FinishInterrupted(target, names, permissions, true, nothing);
            return 0;
        }
        if (mayWrite) {
            Turn turn;
            if (turn.Take(names, permissions, std::chrono::steady_clock::now() + kTurnWait) ==
                EWOULDBLOCK) {
                out = std::move(kept); // a save under way: what it is putting in place
                return 0;
            }
            Interrupted finished;
            if (FinishInterrupted(target, names, permissions, true, finished) == 0) {
                if (finished.keptIn.empty())
                    continue; // finished by another meanwhile
                finished.finished = true;
                told = finished;
                repaired = true;
                continue; // read again, now that it is whole
            }
        } else if (const Maker maker = MakerOf(*journal); maker == Maker::kGone) {
            continue; // the save ended meanwhile: read again
        } else if (maker == Maker::kSaving) {
            out = std::move(kept); // what it is putting in place
            return 0;
        }
        if (repaired)
            continue; // another rewrite since: read again
        std::vector<Side> copies;
        ListSides(names, nullptr, &copies);
        copies = TrustedOnly(std::move(copies), permissions);
        told.keptIn = journal->path;
        told.savedBy = journal->st.st_uid;
        told.untouched = AnyHolds(copies, out);
        told.putBack = AnyHolds(copies, kept);
        out = std::move(kept);
        return 0;
    }
    out.clear();
    return EAGAIN;
}

} // namespace qx3::fileio
