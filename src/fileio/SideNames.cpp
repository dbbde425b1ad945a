#include "SideNames.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"

namespace qx3::fileio {
namespace {

using steps::LastError;
using steps::SameFile;
using steps::StillNamed;

// The file system's limit on the length of a name in the folder, in bytes.
std::size_t NameMax(const std::string& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

// The start of the name, at most `room` bytes, not ending inside a UTF-8 character.
std::string_view CutName(std::string_view name, std::size_t room) {
    if (name.size() <= room)
        return name;
    std::size_t end = room;
    // A UTF-8 character has at most three continuation bytes; a name that is not UTF-8 is cut
    // where it must be.
    for (int back = 0;
         back < 3 && end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80; ++back)
        --end;
    return name.substr(0, end);
}

// 64-bit FNV-1a in hexadecimal: the same on every run and every machine.
std::string Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return hex;
}

bool LowerHex(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Removes what MakeLocked made a moment ago, a file or an empty folder.
void RemoveMade(const std::string& path, int fd) {
    struct stat st{};
    if (::fstat(fd, &st) == 0)
        (void)(S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str()));
}

} // namespace

SideNames::SideNames(const std::string& target)
    : m_folder(steps::FolderOf(target)), m_name(steps::NameOf(target)),
      m_nameMax(NameMax(m_folder)) {}

std::string_view SideNames::TemporaryStem() const {
    // A process id has at most 9 digits, the random part 16.
    constexpr std::size_t kRoomForSuffix = 32;
    return CutName(m_name, m_nameMax > kRoomForSuffix ? m_nameMax - kRoomForSuffix : 1);
}

std::string SideNames::TemporaryPath(std::string_view random) const {
    return m_folder + "/" + std::string(TemporaryStem()) + ".~" + std::to_string(::getpid()) + "-" +
           std::string(random) + ".tmp";
}

std::string SideNames::SidePath(std::string_view suffix) const {
    if (m_name.size() + suffix.size() <= m_nameMax)
        return m_folder + "/" + m_name + std::string(suffix);
    constexpr std::size_t kLongestKeptExtension = 16;
    const auto dot = m_name.rfind('.');
    const std::string_view extension =
        dot != std::string::npos && dot > 0 && m_name.size() - dot <= kLongestKeptExtension
            ? std::string_view(m_name).substr(dot)
            : std::string_view();
    const std::string mark = "~" + Hash(m_name) + std::string(extension) + std::string(suffix);
    const std::size_t room = m_nameMax > mark.size() ? m_nameMax - mark.size() : 1;
    return m_folder + "/" + std::string(CutName(m_name, room)) + mark;
}

std::string SideNames::OtherStem(char letter) const {
    if (m_name.size() + 2 + steps::kRandomDigits <= m_nameMax)
        return m_name + letter + "-";
    const std::string mark = "~" + Hash(m_name) + letter + "-";
    const std::size_t used = mark.size() + steps::kRandomDigits;
    return std::string(CutName(m_name, m_nameMax > used ? m_nameMax - used : 1)) + mark;
}

bool SideNames::IsTemporary(std::string_view entry) const {
    const std::string_view stem = TemporaryStem();
    return entry.size() > stem.size() + 2 && entry.substr(0, stem.size()) == stem &&
           entry.rfind(".~") == stem.size() && IsTemporaryFileName(entry);
}

bool SideNames::IsTurn(std::string_view entry) const {
    for (int which = 0; which < kTurnNames; ++which)
        if (m_folder + "/" + std::string(entry) == TurnPath(which))
            return true;
    return false;
}

bool SideNames::IsOther(std::string_view entry, char letter) const {
    const std::string stem = OtherStem(letter);
    return entry.size() == stem.size() + steps::kRandomDigits && entry.starts_with(stem) &&
           LowerHex(entry.substr(stem.size()));
}

std::string SideNames::Candidate(char letter, int attempt, bool randomToo) const {
    if (letter != 'r') {
        if (attempt == 0)
            return SidePath(std::string(1, letter));
        --attempt;
    }
    std::string digits;
    if (attempt < kFixedOthers) {
        digits = std::string(steps::kRandomDigits - 1, '0') + static_cast<char>('1' + attempt);
    } else if (!randomToo || attempt >= kFixedOthers + kRandomOthers ||
               steps::RandomPart(digits) != 0) {
        return {};
    }
    return m_folder + "/" + OtherStem(letter) + digits;
}

std::vector<std::string> SideNames::FixedEntries() const {
    std::vector<std::string> entries;
    for (const char letter : {'a', 'n', 'r'})
        for (int attempt = 0; attempt <= kFixedOthers; ++attempt)
            if (std::string path = Candidate(letter, attempt, false); !path.empty())
                entries.push_back(steps::NameOf(path));
    for (int which = 0; which < kTurnNames; ++which)
        entries.push_back(steps::NameOf(TurnPath(which)));
    return entries;
}

bool ForEachEntry(const std::string& folder, const std::function<void(int, const char*)>& each) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(::dup(fd));
    while (dir != nullptr) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        each(fd, entry->d_name);
    }
    if (dir != nullptr)
        ::closedir(dir);
    ::close(fd);
    return dir != nullptr;
}

