#pragma once
// What makes a rewrite in place safe to interrupt and to read while it lasts: the turn that
// saves of one file take, the new content kept whole beside the file while it is rewritten, and
// the finishing of a rewrite that was interrupted, by whoever next saves or reads the file. Not
// part of the library's interface.
#include <chrono>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "AtomicFile.h"

namespace qx3::fileio {

class Permissions;
class SideNames;

// A save's turn at one file: the lock of "<name>.~lock" beside it, which only someone who may
// write the file can take. The lock file may be opened for writing by whoever may write the
// file and read by nobody, so that no lock on it can be had through a read-only descriptor. One
// at that name that someone who may not write the file made, or that anyone could read, is
// never waited for: it is replaced where the folder lets the user, else the save goes on
// without a turn.
class Turn {
public:
    Turn() = default;
    ~Turn() { Release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    // Waits for another save's turn until `until`. Returns 0, or EWOULDBLOCK when another save
    // held it all that time.
    int Take(const SideNames& names, const Permissions& target,
             std::chrono::steady_clock::time_point until);
    // Removes the lock file, where the user may and while it is still this one, and lets it go.
    void Release();

private:
    std::string m_path;
    int m_fd = -1;
};

// The new content of a rewrite in place, committed beside the target under its journal's name
// once it is whole on disk.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Moves the written, flushed temporary file (open and locked in `fd`) to the journal's name
    // (another beside it where that is taken), and flushes the folder. Keeps it locked.
    int Commit(const SideNames& names, const std::string& temporary, int& fd, bool durable);
    const std::string& Path() const { return m_path; }
    // The target is whole again: the journal goes.
    void Remove();
    // The target may be half rewritten and its previous content is in `copy`: the journal is
    // made to hold that content (a second name of the copy where the file system allows), so
    // whoever next reads or saves the target puts it back. Returns the journal's path, or "".
    std::string TakePrevious(const std::string& copy);

private:
    const SideNames* m_names = nullptr;
    std::string m_path;
    int m_fd = -1;
};

// Where an interrupted rewrite of the target left its journal, with the turn held: puts the
// journal's content in place, removes the journal (or, where the folder does not let the user,
// empties it) and the copies of the previous content it left, and says what it found in
// `found` (keptIn empty when there was nothing to finish). `journalLeft` tells whether a
// journal could be neither removed nor emptied: then no copy may go. Returns 0 or an errno value.
int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, Interrupted& found,
                      bool* journalLeft = nullptr);

} // namespace qx3::fileio
