#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Permissions.h"

namespace qx3::fileio {
namespace {

using steps::FolderOf;
using steps::LastError;
using steps::NameOf;
using steps::SameFile;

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

// The names the writer makes beside one target: its temporary files "<stem>.~<pid>-<random>.tmp"
// and its safety copy. Each fits the file system's limit whatever the target's name.
class SideNames {
public:
    explicit SideNames(const std::string& target)
        : m_folder(FolderOf(target)), m_name(NameOf(target)), m_nameMax(NameMax(m_folder)) {}

    const std::string& Folder() const { return m_folder; }

    // The whole name, cut short where ".~<pid>-<random>.tmp" would take it past the limit (a
    // process id has at most 9 digits, the random part 16).
    std::string_view TemporaryStem() const {
        constexpr std::size_t kRoomForSuffix = 32;
        return CutName(m_name, m_nameMax > kRoomForSuffix ? m_nameMax - kRoomForSuffix : 1);
    }

    std::string TemporaryPath(std::string_view random) const {
        return m_folder + "/" + std::string(TemporaryStem()) + ".~" + std::to_string(::getpid()) +
               "-" + std::string(random) + ".tmp";
    }

    // "<name>a" wherever it fits. For a name at the limit, the name cut short and marked with a
    // hash of the whole name, keeping its extension and the trailing "a": the same target always
    // gets the same copy, so the next write finds it, and no two targets in a folder share one.
    std::string SafetyCopyPath() const {
        if (m_name.size() < m_nameMax)
            return m_folder + "/" + m_name + "a";
        constexpr std::size_t kLongestKeptExtension = 16;
        const auto dot = m_name.rfind('.');
        const std::string_view extension =
            dot != std::string::npos && dot > 0 && m_name.size() - dot <= kLongestKeptExtension
                ? std::string_view(m_name).substr(dot)
                : std::string_view();
        const std::string mark = "~" + Hash(m_name) + std::string(extension) + "a";
        const std::size_t room = m_nameMax > mark.size() ? m_nameMax - mark.size() : 1;
        return m_folder + "/" + std::string(CutName(m_name, room)) + mark;
    }

