#pragma once
// The names the writer makes beside a target, and the making of files under names nobody can
// foresee. IsTemporaryFileName and MakeLocked serve callers outside the library too.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace qx3::fileio {

// The names the writer makes beside one target: its temporary files "<stem>.~<pid>-<random>.tmp"
// and its safety copies. Each fits the file system's limit whatever the target's name.
class SideNames {
public:
    explicit SideNames(const std::string& target);

    const std::string& Folder() const { return m_folder; }

    // The whole name, cut short where ".~<pid>-<random>.tmp" would take it past the limit.
    std::string_view TemporaryStem() const;
    std::string TemporaryPath(std::string_view random) const;

    // "<name>a" wherever it fits. For a name at the limit, the name cut short and marked with a
    // hash of the whole name, keeping its extension and the trailing "a": the same target always
    // gets the same copy, so the next write finds it, and no two targets in a folder share one.
    std::string SafetyCopyPath() const { return SidePath("a"); }

    // A rewrite in place's new content, whole on disk before the target is touched: "<name>n",
    // or another Candidate where that is taken, cut short and marked as the safety copy's.
    std::string JournalPath() const { return SidePath("n"); }

    // The files whose lock saves of the target take turns through: "<name>.~lock", and where
    // what no save made has that name, "<name>.~lock1" to "<name>.~lock3", in that order.
    static constexpr int kTurnNames = 4;
    std::string TurnPath(int which = 0) const {
        return SidePath(which == 0 ? std::string(".~lock") : ".~lock" + std::to_string(which));
    }
    bool IsTurn(std::string_view entry) const;

    // A record that a journal beside the target, which its finisher could not remove, is done
    // with: "<name>r-<digits>", cut short and marked as the safety copy's.
    bool IsRecord(std::string_view entry) const { return IsOther(entry, 'r'); }

    // The names a safety copy ('a'), a journal ('n') or a record ('r') may take, attempt by
    // attempt: the usual name (a record has none), then "<name><letter>-" with 16 digits, the
    // cut-short and marked stem where the whole would not fit: first kFixedOthers fixed ones,
    // which whoever may not list the folder finds by looking them up, then random ones, only
    // with `randomToo`. "" once there are no more, or where no random part could be had.
    static constexpr int kFixedOthers = 3;
    static constexpr int kRandomOthers = 3;
    std::string Candidate(char letter, int attempt, bool randomToo) const;
    // The names of a save's work that a folder which cannot be listed is looked at for.
    std::vector<std::string> FixedEntries() const;

    // What the tidy-up and the readers look for: names of exactly these patterns, of this target.
    bool IsTemporary(std::string_view entry) const;
    bool IsOtherSafetyCopy(std::string_view entry) const { return IsOther(entry, 'a'); }
    bool IsSafetyCopy(std::string_view entry) const {
        return m_folder + "/" + std::string(entry) == SafetyCopyPath() || IsOtherSafetyCopy(entry);
    }
    bool IsJournal(std::string_view entry) const {
        return m_folder + "/" + std::string(entry) == JournalPath() || IsOther(entry, 'n');
    }

private:
    // "<name><suffix>", or for a name with no room for it, the name cut short and marked.
    std::string SidePath(std::string_view suffix) const;
    std::string OtherStem(char letter) const;
    bool IsOther(std::string_view entry, char letter) const;

    std::string m_folder;
    std::string m_name;
    std::size_t m_nameMax;
};

// Calls `each` with the open folder and the name of every entry of the folder, read once.
// Returns false where the folder could not be listed.
bool ForEachEntry(const std::string& folder, const std::function<void(int, const char*)>& each);

// As ForEachEntry, for what may be the work of the target's saves: where the folder cannot be
// listed, those of its fixed names that are there (SideNames::FixedEntries). Returns false
// where it could not be listed.
bool ForEachSideEntry(const SideNames& names, const std::function<void(int, const char*)>& each);

// Moves `from` to the first candidate name for `letter` (SideNames::Candidate) that nothing has,
// from attempt `first` on; random names only where everyone who may pass through the folder may
// list it. Returns 0 with the name in `path`, EEXIST where every one is taken, or another errno.
int RenameToCandidate(const SideNames& names, char letter, const std::string& from,
                      std::string& path, int first = 0);

// Makes a temporary file beside the target as MakeLocked does, with `mode`: open for writing,
// locked, and under a name nobody can foresee; `prepare`, where given, is done to it before it
// has that name (where the file system makes files without one; else the moment it is made).
// Returns 0 or an errno value.
int MakeTemporary(const SideNames& names, mode_t mode, std::string& path, int& fd,
                  const std::function<void(int)>& prepare = {});

// True for the name of a writer's temporary file, "<name>.~<pid>-<random>.tmp".
bool IsTemporaryFileName(std::string_view fileName);

// Makes something new with `make`, under a name nobody can foresee, and locks it before anything
// goes in: a tidy-up removes only what it can lock, so it never takes the thing from its maker.
// `make` sets the path, makes the file or folder there and returns it open, or -1 with errno
// set (EEXIST: the name was taken; it leaves nothing behind). One that someone else holds, or
// that a tidy-up took between its making and the lock, is passed over for another, a few times;
// on a file system without locks there is no tidy-up that could take it. Returns 0, with the
// path and the locked descriptor, or an errno value.
int MakeLocked(const std::function<int(std::string& path)>& make, std::string& path, int& fd);

} // namespace qx3::fileio
