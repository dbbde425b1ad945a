#include "SideFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"
#include "SideNames.h"

namespace qx3::fileio {
namespace {

using steps::kOpenFlags;
using steps::SameFile;

// Opens a file to take or probe its lock: as OpenToLock, or write-only for a lock file, which
// nobody may read.
int OpenToJudge(const std::string& path) {
    const int fd = steps::OpenToLock(AT_FDCWD, path.c_str());
    return fd >= 0 || errno != EACCES ? fd : ::open(path.c_str(), O_WRONLY | kOpenFlags);
}

bool IsKind(const SideNames& names, const char* entry, SideKind& kind) {
    if (names.IsJournal(entry))
        kind = SideKind::kJournal;
    else if (names.IsSafetyCopy(entry))
        kind = SideKind::kCopy;
    else if (names.IsTurn(entry))
        kind = SideKind::kTurn;
    else if (names.IsTemporary(entry))
        kind = SideKind::kTemporary;
    else if (names.IsRecord(entry))
        kind = SideKind::kRecord;
    else
        return false;
    return true;
}

// When the entry was made, where the file system keeps it.
bool BirthOf(const std::string& path, struct timespec& born) {
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &st) != 0 ||
        (st.stx_mask & STATX_BTIME) == 0)
        return false;
    born = {static_cast<time_t>(st.stx_btime.tv_sec), static_cast<long>(st.stx_btime.tv_nsec)};
    return true;
}

} // namespace

SideJudge::SideJudge(const Permissions& target, bool selfWrites, const std::string& targetPath)
    : m_target(target), m_selfWrites(selfWrites) {
    m_bornKnown = !targetPath.empty() && BirthOf(targetPath, m_born);
}

bool SideJudge::Older(const std::string& path) const {
    struct timespec born {};
    return m_bornKnown && BirthOf(path, born) &&
           (born.tv_sec < m_born.tv_sec ||
            (born.tv_sec == m_born.tv_sec && born.tv_nsec < m_born.tv_nsec));
}

bool SideJudge::Work(const std::string& path, SideKind kind, struct stat& st, int named) const {
    Permissions side;
    if (Permissions::OfEntry(path, st, side, named) != 0 || st.st_nlink != 1)
        return false;
    const bool byAWriter =
        (m_selfWrites && st.st_uid == ::geteuid()) || m_target.LetWrite(st.st_uid);
    // A lock that others may read could be locked by them. Where the volume keeps no modes it
    // cannot be made so: a lock is judged by what the volume holds, as it holds the file.
    return byAWriter && side.WritersWithin(m_target) &&
           (kind != SideKind::kTurn || side.ReadByNobody() ||
            side.SameOnAVolumeWithoutModes(m_target));
}

std::vector<SideFile> ListSides(const SideNames& names, const SideJudge& judge, bool* listed) {
    std::vector<SideFile> sides;
    const bool whole = ForEachSideEntry(names, [&](int, const char* entry) {
        SideFile side{names.Folder() + "/" + entry};
        if (!IsKind(names, entry, side.kind))
            return;
        // Held open while it is judged: one removed meanwhile is not listed, nor taken for the
        // file that gets its number next.
        const int named = ::open(side.path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (named < 0)
            return;
        side.work = judge.Work(side.path, side.kind, side.st, named);
        side.older = side.work && judge.Older(side.path);
        if (side.work || steps::StillNamed(side.path, named))
            sides.push_back(std::move(side));
        ::close(named);
    });
    if (listed != nullptr)
        *listed = whole;
    return sides;
}

bool SaveRunning(const std::string& path) {
    const int fd = OpenToJudge(path);
    // One that cannot be opened to be judged may be a running save's: never taken for a dead one.
    if (fd < 0)
        return errno != ENOENT;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void RemoveIfDead(const std::string& path, SideKind kind, const SideJudge* judge, bool usualCopy) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return;
    const bool own = named.st_uid == ::geteuid();
    if (usualCopy && own && S_ISLNK(named.st_mode)) {
        ::unlink(path.c_str());
        return;
    }
    struct stat judged {};
    const bool work = judge != nullptr ? judge->Work(path, kind, judged) && SameFile(judged, named)
                                       : own && S_ISREG(named.st_mode) && named.st_nlink == 1;
    if (!work)
        return;
    const int fd = OpenToJudge(path);
    if (fd < 0)
        return;
    struct stat opened {
    }, now{};
    bool dead = ::fstat(fd, &opened) == 0 && SameFile(opened, named);
    if (dead && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        dead = usualCopy && own && errno != EWOULDBLOCK && errno != EINTR;
    // Still under that name once locked.
    if (dead && ::lstat(path.c_str(), &now) == 0 && SameFile(now, opened))
        ::unlink(path.c_str());
    ::close(fd);
}

void TidyUp(const SideNames& names, const SideJudge* judge, std::vector<std::string>* copies) {
    ForEachEntry(names.Folder(), [&](int, const char* entry) {
        if (names.IsTemporary(entry))
            RemoveIfDead(names.Folder() + "/" + entry, SideKind::kTemporary, judge);
        else if (copies != nullptr && names.IsOtherSafetyCopy(entry))
            copies->push_back(names.Folder() + "/" + entry);
    });
}

void RemoveDeadCopies(const std::vector<std::string>& copies, const SideJudge* judge) {
    for (const std::string& path : copies)
        RemoveIfDead(path, SideKind::kCopy, judge);
}

} // namespace qx3::fileio