    // The safety copy's name when its own is taken by something not the writer's:
    // "<name>a-<random>", the name cut short where it must be. No later write looks for it, and
    // it matches no pattern the tidy-up removes.
    std::string OtherSafetyCopyPath(std::string_view random) const {
        const std::size_t suffix = 2 + random.size();
        return m_folder + "/" +
               std::string(CutName(m_name, m_nameMax > suffix + 1 ? m_nameMax - suffix - 1 : 1)) +
               "a-" + std::string(random);
    }

private:
    // 64-bit FNV-1a in hexadecimal: the same on every run and every machine.
    static std::string Hash(std::string_view text) {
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

    std::string m_folder;
    std::string m_name;
    std::size_t m_nameMax;
};

// True for a name "<stem>.~<pid>-<random>.tmp" of this stem.
bool IsLeftoverName(std::string_view entry, std::string_view stem) {
    return entry.size() > stem.size() + 2 && entry.substr(0, stem.size()) == stem &&
           entry.rfind(".~") == stem.size() && TemporaryFilePid(entry) != 0;
}

// Removes temporary files that killed saves of this target left behind: only regular files of
// the writer's own pattern that belong to the user, and only when their lock can be taken. A
// writer holds its temporary file's lock for as long as the file exists, so a save still under
// way keeps it, whatever process namespace or machine it runs in; process ids say nothing there.
void RemoveLeftovers(const SideNames& names) {
    const int folder = ::open(names.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    DIR* dir = ::fdopendir(::dup(folder));
    const uid_t self = ::geteuid();
    while (dir != nullptr) {
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        struct stat named{};
        if (!IsLeftoverName(entry->d_name, names.TemporaryStem()) ||
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != self)
            continue;
        const int fd = ::openat(folder, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened{}, now{};
        // Still the file looked at, unlocked, and still under that name once locked.
        if (::fstat(fd, &opened) == 0 && SameFile(opened, named) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(now, opened))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    if (dir != nullptr)
        ::closedir(dir);
    ::close(folder);
}

// A temporary file of the writer's, open and locked while it exists.
struct Temporary {
    std::string path;
    int fd = -1;

    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { Discard(); }

    // True while the name still holds this file: someone who may write in the folder could
    // have put another in its place.
    bool Named() const {
        struct stat mine{}, named{};
        return fd >= 0 && ::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &named) == 0 &&
               SameFile(mine, named);
    }
    // Removes the file, only while the name still holds it, and lets its lock go.
    void Discard() {
        if (fd < 0)
            return;
        if (Named())
            ::unlink(path.c_str());
        Close();
    }
    // Lets the file and its lock go, leaving the name as it is. Returns 0 or an errno value.
    int Close() {
        const int e = fd >= 0 && ::close(fd) != 0 ? LastError() : 0;
        fd = -1;
        return e;
    }
};

// Creates a temporary file beside the target that nobody else may open, under a name nobody can
// foresee, and locks it: a name already taken (by chance or planted) is passed over for another,
// a few times, and so is one whose file a tidy-up took between its making and its lock.
int CreateTemporary(const SideNames& names, Temporary& tmp) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string random;
        if (const int e = steps::RandomPart(random))
            return e;
        tmp.path = names.TemporaryPath(random);
        tmp.fd = ::open(tmp.path.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (tmp.fd < 0 && errno != EEXIST)
            return LastError();
        if (tmp.fd < 0)
            continue;
        int locked = 0;
        while ((locked = ::flock(tmp.fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // A file system without locks has no tidy-up that could take the file either.
        if (locked != 0 || tmp.Named())
            return 0;
        tmp.Close();
    }
    return EEXIST;
}

// Gives a new file the permissions it stands for: a replaced file's (its owner too when asked),
// or, for a new file, the ordinary mode of its folder.
struct Intended {
    const Permissions* kept = nullptr;
    bool owner = false;
    mode_t ordinaryMode = 0;
};

// Writes the bytes to a new temporary file beside the target, with the intended permissions,
// flushed when durable. The file stays open and locked in `tmp`.
int WriteTemporary(const SideNames& names, std::string_view bytes, const Intended& intended,
                   bool durable, Temporary& tmp) {
    if (const int e = CreateTemporary(names, tmp))
        return e;
    if (intended.kept)
        intended.kept->GiveOwnership(tmp.fd, intended.owner);
    std::size_t done = 0;
    int error = steps::WriteAll(tmp.fd, bytes, done);
    // A mode the file system cannot hold is no error: it holds what it can.
    if (!error && intended.kept)
        intended.kept->GiveMode(tmp.fd);
    else if (!error)
        (void)::fchmod(tmp.fd, intended.ordinaryMode);
    if (!error && durable && steps::Sync(tmp.fd) != 0)
        error = LastError();
    return error;
}

// True when the path holds what the write put there: the file written, or a regular file that
// a later save of the user's (another window of the program) or of the file's owner put in its
// place, as a save a moment later would. A link, or a file of anyone else's, is someone's doing.
bool StillSaved(const std::string& path, const struct stat& written, uid_t owner) {
    struct stat now{};
    if (::lstat(path.c_str(), &now) != 0)
        return false;
    return SameFile(now, written) ||
           (S_ISREG(now.st_mode) && (now.st_uid == ::geteuid() || now.st_uid == owner));
}

// Renames the written temporary file over `to`. Its name must still hold the file written when
// the rename comes, and `to` must hold it afterwards: anything else there is someone else's
// doing, and the write failed (ESTALE). `renamed` tells whether `to` was replaced.
int RenameOver(Temporary& tmp, const std::string& to, bool durable, WriteReport& report,
               bool& renamed) {
    renamed = false;
    struct stat mine{};
    if (::fstat(tmp.fd, &mine) != 0)
        return LastError();
    if (!tmp.Named()) {
        report.replaced = true; // nothing moved: what is at `to` is as it was
        tmp.Close();
        return ESTALE;
    }
    if (::rename(tmp.path.c_str(), to.c_str()) != 0)
        return LastError();
    renamed = true;
    if (durable)
        steps::SyncFolder(to);
    const bool held = StillSaved(to, mine, mine.st_uid);
    const int closed = tmp.Close();
    if (!held) {
        report.replaced = true;
        return ESTALE;
    }
    return closed;
}

// Rewrites the target's content in place, so that it keeps everything it has, whoever owns it:
// the previous content is already in the safety copy, which is on disk before the file is cut.
// A failure puts the previous content back where it can.
int RewriteInPlace(const std::string& target, const struct stat& was, std::string_view bytes,
                   std::string_view previous, bool durable, WriteReport& report) {
    if (durable)
        steps::SyncFolder(target); // the safety copy's name
    // Non-blocking, should the path have become a pipe since it was looked at.
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return LastError();
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !SameFile(opened, was)) {
        ::close(fd);
        report.replaced = true;
        return ESTALE;
    }
    report.inPlace = true;
    const auto rewrite = [&](std::string_view content) {
        std::size_t done = 0;
        if (::ftruncate(fd, 0) != 0)
            return LastError();
        if (const int e = steps::WriteAll(fd, content, done))
            return e;
        return durable && steps::Sync(fd) != 0 ? LastError() : 0;
    };
    int error = rewrite(bytes);
    if (error)
        report.restored = rewrite(previous) == 0;
    if (!error && !StillSaved(target, opened, opened.st_uid)) {
        report.replaced = true;
        error = ESTALE;
    }
    if (::close(fd) != 0 && !error)
        error = LastError();
    return error;
}

// Where the safety copy goes, and leaving it there.
class SafetyCopy {
public:
    explicit SafetyCopy(const SideNames& names) : m_usual(names.SafetyCopyPath()) {}

    // Writes the previous content, private to the user, under the usual name when nothing is
    // there or what is there is the user's own leftover (a link of theirs is replaced, never
    // followed); otherwise under a name of its own, leaving what is there alone.
    int Write(const SideNames& names, std::string_view previous, bool durable) {
        m_path = m_usual;
        if (!Free(m_usual)) {
            std::string random;
            if (const int e = steps::RandomPart(random))
                return e;
            m_path = names.OtherSafetyCopyPath(random);
            if (!Free(m_path))
                return EEXIST;
        }
        Temporary tmp;
        if (const int e = WriteTemporary(names, previous, {.ordinaryMode = 0600}, durable, tmp))
            return e;
        if (::fstat(tmp.fd, &m_made) != 0 || !tmp.Named())
            return ESTALE;
        if (::rename(tmp.path.c_str(), m_path.c_str()) != 0)
            return LastError();
        m_written = true;
        return 0;
    }

    const std::string& Path() const { return m_path; }

    // Once the new content is in place: removes the copy this write made, or, under the usual
    // name, one an earlier failed write of the user's left (even when the target has gone
    // since). One that cannot be removed is harmless.
    void Remove() const {
        struct stat st{};
        // Known by the file itself: a file system that gives every file one owner (a volume
        // mounted for a group) says nothing by its owner.
        if (m_written && ::lstat(m_path.c_str(), &st) == 0 && SameFile(st, m_made))
            ::unlink(m_path.c_str());
        else if (!m_written && Own(m_usual))
            ::unlink(m_usual.c_str());
    }

private:
    static bool Own(const std::string& path) {
        struct stat st{};
        return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
               st.st_uid == ::geteuid();
    }
    static bool Free(const std::string& path) {
        struct stat st{};
        return (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) || Own(path);
    }

    std::string m_usual;
    std::string m_path;
    bool m_written = false;
    struct stat m_made{};
};

// The target as it was before the write: what it holds and the permissions it keeps.
struct Previous {
    bool exists = false;
    struct stat st{};
    Permissions permissions;
    std::string content; // only when a safety copy is kept
};

int LookAtTarget(const std::string& target, bool readContent, Previous& previous) {
    // Looked at, never followed: a link left here is the file the rename replaces.
    const bool present = ::lstat(target.c_str(), &previous.st) == 0;
    if (!present && errno != ENOENT)
        return LastError();
    previous.exists = present && !S_ISLNK(previous.st.st_mode);
    if (!previous.exists)
        return 0;
    if (!S_ISREG(previous.st.st_mode))
        return steps::NotRegularError(previous.st.st_mode);
    // A rename needs only the folder's permission: without this a file the user may not write
    // to (a colleague's read-only claim in a shared folder) would be silently replaced.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return LastError();
    if (!readContent)
        return Permissions::OfPath(target, false, previous.permissions);
    const int fd =
        ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return LastError();
    int error = Permissions::Of(fd, previous.permissions);
    struct stat opened{};
    if (!error && (::fstat(fd, &opened) != 0 || !SameFile(opened, previous.st)))
        error = ESTALE;
    if (!error) {
        previous.st = opened;
        previous.content.resize(static_cast<std::size_t>(opened.st_size));
        error = steps::ReadInto(fd, previous.content);
    }
    ::close(fd);
    return error;
}

} // namespace

int ResolveLinks(const std::string& path, std::string& target, WriteReport* refused) {
    std::string current = path;
    const uid_t self = ::geteuid();
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) { // nothing there yet: the write creates it
                target = current;
                return 0;
            }
            return LastError();
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return 0;
        }
        struct stat folder{};
        if (::stat(FolderOf(current).c_str(), &folder) != 0)
            return LastError();
        if (st.st_uid != self && st.st_uid != 0 && st.st_uid != folder.st_uid) {
            if (refused) {
                refused->refusedLink = current;
                refused->refusedLinkOwner = st.st_uid;
            }
            return EACCES;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return LastError();
        if (static_cast<size_t>(n) >= link.size())
            return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        // A link never changes, it is only replaced: what was read is the link looked at only
        // while the name still holds it. Otherwise it is looked at again.
        struct stat again{};
        if (::lstat(current.c_str(), &again) != 0 || !SameFile(again, st))
            continue;
        current = (link.front() == '/' || current.find('/') == std::string::npos)
                      ? link
                      : FolderOf(current) + "/" + link;
    }
    return ELOOP;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options, WriteReport* report) {
    WriteReport unused;
    WriteReport& told = report != nullptr ? *report : unused;
    told = {};
    std::string target = path;
    if (options.links == Links::Follow)
        if (const int e = ResolveLinks(path, target, &told))
            return e;
    Previous previous;
    if (const int e = LookAtTarget(target, options.safetyCopy, previous))
        return e;
    const SideNames names(target);
    if (options.removeLeftovers)
        RemoveLeftovers(names);

    // The permissions the new file takes: those of the file named for them (the owner then the
    // user's), else those of the file it replaces, owner included, else the ordinary mode.
    Permissions model;
    const bool modelled = !options.permissionsOf.empty() &&
                          Permissions::OfPath(options.permissionsOf, true, model) == 0;
    Intended intended{.ordinaryMode = 0};
    if (modelled)
        intended.kept = &model;
    else if (previous.exists)
        intended = {.kept = &previous.permissions, .owner = true};
    else
        intended.ordinaryMode = OrdinaryMode(names.Folder());

    // Rewritten in place where a new file could not have all the old one has; only with the
    // previous content safe in the copy. Another user's file is known to be one at once.
    const bool mayRewrite = previous.exists && options.safetyCopy && !modelled;
    bool inPlace = mayRewrite && previous.st.st_uid != ::geteuid() && ::geteuid() != 0;

    SafetyCopy safety(names);
    if (previous.exists && options.safetyCopy)
        if (const int e = safety.Write(names, previous.content, options.durable))
            return e;
    int error = 0;
    bool renamed = false;
    if (!inPlace) {
        Temporary tmp;
        error = WriteTemporary(names, bytes, intended, options.durable, tmp);
        if (!error && mayRewrite && !previous.permissions.HeldBy(tmp.fd, true)) {
            inPlace = true;
        } else if (!error) {
            error = RenameOver(tmp, target, options.durable, told, renamed);
            // A sticky folder refuses to let the user replace another's file.
            if (mayRewrite && (error == EPERM || error == EACCES) && !told.replaced) {
                inPlace = true;
                error = 0;
            }
        }
    }
    if (!error && inPlace)
        error = RewriteInPlace(target, previous.st, bytes, previous.content, options.durable,
                               told);
    if (error) {
        // The safety copy stays, with the previous content; where the file at the path may no
        // longer hold that content, the caller is told where it is.
        if (told.inPlace || renamed)
            told.keptIn = safety.Path();
        return error;
    }
    if (options.safetyCopy)
        safety.Remove();
    return 0;
}

int GivePermissionsOf(const std::string& model, const std::string& path) {
    Permissions permissions;
    if (Permissions::OfPath(model, false, permissions) != 0)
        return 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return LastError();
    struct stat st{};
    int error = steps::OpenedRegularError(fd, st);
    if (!error) {
        permissions.GiveOwnership(fd, false);
        permissions.GiveMode(fd);
    }
    ::close(fd);
    return error;
}

pid_t TemporaryFilePid(std::string_view entry) {
    const std::string_view suffix = ".tmp";
    const auto at = entry.rfind(".~");
    if (at == std::string_view::npos || entry.size() < at + 2 + suffix.size() ||
        entry.substr(entry.size() - suffix.size()) != suffix)
        return 0;
    const std::string_view middle = entry.substr(at + 2, entry.size() - at - 2 - suffix.size());
    const auto dash = middle.find('-');
    // The random part is hexadecimal; a writer before it counted in decimal, and its leftovers
    // are recognised too.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == middle.size() ||
        middle.size() - dash - 1 > steps::kRandomDigits)
        return 0;
    for (size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i != dash && !(c >= '0' && c <= '9') && !(i > dash && c >= 'a' && c <= 'f'))
            return 0;
    }
    long pid = 0;
    for (size_t i = 0; i < dash; ++i)
        pid = pid * 10 + (middle[i] - '0');
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

} // namespace qx3::fileio
