#pragma once
// The names the writer makes beside a target, and the tidy-up of those that saves which died
// left there. Not part of the library's interface.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

    // A safety copy's name when the usual one is taken: "<name>a-<random>", the name cut short
    // and marked with the hash where the whole would not fit, so that no two targets share the
    // start of these names either.
    std::string OtherSafetyCopyPath(std::string_view random) const {
        return m_folder + "/" + OtherStem('a') + std::string(random);
    }

    // A rewrite in place's new content, whole on disk before the target is touched: "<name>n",
    // or "<name>n-<random>" where that is taken, cut short and marked as the safety copy's.
    std::string JournalPath() const { return SidePath("n"); }
    std::string OtherJournalPath(std::string_view random) const {
        return m_folder + "/" + OtherStem('n') + std::string(random);
    }

    // The files whose lock saves of the target take turns through: "<name>.~lock", and where
    // what no save made has that name, "<name>.~lock1" to "<name>.~lock3", in that order.
    static constexpr int kTurnNames = 4;
    std::string TurnPath(int which = 0) const {
        return SidePath(which == 0 ? std::string(".~lock") : ".~lock" + std::to_string(which));
    }
    bool IsTurn(std::string_view entry) const;

    // A record that a journal beside the target, which its finisher could not remove, is done
    // with: "<name>r-<random>", cut short and marked as the safety copy's.
    std::string RecordPath(std::string_view random) const {
        return m_folder + "/" + OtherStem('r') + std::string(random);
    }
    bool IsRecord(std::string_view entry) const { return IsOther(entry, 'r'); }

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
void ForEachEntry(const std::string& folder, const std::function<void(int, const char*)>& each);

// Makes a temporary file beside the target as MakeLocked does, with `mode`: open for writing,
// locked, and under a name nobody can foresee; `prepare`, where given, is done to it before it
// has that name (where the file system makes files without one; else the moment it is made).
// Returns 0 or an errno value.
int MakeTemporary(const SideNames& names, mode_t mode, std::string& path, int& fd,
                  const std::function<void(int)>& prepare = {});

} // namespace qx3::fileio
