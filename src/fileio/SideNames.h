#pragma once
// The names the writer makes beside a target, and the tidy-up of those that saves which died
// left there. Not part of the library's interface.
#include <cstddef>
#include <string>
#include <string_view>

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

    // The safety copy's name when its own is taken by something not the writer's:
    // "<name>a-<random>", the name cut short where it must be. No later write looks for it, and
    // it matches no pattern the tidy-up removes.
    std::string OtherSafetyCopyPath(std::string_view random) const;

    // What the tidy-up looks for: a name of exactly this pattern, of this target.
    bool IsTemporary(std::string_view entry) const;

private:
    std::string m_folder;
    std::string m_name;
    std::size_t m_nameMax;
};

// Removes an entry of the folder (an open folder) that is certainly dead: the user's own regular
// file whose lock no writer holds, and still the file looked at when it goes.
void RemoveIfDead(int folder, const char* name);

// Removes the temporary files that killed saves of the target left.
void TidyUp(const SideNames& names);

} // namespace qx3::fileio
