#pragma once
// The files beside a target that bear the names of its saves' work, whether each is that work,
// and the tidy-up of those that saves which died left there. Not part of the library's
// interface.
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace qx3::fileio {

class Permissions;
class SideNames;

// What a name beside the target is for.
enum class SideKind { kJournal, kCopy, kTurn, kTemporary, kRecord };

// One entry of the folder under such a name, as it was looked at (never following a link).
struct SideFile {
    std::string path;
    SideKind kind = SideKind::kJournal;
    struct stat st {};
    // A save's work (see SideJudge); anything else is left alone.
    bool work = false;
    // Made before the file now at the target's path was (where the file system keeps births):
    // not the work of a save of that file. A save that replaces the file by a rename makes a new
    // one; a rewrite in place keeps it, and its journal is always younger.
    bool older = false;
};

// Tells a save's work from anything else at its names: a regular file with one name, made by
// someone who may write the target (judged by who they are, never by a group some file
// carries), that nobody who may not write the target may write; a lock, that nobody may read
// either. A second name of another file, a link, or a file of anyone else is never read as the
// target, written, waited for or removed.
class SideJudge {
public:
    // `selfWrites`: the user may write the target, so the user's own files are a writer's.
    // `target` is the file at the target's path, whose birth the sides' are held against.
    SideJudge(const Permissions& target, bool selfWrites, const std::string& targetPath = {});

    // Looks at the entry at the path (`st`), or at `named`, that entry opened with O_PATH, and
    // judges it.
    bool Work(const std::string& path, SideKind kind, struct stat& st, int named = -1) const;
    // True when the entry at the path was made before the target's file (both births known).
    bool Older(const std::string& path) const;

private:
    const Permissions& m_target;
    bool m_selfWrites;
    bool m_bornKnown = false;
    struct timespec m_born {};
};

// The entries of the target's folder under the names of its saves' work, judged; where the
// folder cannot be listed (`listed` false), those under the names that can be looked up.
std::vector<SideFile> ListSides(const SideNames& names, const SideJudge& judge,
                                bool* listed = nullptr);

// Whether the save that made the file still runs: a save keeps every file it makes locked for
// as long as it lasts (an open file's lock, which goes with its process, on any machine). A file
// that cannot be opened to be judged counts as a running save's.
bool SaveRunning(const std::string& path);

// Removes a save's work that is certainly dead (no writer holds its lock), still the file looked
// at when it goes, where the folder lets the user: with `judge`, whoever made it; without one
// (a target not there yet) only the user's own. Where `usualCopy` (the safety copy's own name,
// which the next good write clears), a link of the user's goes too, and so does a file of the
// user's on a file system without locks. A file that cannot be opened to be judged stays.
void RemoveIfDead(const std::string& path, SideKind kind, const SideJudge* judge,
                  bool usualCopy = false);

// Reads the target's folder once: removes at once the temporary files that killed saves of the
// target left, and, with `copies`, gathers the safety copies that failed saves left under names
// of their own, for removal once a save has succeeded.
void TidyUp(const SideNames& names, const SideJudge* judge, std::vector<std::string>* copies);

// Removes those of the gathered safety copies that are still dead.
void RemoveDeadCopies(const std::vector<std::string>& copies, const SideJudge* judge);

} // namespace qx3::fileio
