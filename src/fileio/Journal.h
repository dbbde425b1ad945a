#pragma once
// What makes a rewrite in place safe to interrupt and to read while it lasts: the new content
// kept whole beside the file while it is rewritten, and the finishing of a rewrite that was
// interrupted, by whoever next saves or reads the file (with the turn, Turn.h). Not part of the
// library's interface.
#include <chrono>
#include <string>

#include <sys/types.h>

#include "AtomicFile.h"

namespace qx3::fileio {

class Permissions;
class SideNames;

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
    // The target may be half rewritten: the journal is made to hold its previous content, so
    // that whoever next reads or saves the target puts it back. `written` is a new file with that
    // content, flushed (open and locked in `fd`), or "" where there was no room for one: then
    // the copy of the previous content (`copy`) itself becomes the journal. Returns the
    // journal's path, or "".
    std::string TakePrevious(const std::string& written, int& fd, const std::string& copy);

private:
    const SideNames* m_names = nullptr;
    std::string m_path;
    int m_fd = -1;
};

// Where an interrupted rewrite of the target left its journal, with the turn held: puts the
// newest journal of a save that is over in place, and is done with every journal of a save that
// is over: removes it, or where the folder does not let the user (another's, in a sticky
// folder), records beside it that it is done with ("<name>r-<random>"), so that nobody ever
// puts it in place again; a journal is never written. Then removes the copies of the previous
// content that saves which are over left, and records of journals that are gone. Says what it
// found in `found` (keptIn empty when there was nothing to finish), with what at the names of a
// save's work it left alone. A journal it could neither remove nor record gives its errno in
// `unrecorded`, and then no copy goes. A journal whose save still runs (one that had no turn) is
// not interrupted, and is left to it. The target is written only while held
// (steps::HoldForRewrite, another save waited for until `until`): where it cannot be, nothing
// is done and `found` says what held it (EWOULDBLOCK). A journal still to be put in place that
// cannot be opened counts as a running save's, which this user cannot finish (EACCES, `found`
// saying whose it is). Returns 0 or an errno value.
int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, bool turnHeld,
                      std::chrono::steady_clock::time_point until, Interrupted& found,
                      int* unrecorded = nullptr);

} // namespace qx3::fileio