bool ForEachSideEntry(const SideNames& names, const std::function<void(int, const char*)>& each) {
    if (ForEachEntry(names.Folder(), each))
        return true;
    // Never taken to hold nothing: what saves name there so that it can be found is looked up.
    const int fd = ::open(names.Folder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    for (const std::string& entry : names.FixedEntries()) {
        struct stat st{};
        if (::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            each(fd, entry.c_str());
    }
    ::close(fd);
    return false;
}

int RenameToCandidate(const SideNames& names, char letter, const std::string& from,
                      std::string& path, int first) {
    std::optional<bool> randomToo; // looked at only once the fixed names are taken
    for (int attempt = first;; ++attempt) {
        const bool fixed = attempt <= SideNames::kFixedOthers - (letter == 'r' ? 1 : 0);
        if (!fixed && !randomToo)
            randomToo = ListableByAllWhoPass(names.Folder());
        path = names.Candidate(letter, attempt, !fixed && *randomToo);
        if (path.empty())
            return EEXIST;
        const int e = steps::RenameNoReplace(from, path);
        if (e != EEXIST)
            return e;
    }
}

int MakeLocked(const std::function<int(std::string& path)>& make, std::string& path, int& fd) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        errno = 0;
        fd = make(path);
        if (fd < 0 && errno != EEXIST)
            return LastError();
        if (fd < 0)
            continue;
        // Never waited for: only a tidy-up about to remove it could hold it.
        const bool held =
            ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR);
        const bool named = StillNamed(path, fd);
        if (named && !held)
            return 0;
        if (named)
            RemoveMade(path, fd);
        ::close(fd);
        fd = -1;
    }
    return EEXIST;
}

int MakeTemporary(const SideNames& names, mode_t mode, std::string& path, int& fd,
                  const std::function<void(int)>& prepare) {
    // Made without a name, locked and prepared, and only then named: a save killed at any moment
    // leaves nothing at a name that is unlocked yet not prepared (the permissions that let others
    // judge it). A name found taken is passed over for another.
    const int unnamed = ::open(names.Folder().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0 && ::flock(unnamed, LOCK_EX | LOCK_NB) == 0) {
        if (prepare)
            prepare(unnamed);
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
        constexpr int kAttempts = 16;
        int error = EEXIST;
        for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
            std::string random;
            error = steps::RandomPart(random);
            path = names.TemporaryPath(random);
            if (error == 0 && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(),
                                       AT_SYMLINK_FOLLOW) == 0) {
                fd = unnamed;
                return 0;
            }
            if (error == 0)
                error = steps::LastError();
        }
        ::close(unnamed);
        if (error == EEXIST)
            return EEXIST;
    } else if (unnamed >= 0) {
        ::close(unnamed);
    }
    // A file system without unnamed files (or no /proc to name one by): made at its name, and
    // prepared at once.
    return MakeLocked(
        [&](std::string& made) {
            std::string random;
            if (const int e = steps::RandomPart(random)) {
                errno = e;
                return -1;
            }
            made = names.TemporaryPath(random);
            constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
            const int opened = ::open(made.c_str(), kFlags, mode);
            if (opened >= 0 && prepare)
                prepare(opened);
            return opened;
        },
        path, fd);
}

bool IsTemporaryFileName(std::string_view entry) {
    const std::string_view suffix = ".tmp";
    const auto at = entry.rfind(".~");
    if (at == std::string_view::npos || entry.size() < at + 2 + suffix.size() ||
        entry.substr(entry.size() - suffix.size()) != suffix)
        return false;
    const std::string_view middle = entry.substr(at + 2, entry.size() - at - 2 - suffix.size());
    const auto dash = middle.find('-');
    // "<pid>-<random>": the random part is hexadecimal; a writer before it counted in decimal,
    // and its leftovers are recognised too.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == middle.size() ||
        middle.size() - dash - 1 > steps::kRandomDigits ||
        middle.substr(0, dash).find_first_not_of('0') == std::string_view::npos)
        return false;
    for (size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i != dash && !(c >= '0' && c <= '9') && !(i > dash && c >= 'a' && c <= 'f'))
            return false;
    }
    return true;
}

} // namespace qx3::fileio
