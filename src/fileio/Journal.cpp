#include "Journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"
#include "SideFiles.h"
#include "SideNames.h"
#include "Turn.h"

namespace qx3::fileio {
namespace {

using steps::kOpenFlags;
using steps::LastError;
using steps::SameFile;
using steps::StillNamed;

// The most a journal or a copy is read to: well above the largest file the program writes.
constexpr std::size_t kMostKept = std::size_t{1} << 31;

using Side = SideFile;

// What at the names of a save's work is not a save's work, for the user to be told of.
std::vector<LeftAlone> LeftAloneIn(const std::vector<Side>& sides) {
    std::vector<LeftAlone> left;
    for (const Side& side : sides)
        if (!side.work)
            left.push_back({side.path, side.st.st_uid});
    return left;
}

// Those of `kind` that are a save's work.
std::vector<Side> WorkOf(const std::vector<Side>& sides, SideKind kind) {
    std::vector<Side> work;
    for (const Side& side : sides)
        if (side.work && side.kind == kind)
            work.push_back(side);
    return work;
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

// True when one of the copies holds exactly `content`.
bool AnyHolds(const std::vector<Side>& copies, const std::string& content) {
    for (const Side& copy : copies) {
        std::string held;
        if (static_cast<std::size_t>(copy.st.st_size) == content.size() &&
            ReadSide(copy, kMostKept, held) == 0 && held == content)
            return true;
    }
    return false;
}

// What tells one journal from every other, for a record that it is done with: its file, its
// last change of content (which only a writer of it can make) and its size.
std::string IdentityOf(const struct stat& st) {
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
           std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_size) + "\n";
}

// The journals that records made by writers say are done with, by identity; with `byRecord`,
// what each record names.
std::set<std::string> DoneWith(const std::vector<Side>& sides,
                               std::vector<std::pair<Side, std::string>>* byRecord = nullptr) {
    std::set<std::string> done;
    for (const Side& record : WorkOf(sides, SideKind::kRecord)) {
        std::string named;
        if (ReadSide(record, 256, named) != 0)
            continue;
        done.insert(named);
        if (byRecord != nullptr)
            byRecord->emplace_back(record, named);
    }
    return done;
}

// A journal whose content is still to be put in place: not empty (an emptied one is one that an
// earlier finisher could not remove), not older than the target's file, and recorded by no
// writer as done with.
bool StillOpen(const Side& journal, const std::set<std::string>& done) {
    return journal.st.st_size > 0 && !journal.older && done.count(IdentityOf(journal.st)) == 0;
}

// Records beside the target that the journal is done with: a new file of the user's, whole on
// disk before the target changes again, that anyone may read and nobody write (until then, as
// every temporary file, open for writing to whoever may write the target). Returns 0 or an
// errno value.
int Record(const SideNames& names, const Permissions& target, const Side& journal) {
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
    constexpr int kAttempts = 4;
    for (int attempt = 0; !error && attempt < kAttempts; ++attempt) {
        std::string random;
        error = steps::RandomPart(random);
        if (!error)
            error = steps::RenameNoReplace(temporary, names.RecordPath(random));
        if (!error) {
            steps::SyncFolder(temporary);
            ::close(fd);
            return 0;
        }
        if (error == EEXIST && attempt + 1 < kAttempts)
            error = 0;
    }
    ::unlink(temporary.c_str());
    ::close(fd);
    return error;
}

// Removes the side file while the name still holds the file listed. True when it is gone.
bool RemoveListed(const Side& side) {
    struct stat now{};
    if (::lstat(side.path.c_str(), &now) != 0)
        return errno == ENOENT;
    return SameFile(now, side.st) && ::unlink(side.path.c_str()) == 0;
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
    struct stat now{};
    if (::lstat(journal.path.c_str(), &now) != 0 || !SameFile(now, journal.st))
        return Maker::kGone;
    return SaveRunning(journal.path) ? Maker::kSaving : Maker::kCutShort;
}

} // namespace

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

std::string Journal::TakePrevious(const std::string& written, int& fd, const std::string& copy) {
    if (m_fd < 0 || m_names == nullptr || !StillNamed(m_path, m_fd))
        return {};
    // The new file, or without room for one, the copy itself, takes the journal's name.
    const bool renamed = !written.empty() && ::rename(written.c_str(), m_path.c_str()) == 0;
    if (!renamed && ::rename(copy.c_str(), m_path.c_str()) != 0)
        return {};
    steps::SyncFolder(m_path);
    ::close(m_fd); // the new content, no longer named
    m_fd = -1;
    if (renamed) {
        ::close(fd);
        fd = -1;
    }
    return m_path;
}

int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, bool turnHeld,
                      Interrupted& found, int* unrecorded) {
    found = {};
    if (unrecorded != nullptr)
        *unrecorded = 0;
    const SideJudge judge(permissions, true, target);
    const std::vector<Side> sides = ListSides(names, judge);
    found.leftAlone = LeftAloneIn(sides);
    std::vector<std::pair<Side, std::string>> records;
    const std::set<std::string> done = DoneWith(sides, &records);
    // Journals of saves that are over; of those, the ones still to be put in place.
    std::vector<Side> over, open;
    for (const Side& journal : WorkOf(sides, SideKind::kJournal)) {
        if (MakerOf(journal) != Maker::kCutShort)
            continue;
        over.push_back(journal);
        if (StillOpen(journal, done))
            open.push_back(journal);
    }
    if (const Side* journal = Newest(open)) {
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
            const std::vector<Side> copies = WorkOf(sides, SideKind::kCopy);
            found.keptIn = journal->path;
            found.savedBy = journal->st.st_uid;
            found.untouched = AnyHolds(copies, now);
            found.putBack = AnyHolds(copies, kept);
            (void)steps::HoldForRewrite(fd, turnHeld);
            error = steps::WriteOver(fd, kept, durable);
        }
        if (::close(fd) != 0 && !error)
            error = LastError();
        if (error)
            return error; // the journal stays, for the next to finish
    }
    // Each journal of a save that is over goes, or is recorded as done with: never written.
    int left = 0;
    for (const Side& journal : over)
        if (!RemoveListed(journal) && StillOpen(journal, done))
            if (const int e = Record(names, permissions, journal))
                left = e;
    if (unrecorded != nullptr)
        *unrecorded = left;
    if (left != 0)
        return 0; // its copies must outlast it
    // Records of journals that are gone, and the copies of the saves that were over: a copy
    // that a failed save left otherwise stays until a save succeeds.
    for (const auto& [record, named] : records) {
        // A plain copy for the lambda: clang before 16 cannot capture a structured binding.
        const std::string journalId = named;
        struct stat now{};
        const bool journalThere = std::any_of(sides.begin(), sides.end(), [&](const Side& s) {
            return s.kind == SideKind::kJournal && IdentityOf(s.st) == journalId &&
                   ::lstat(s.path.c_str(), &now) == 0 && SameFile(now, s.st);
        });
        if (!journalThere)
            (void)RemoveListed(record);
    }
    if (!over.empty())
        for (const Side& copy : WorkOf(sides, SideKind::kCopy))
            RemoveIfDead(copy.path, SideKind::kCopy, &judge);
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
    const bool mayWrite = ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
    bool repaired = false; // what `told` says stays said
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Looked for before the read and after it: a rewrite under way before the read started
        // has its journal there already, and one that starts during the read waits for it, or
        // changes the file while it is read, or leaves its journal there after it.
        std::vector<std::pair<std::string, ino_t>> before;
        ForEachEntry(names.Folder(), [&](int folder, const char* entry) {
            struct stat st{};
            if (names.IsJournal(entry) && ::fstatat(folder, entry, &st, AT_SYMLINK_NOFOLLOW) == 0)
                before.emplace_back(names.Folder() + "/" + entry, st.st_ino);
        });
        Permissions permissions;
        if (const int e = ReadHeld(target, maxBytes, out, permissions, read); e == EAGAIN)
            continue;
        else if (e != 0)
            return e;
        const SideJudge judge(permissions, mayWrite, target);
        const std::vector<Side> sides = ListSides(names, judge);
        if (!repaired)
            told.leftAlone = LeftAloneIn(sides);
        // One that went since: a rewrite ended during the read.
        const bool ended = std::any_of(before.begin(), before.end(), [&](const auto& b) {
            return std::none_of(sides.begin(), sides.end(), [&](const Side& s) {
                return s.path == b.first && s.st.st_ino == b.second;
            });
        });
        if (ended)
            continue;
        const std::set<std::string> done = DoneWith(sides);
        std::vector<Side> journals;
        for (const Side& journal : WorkOf(sides, SideKind::kJournal))
            if (StillOpen(journal, done))
                journals.push_back(journal);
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
        if (kept == out) {
            // Whole: what is left beside it goes, unless a save is under way.
            Turn turn;
            Interrupted nothing;
            if (mayWrite && turn.Take(names, permissions, std::chrono::steady_clock::now()) == 0)
                (void)FinishInterrupted(target, names, permissions, true, turn.Held(), nothing);
            return 0;
        }
        // A save under way: what it is putting in place, never waited for; one that ended
        // meanwhile: read again.
        if (const Maker maker = MakerOf(*journal); maker == Maker::kGone) {
            continue;
        } else if (maker == Maker::kSaving) {
            out = std::move(kept);
            return 0;
        }
        if (mayWrite) {
            Turn turn;
            if (turn.Take(names, permissions,
                          std::chrono::steady_clock::now() + steps::kSaveWait) == EWOULDBLOCK) {
                out = std::move(kept); // another save under way: what it puts in place
                return 0;
            }
            Interrupted finished;
            if (FinishInterrupted(target, names, permissions, true, turn.Held(), finished) == 0) {
                if (finished.keptIn.empty())
                    continue; // finished by another meanwhile
                finished.finished = true;
                told = finished;
                repaired = true;
                continue; // read again, now that it is whole
            }
        }
        if (repaired)
            continue; // another rewrite since: read again
        const std::vector<Side> copies = WorkOf(sides, SideKind::kCopy);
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
