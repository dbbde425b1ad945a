#include "Journal.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"
#include "SideNames.h"

namespace qx3::fileio {
namespace {

using steps::kOpenFlags;
using steps::LastError;
using steps::SameFile;
using steps::StillNamed;

// A file beside the target as the user is told of it: what it is, and who may remove it.
LeftAlone Told(const SideFile& side) {
    LeftAlone told{.path = side.path,
                   .madeBy = side.st.st_uid,
                   .id = steps::IdOf(side.st),
                   .type = side.st.st_mode & S_IFMT,
                   .names = side.st.st_nlink};
    const std::string folder = steps::FolderOf(side.path);
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0) {
        const uid_t self = ::geteuid();
        told.sticky = (st.st_mode & S_ISVTX) != 0;
        told.folderOwner = st.st_uid;
        told.removable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
                         (!told.sticky || self == 0 || self == side.st.st_uid || self == st.st_uid);
    }
    return told;
}

bool Newer(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// What tells one journal from every other, for a record that it is done with: its file, its
// last change of content (which only a writer of it can make) and its size.
std::string IdentityOf(const struct stat& st) {
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
           std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_size) + "\n";
}

// True when `content` is what a rewrite of `before` into `after`, cut short at any point, can
// leave: its pages written in any order (as a power failure may leave them), every byte is the
// one or the other at its place, a byte beyond `before` not written yet reading 0, and it is no
// longer than the longer of the two.
bool CutShortOf(std::string_view content, std::string_view after, std::string_view before) {
    if (content.size() > std::max(after.size(), before.size()))
        return false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (!(i < after.size() && c == after[i]) &&
            !(i < before.size() ? c == before[i] : c == '\0'))
            return false;
    }
    return true;
}

// Records beside the target that the journal is done with: a new file of the user's, whole on
// disk before the target changes again, that anyone may read and nobody write (until then, as
// every temporary file, open for writing to whoever may write the target). Returns 0 or an
// errno value.
int Record(const SideNames& names, const Permissions& target, const SideFile& journal,
           std::string& path) {
    std::string temporary;
    int fd = -1;
    if (const int e = MakeTemporary(names, 0600, temporary, fd,
                                    [&](int made) { target.GiveBeside(made, 2); }))
        return e;
    std::size_t done = 0;
    int error = steps::WriteAll(fd, IdentityOf(journal.st), done);
    const AclPointer readable(::acl_from_mode(0444));
    if (!error && (!readable || ::acl_set_fd(fd, readable.get()) != 0))
        (void)::fchmod(fd, 0444);
    if (!error && steps::Sync(fd) != 0)
        error = LastError();
    if (!error)
        error = RenameToCandidate(names, 'r', temporary, path);
    if (!error)
        steps::SyncFolder(path);
    else
        ::unlink(temporary.c_str());
    ::close(fd);
    return error;
}

// Removes the side file while the name still holds the file listed. True when it is gone.
bool RemoveListed(const SideFile& side) {
    struct stat now{};
    if (::lstat(side.path.c_str(), &now) != 0)
        return errno == ENOENT;
    return SameFile(now, side.st) && ::unlink(side.path.c_str()) == 0;
}

bool StillThere(const SideFile& side) {
    struct stat now{};
    return ::lstat(side.path.c_str(), &now) == 0 && SameFile(now, side.st);
}

} // namespace

Journal::~Journal() { Remove(); }

int Journal::Commit(const SideNames& names, const std::string& temporary, int& fd,
                    bool durable) {
    m_names = &names;
    std::string path;
    if (const int e = RenameToCandidate(names, 'n', temporary, path))
        return e;
    m_path = std::move(path);
    m_fd = std::exchange(fd, -1);
    if (durable)
        steps::SyncFolder(m_path);
    return 0;
}

