// The reader of a file that the writer saves with a safety copy: never half rewritten.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileSteps.h"
#include "Journal.h"
#include "Permissions.h"
#include "SideFiles.h"
#include "SideNames.h"
#include "Turn.h"

namespace qx3::fileio {
namespace {

using steps::LastError;

// The file as it was read, and how its readers' lock went.
struct Reading {
    Permissions permissions;
    struct stat st{};
    steps::ReadHold lock = steps::ReadHold::kHeld;
    Holder holder;
};

// Reads the target with the readers' lock, so that a rewrite of ours is never read half done,
// and gives its permissions. A file that changed while it was read (a rewrite that did not wait
// for the lock) is EAGAIN: read again.
int ReadHeld(const std::string& target, std::size_t maxBytes, std::string& out, Reading& reading,
             FileId* read) {
    out.clear();
    const int fd = steps::OpenRegular(target);
    if (fd < 0)
        return LastError();
    reading.lock = steps::HoldForReading(fd, &reading.holder);
    struct stat& before = reading.st;
    struct stat after{};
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
        error = Permissions::Of(fd, reading.permissions);
    ::close(fd);
    if (error)
        out.clear();
    else if (read != nullptr)
        *read = steps::IdOf(before);
    return error;
}

// Waits for the save that holds the target, as a save waits for another. Returns 0 once it can
// be read, or EWOULDBLOCK with `holder` saying what held it.
int WaitForTheSave(const std::string& target, std::size_t size, Holder& holder) {
    const int fd = steps::OpenRegular(target);
    if (fd < 0)
        return LastError();
    const int e = steps::WaitToRead(fd, steps::SaveWait(size), holder);
    ::close(fd);
    return e;
}

// Does away with what saves that are over left beside the target, unless a save is under way.
void TidyUp(const std::string& target, const SideNames& names, const Permissions& permissions) {
    Turn turn;
    Interrupted nothing;
    if (turn.Take(names, permissions, {}) == 0)
        (void)FinishInterrupted(target, names, permissions, true, turn.Held(), {}, nothing);
}

} // namespace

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
    const bool mayWrite = ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
    bool repaired = false; // what `told` says stays said
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A rewrite through another name of the file keeps its journal there: its mark says
        // where.
        const std::string other = steps::MarkedName(target);
        const std::string& besideOf = other.empty() ? target : other;
        const SideNames names(besideOf);
        // Looked for before the read and after it: a rewrite under way before the read started
        // has its journal there already, and one that starts during the read waits for it, or
        // changes the file while it is read, or leaves its journal there after it.
        std::vector<std::pair<std::string, ino_t>> before;
        ForEachSideEntry(names, [&](int folder, const char* entry) {
            struct stat st{};
            if (names.IsJournal(entry) && ::fstatat(folder, entry, &st, AT_SYMLINK_NOFOLLOW) == 0)
                before.emplace_back(names.Folder() + "/" + entry, st.st_ino);
        });
        Reading reading;
        if (const int e = ReadHeld(target, maxBytes, out, reading, read); e == EAGAIN)
            continue;
        else if (e != 0)
            return e;
        const SideJudge judge(reading.permissions, mayWrite, target);
        const Beside beside(names, judge);
        if (!repaired)
            told.leftAlone = beside.NotWork();
        // One that went since: a rewrite ended during the read.
        const std::vector<SideFile>& sides = beside.All();
        const bool ended = std::any_of(before.begin(), before.end(), [&](const auto& b) {
            return std::none_of(sides.begin(), sides.end(), [&](const SideFile& s) {
                return s.path == b.first && s.st.st_ino == b.second;
            });
        });
        if (ended)
            continue;
        // A save holds the file for its rewrite, and no journal of it is to be found beside
        // this name: the file is reached by another of its names, or from a folder that cannot
        // be listed, where the journal may be out of sight. It is waited for, never read
        // meanwhile.
        const std::vector<SideFile> journals = beside.WorkOf(SideKind::kJournal);
        if (reading.lock == steps::ReadHold::kBySave &&
            (reading.st.st_nlink > 1 || !beside.Listed()) &&
            std::none_of(journals.begin(), journals.end(),
                         [](const SideFile& j) { return MakerOf(j) == Maker::kSaving; })) {
            Holder holder = reading.holder;
            if (WaitForTheSave(target, static_cast<std::size_t>(reading.st.st_size), holder) ==
                EWOULDBLOCK) {
                out.clear();
                told.held = true;
                told.holder = holder;
                return EWOULDBLOCK;
            }
            continue; // read again, now that it is whole
        }
        bool again = false;
        std::vector<std::string> setAside;
        for (const SideFile& journal : beside.Open()) {
            std::string kept;
            const int e = ReadSide(journal, maxBytes, kept);
            if (e == ENOENT || e == ESTALE) {
                again = true; // finished meanwhile: read again
                break;
            }
            if (e != 0) {
                out.clear();
                if (e == EACCES || e == EPERM) {
                    // Perhaps a running save's, which this user may not read: the file is not
                    // used.
                    told.keptIn = journal.path;
                    told.savedBy = journal.st.st_uid;
                    told.unreadable = true;
                }
                return e;
            }
            if (kept == out) {
                // Whole: what is left beside it goes, unless a save is under way.
                if (mayWrite)
                    TidyUp(besideOf, names, reading.permissions);
                if (!repaired)
                    told.setAside = std::move(setAside);
                return 0;
            }
            // A save under way: what it is putting in place, never waited for; one that ended
            // meanwhile: read again. A journal that no rewrite of the file as it is could have
            // left is not its rewrite's.
            const Maker maker = MakerOf(journal);
            if (maker == Maker::kGone) {
                again = true;
                break;
            }
            const Beside::Fit fit = beside.FitOf(out, reading.st, journal, kept);
            if (!fit.belongs) {
                setAside.push_back(journal.path);
                continue;
            }
            if (maker == Maker::kSaving) {
                out = std::move(kept);
                return 0;
            }
            // An open waits for nobody longer than a moment: another save under way finishes
            // it.
            Interrupted finished;
            if (mayWrite) {
                Turn turn;
                if (turn.Take(names, reading.permissions, steps::kMoment) == EWOULDBLOCK) {
                    out = std::move(kept); // another save under way: what it puts in place
                    return 0;
                }
                const int f = FinishInterrupted(besideOf, names, reading.permissions, true,
                                                turn.Held(), steps::kMoment, finished);
                if (f == 0) {
                    if (!finished.keptIn.empty()) {
                        finished.finished = true;
                        told = finished;
                        repaired = true;
                    }
                    again = true; // read again, now that it is whole
                    break;
                }
            }
            if (repaired) {
                again = true; // another rewrite since: read again
                break;
            }
            told.held = finished.held;
            told.noLocks = finished.noLocks;
            told.holder = finished.holder;
            told.keptIn = journal.path;
            told.savedBy = journal.st.st_uid;
            told.untouched = fit.untouched;
            told.putBack = fit.putBack;
            told.setAside = std::move(setAside);
            out = std::move(kept);
            return 0;
        }
        if (again)
            continue;
        // No journal belongs to the file as it is: it is whole. Those that do not are done
        // with, where the user may.
        if (!setAside.empty() && mayWrite)
            TidyUp(besideOf, names, reading.permissions);
        if (!repaired)
            told.setAside = std::move(setAside);
        return 0;
    }
    out.clear();
    return EAGAIN;
}

} // namespace qx3::fileio
