#pragma once
// The names the writer makes beside a target, and the tidy-up of those that saves which died
// left there. Not part of the library's interface.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    std::string SafetyCopyPath() const;

    // A safety copy's name when the usual one is taken: "<name>a-<random>", the name cut short
    // and marked with the hash where the whole would not fit, so that no two targets share the
    // start of these names either.
    std::string OtherSafetyCopyPath(std::string_view random) const;

    // What the tidy-up looks for: names of exactly these patterns, of this target.
    bool IsTemporary(std::string_view entry) const;
    bool IsOtherSafetyCopy(std::string_view entry) const;

private:
    std::string OtherSafetyCopyStem() const;

    std::string m_folder;
    std::string m_name;
    std::size_t m_nameMax;
};

// Removes an entry of the folder (an open folder) that is certainly dead: the user's own regular
// file whose lock no writer holds, and still the file looked at when it goes. Where `usualCopy`
// (the safety copy's own name, which the next good write clears), a link of the user's goes too,
// and so does a file on a file system without locks.
void RemoveIfDead(int folder, const char* name, bool usualCopy = false);

// Reads the target's folder once: removes at once the temporary files that killed saves of the
// target left, and, with `copies`, gathers the names of safety copies that failed saves left
// under names of their own, for removal once a save has succeeded.
void TidyUp(const SideNames& names, std::vector<std::string>* copies);

// Removes those of the gathered safety copies that are still dead.
void RemoveDeadCopies(const SideNames& names, const std::vector<std::string>& copies);

} // namespace qx3::fileio