void Journal::Remove() {
    if (m_fd < 0)
        return;
    if (StillNamed(m_path, m_fd))
        (void)::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

std::string Journal::TakePrevious(const std::string& written, int& fd, const std::string& copy) {
    if (m_fd < 0 || m_names == nullptr || !StillNamed(m_path, m_fd))
        return {};
    const std::string& previous = written.empty() ? copy : written;
    // The newest journal is the one put in place: the copy was made before the new content.
    if (written.empty())
        (void)::utimensat(AT_FDCWD, copy.c_str(), nullptr, 0);
    std::string path = m_path;
    std::string aside;
    if (RenameToCandidate(*m_names, 'n', m_path, aside, 1) == 0) {
        if (::rename(previous.c_str(), m_path.c_str()) != 0) {
            (void)::rename(aside.c_str(), m_path.c_str());
            return {};
        }
    } else if (RenameToCandidate(*m_names, 'n', previous, path, 1) != 0) {
        // No name is left for both: the previous content goes back all the same.
        path = m_path;
        if (::rename(previous.c_str(), m_path.c_str()) != 0)
            return {};
    }
    steps::SyncFolder(path);
    ::close(m_fd); // the new content, a journal no longer this save's
    m_fd = -1;
    if (!written.empty()) {
        ::close(fd);
        fd = -1;
    }
    return path;
}

Beside::Beside(const SideNames& names, const SideJudge& judge)
    : m_sides(ListSides(names, judge, &m_listed)) {
    for (const SideFile& record : WorkOf(SideKind::kRecord)) {
        std::string named;
        if (ReadSide(record, 256, named) != 0)
            continue;
        m_done.insert(named);
        m_records.emplace_back(record, named);
    }
}

std::vector<LeftAlone> Beside::NotWork() const {
    std::vector<LeftAlone> left;
    for (const SideFile& side : m_sides)
        if (!side.work)
            left.push_back(Told(side));
    return left;
}

std::vector<SideFile> Beside::WorkOf(SideKind kind) const {
    std::vector<SideFile> work;
    for (const SideFile& side : m_sides)
        if (side.work && side.kind == kind)
            work.push_back(side);
    return work;
}

bool Beside::IsOpen(const SideFile& journal) const {
    return journal.st.st_size > 0 && !journal.older &&
           m_done.count(IdentityOf(journal.st)) == 0;
}

std::vector<SideFile> Beside::Open() const {
    std::vector<SideFile> open;
    for (const SideFile& journal : WorkOf(SideKind::kJournal))
        if (IsOpen(journal))
            open.push_back(journal);
    std::stable_sort(open.begin(), open.end(),
                     [](const SideFile& a, const SideFile& b) { return Newer(a.st, b.st); });
    return open;
}

Beside::Fit Beside::FitOf(const std::string& content, const struct stat& file,
                          const SideFile& journal, const std::string& kept) const {
    // What the rewrite was from or to: a copy of the previous content beside it, or, for a
    // journal that a failed save gave the previous content, the new content moved aside as
    // another journal. Copies are tried first.
    Fit fit;
    for (const SideKind kind : {SideKind::kCopy, SideKind::kJournal})
        for (const SideFile& other : WorkOf(kind)) {
            if (other.path == journal.path ||
                std::max(static_cast<std::size_t>(other.st.st_size), kept.size()) < content.size())
                continue;
            std::string held;
            if (ReadSide(other, kMostKept, held) != 0 ||
                !(CutShortOf(content, kept, held) || CutShortOf(content, held, kept)))
                continue;
            // The previous content whole, written after the journal: a later save's, which
            // the journal must not undo.
            if (kind == SideKind::kCopy && held == content && Newer(file, journal.st))
                continue;
            fit.belongs = true;
            fit.putBack = kind == SideKind::kJournal || held == kept;
            fit.untouched = kind == SideKind::kCopy && held == content;
            return fit;
        }
    return fit;
}

Maker MakerOf(const SideFile& journal) {
    if (!StillThere(journal))
        return Maker::kGone;
    if (::faccessat(AT_FDCWD, journal.path.c_str(), R_OK, AT_EACCESS) != 0)
        return errno == ENOENT ? Maker::kGone : Maker::kUnknown;
    return SaveRunning(journal.path) ? Maker::kSaving : Maker::kCutShort;
}

int ReadSide(const SideFile& side, std::size_t maxBytes, std::string& out) {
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

int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, bool turnHeld,
                      std::chrono::milliseconds wait, Interrupted& found, int* unrecorded) {
    found = {};
    if (unrecorded != nullptr)
        *unrecorded = 0;
    const SideJudge judge(permissions, true, target);
    const Beside beside(names, judge);
    found.leftAlone = beside.NotWork();
    // Journals of saves that are over; of those, the ones that may still be put in place.
    std::vector<SideFile> over, open;
    for (const SideFile& journal : beside.WorkOf(SideKind::kJournal)) {
        const Maker maker = MakerOf(journal);
        if (maker == Maker::kUnknown && beside.IsOpen(journal)) {
            // Perhaps a running save's, perhaps one cut short: never finished, never removed.
            found.keptIn = journal.path;
            found.savedBy = journal.st.st_uid;
            found.unreadable = true;
            return EACCES;
        }
        if (maker == Maker::kCutShort)
            over.push_back(journal);
    }
    const auto isOver = [&over](const SideFile& side) {
        return std::any_of(over.begin(), over.end(),
                           [&side](const SideFile& j) { return j.path == side.path; });
    };
    for (const SideFile& journal : beside.Open())
        if (isOver(journal))
            open.push_back(journal);
    // Held from the first look at the target to the last journal gone: another finisher, or a
    // save, comes after and finds it whole.
    int fd = -1;
    const auto close = [&fd] {
        const int e = fd >= 0 && ::close(fd) != 0 ? LastError() : 0;
        fd = -1;
        return e;
    };
    if (!open.empty()) {
        fd = ::open(target.c_str(), O_RDWR | kOpenFlags);
        if (fd < 0)
            return LastError();
        const steps::Hold held = steps::HoldForRewrite(fd, turnHeld, wait, &found.holder);
        if (held == steps::Hold::kNone || held == steps::Hold::kNoLocks) {
            found.held = held == steps::Hold::kNone;
            found.noLocks = held == steps::Hold::kNoLocks;
            found.keptIn = open.front().path;
            found.savedBy = open.front().st.st_uid;
            close();
            return found.held ? EWOULDBLOCK : ENOLCK;
        }
        std::string content;
        struct stat st{};
        int error = steps::ReadOpened(fd, kMostKept, content, st);
        for (const SideFile& journal : open) {
            if (error)
                break;
            std::string kept;
            error = ReadSide(journal, kMostKept, kept);
            // Finished by another while this one waited: nothing more to do here.
            if (error == ENOENT || error == ESTALE || (!error && !StillThere(journal))) {
                close();
                return 0;
            }
            if (error || content == kept)
                break;
            const Beside::Fit fit = beside.FitOf(content, st, journal, kept);
            if (!fit.belongs) {
                found.setAside.push_back(journal.path);
                continue;
            }
            found.keptIn = journal.path;
            found.savedBy = journal.st.st_uid;
            found.untouched = fit.untouched;
            found.putBack = fit.putBack;
            if (held == steps::Hold::kShared)
                steps::TryWholeHold(fd);
            error = steps::WriteOver(fd, kept, durable);
            break;
        }
        if (error) {
            close();
            return error; // the journal stays, for the next to finish
        }
    }
    // Each journal of a save that is over goes, or is recorded as done with: never written.
    int left = 0;
    for (const SideFile& journal : over) {
        if (RemoveListed(journal) || !beside.IsOpen(journal))
            continue;
        std::string record;
        if (const int e = Record(names, permissions, journal, record))
            left = e;
        else if (found.record.empty())
            found.record = record;
    }
    // The mark of a rewrite through this name that is over goes with its journal: taken only
    // while the file is held, so never from a rewrite under way.
    if (left == 0 && steps::RewriteMark(target) == target) {
        if (fd < 0) {
            fd = ::open(target.c_str(), O_RDWR | kOpenFlags);
            if (fd >= 0 && steps::HoldForRewrite(fd, turnHeld, {}) == steps::Hold::kNone)
                close();
        }
        if (fd >= 0)
            steps::UnmarkRewrite(fd);
    }
    if (const int e = close())
        return e;
    if (unrecorded != nullptr)
        *unrecorded = left;
    if (left != 0)
        return 0; // its copies must outlast it
    // Records of journals that are gone, and the copies and temporary files of the saves that
    // were over: a copy that a failed save left otherwise stays until a save succeeds.
    const std::vector<SideFile>& sides = beside.All();
    for (const auto& entry : beside.Records()) {
        const std::string& named = entry.second;
        const bool journalThere = std::any_of(sides.begin(), sides.end(), [&](const SideFile& s) {
            return s.kind == SideKind::kJournal && IdentityOf(s.st) == named && StillThere(s);
        });
        if (!journalThere)
            (void)RemoveListed(entry.first);
    }
    if (!over.empty())
        for (const SideKind kind : {SideKind::kCopy, SideKind::kTemporary})
            for (const SideFile& side : beside.WorkOf(kind))
                RemoveIfDead(side.path, kind, &judge);
    // What the folder kept its finisher from removing, for the user to be told: the dead save's
    // journal, copies and temporary files, and its lock where the user may not remove it.
    if (!found.keptIn.empty())
        for (const SideFile& side : sides) {
            bool ended = false;
            if (side.kind == SideKind::kJournal)
                ended = isOver(side);
            else if (side.kind == SideKind::kTurn)
                ended = !Told(side).removable;
            else if (side.kind != SideKind::kRecord)
                ended = !SaveRunning(side.path);
            if (side.work && ended && StillThere(side))
                found.stayed.push_back(Told(side));
        }
    return 0;
}

} // namespace qx3::fileio
