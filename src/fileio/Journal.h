#pragma once
// What makes a rewrite in place safe to interrupt and to read while it lasts: the new content
// kept whole beside the file while it is rewritten, what tells whether a journal found beside
// the file belongs to it as it is, and the finishing of a rewrite that was interrupted, by
// whoever next saves or reads the file (with the turn, Turn.h). Not part of the library's
// interface.
#include <chrono>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "FileTypes.h"
#include "SideFiles.h"

namespace qx3::fileio {

class Permissions;
class SideNames;

// The most a journal or a copy is read to: well above the largest file the program writes.
inline constexpr std::size_t kMostKept = std::size_t{1} << 31;

// The new content of a rewrite in place, committed beside the target under its journal's name
// once it is whole on disk.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Moves the written, flushed temporary file (open and locked in `fd`) to the journal's name
    // (another beside it where that is taken, SideNames::Candidate), and flushes the folder.
    // Keeps it locked.
    int Commit(const SideNames& names, const std::string& temporary, int& fd, bool durable);
    const std::string& Path() const { return m_path; }
    // The target is whole again: the journal goes.
    void Remove();
    // The target may be half rewritten: the journal's name is given to its previous content, so
    // that whoever next reads or saves the target puts it back, and the new content moves
    // beside it under another journal's name, so that they can tell the target is this
    // rewrite's. `written` is a new file with the previous content, flushed (open and locked in
    // `fd`), or "" where there was no room for one: then the copy of the previous content
    // (`copy`) itself takes the name. Returns the path that holds the previous content, or "".
    std::string TakePrevious(const std::string& written, int& fd, const std::string& copy);

private:
    const SideNames* m_names = nullptr;
    std::string m_path;
    int m_fd = -1;
};

// The work of a target's saves beside it, as it was looked at once (ListSides), and what it says
// of the journals among it.
class Beside {
public:
    Beside(const SideNames& names, const SideJudge& judge);

    const std::vector<SideFile>& All() const { return m_sides; }
    // Whether the folder could be listed; else only the names that can be looked up were.
    bool Listed() const { return m_listed; }
    // What is at those names and is no save's work, for the user to be told of.
    std::vector<LeftAlone> NotWork() const;
    // Those of a kind that are a save's work.
    std::vector<SideFile> WorkOf(SideKind kind) const;
    // A journal whose content may still be to put in place: not empty (an emptied one is one
    // that an earlier finisher could not remove), not older than the target's file, and
    // recorded by no writer as done with.
    bool IsOpen(const SideFile& journal) const;
    // The journals that are open, newest first.
    std::vector<SideFile> Open() const;
    // The records of journals that are done with, and what each names.
    const std::vector<std::pair<SideFile, std::string>>& Records() const { return m_records; }

    // How the target's content stands to a journal beside it that holds `kept`.
    struct Fit {
        // The target is what that journal's rewrite, cut short, can leave: every byte of it
        // the new or the previous content at its place, and no longer than the longer; and
        // where it is the previous content whole, not written since the journal was. Only then
        // is the journal put in place.
        bool belongs = false;
        // The journal holds the previous content, which a failed save left to be put back.
        bool putBack = false;
        // The target still holds its previous content.
        bool untouched = false;
    };
    // `file` is the target as it was read.
    Fit FitOf(const std::string& content, const struct stat& file, const SideFile& journal,
              const std::string& kept) const;

private:
    std::vector<SideFile> m_sides;
    bool m_listed = true;
    std::set<std::string> m_done;
    std::vector<std::pair<SideFile, std::string>> m_records;
};

// Whether the save that made the journal still runs (it keeps the journal locked), has ended
// (the journal is gone), or was cut short; or, for a journal this user cannot read, unknown.
enum class Maker { kSaving, kGone, kCutShort, kUnknown };
Maker MakerOf(const SideFile& journal);

// The side file's content, while it is still the file listed. Returns 0 or an errno value.
int ReadSide(const SideFile& side, std::size_t maxBytes, std::string& out);

// Where an interrupted rewrite of the target left its journal, with the turn held: puts in place
// the newest journal of a save that is over that belongs to the target as it is (Beside::Fit),
// and is done with every journal of a save that is over: removes it, or where the folder does not
// let the user (another's, in a sticky folder), records beside it that it is done with
// ("<name>r-<digits>"), so that nobody ever puts it in place again; a journal is never written.
// Journals that do not belong are told in `found.setAside`. Then removes the copies of the
// previous content and the temporary files that saves which are over left, and records of
// journals that are gone. Says what it found in `found` (keptIn empty when nothing was put in
// place), with what at the names of a save's work it left alone. A journal it could neither
// remove nor record gives its errno in `unrecorded`, and then no copy goes. A journal whose save
// still runs (one that had no turn) is not interrupted, and is left to it. The target is written
// only while held (steps::HoldForRewrite, each other save waited for as long as `wait`): where it
// cannot be, nothing is done and `found` says what held it (EWOULDBLOCK), or that the file system
// keeps no locks (ENOLCK). A journal still to be put in place that cannot be opened counts as a
// running save's, which this user cannot finish (EACCES, `found` saying whose it is). Returns 0
// or an errno value.
int FinishInterrupted(const std::string& target, const SideNames& names,
                      const Permissions& permissions, bool durable, bool turnHeld,
                      std::chrono::milliseconds wait, Interrupted& found,
                      int* unrecorded = nullptr);

} // namespace qx3::fileio
