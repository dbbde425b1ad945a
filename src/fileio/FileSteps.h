#pragma once
// The small steps the writer, the appender and the reader share, each through the seam a test
// can replace. Not part of the library's interface.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "FileTypes.h"

namespace qx3::fileio::steps {

// Added to every open of a file that may be anyone's: never through a link at the path's end,
// never waiting on a pipe, never left open to a program started meanwhile, never a terminal's.
inline constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// errno after a failed call; EIO should the call have left it unset.
int LastError();

// Reads into the whole buffer, or as much as there is: the buffer is cut to what was read (a
// file that shrank while it was read keeps what is there). Returns 0 or an errno value.
int ReadInto(int fd, std::string& buffer);

// Writes all the bytes, going on after a short write; `done` tells how many went in. Returns 0
// or an errno value.
int WriteAll(int fd, std::string_view bytes, std::size_t& done);

// Flushes a file or a folder to disk. Returns what fsync returns.
int Sync(int fd);

// The unpredictable part of a name the writer makes: 16 hexadecimal digits from the kernel's
// random source. Returns 0 or an errno value.
inline constexpr std::size_t kRandomDigits = 16;
int RandomPart(std::string& out);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Flushes the folder that holds the path, so that a name made or replaced there lasts.
void SyncFolder(const std::string& path);

int NotRegularError(mode_t mode);

// What the open file is, checked again after opening: 0 when it is a regular file.
int OpenedRegularError(int fd, struct stat& st);

// Opens a regular file to read it: looked at first, since opening a device can do something by
// itself, and never blocking, should the path have become a pipe since. Follows links. Returns
// the descriptor, or -1 with errno set (EISDIR or EINVAL for what is not a regular file).
int OpenRegular(const std::string& path);

// Both name the same file.
bool SameFile(const struct stat& a, const struct stat& b);

// True while the path names the open file and it is not being removed: someone who may write
// in the folder could have put another in its place.
bool StillNamed(const std::string& path, int fd);
// Which file `st` tells of.
FileId IdOf(const struct stat& st);

// Opens an entry of the folder (AT_FDCWD: a path) to take its lock: read-write where the user
// may, since a file system that emulates these locks with byte-range locks (NFS) grants an
// exclusive one only then, else read-only. Never follows a link at the end nor blocks on a pipe.
// Returns the descriptor, or -1 with errno set.
int OpenToLock(int folder, const char* name);

// Takes the file's exclusive lock, waiting for another holder until `until` at the latest.
// Returns 0, EWOULDBLOCK when it is still held then, or the errno of a file system that keeps
// no such locks.
int LockUntil(int fd, std::chrono::steady_clock::time_point until);

// Writes the content over the open file's from its start, then cuts the file to its length, so
// that the file is never empty on the way; flushed when durable. Returns 0 or an errno value.
int WriteOver(int fd, std::string_view content, bool durable);

// How long a save waits for another save of a file that holds, or is to hold, `bytes` bytes:
// for its turn, or for its rewrite of the file. A save of ours takes far less, even on a slow
// disk or network share; one held past this is not a save about to end.
std::chrono::milliseconds SaveWait(std::size_t bytes);

// How long a lock that is not another save's holds up a save with the turn, or an open.
inline constexpr auto kMoment = std::chrono::milliseconds(200);

// fcntl's lock commands and flock, through the seams a test can replace. Return what they return.
int LockCall(int fd, int command, struct flock& lock);
int FlockCall(int fd, int operation);
// True for the errno of a file system that keeps no locks of the kind asked for.
bool NoSuchLocks(int error);

// A save tells who holds a file or a turn of it by a write lock on one byte far beyond any
// content, at kTokenBase plus its user's number (shifted) and a random part: whoever waits sees
// by it which save holds the file now, and whose it is.
inline constexpr off_t kTokenBase = off_t{1} << 62;
off_t MakeToken();
// Locks the token's byte through `fd`, an open file description's lock, where it can be had.
void ShowToken(int fd, off_t token);
// The token of the save that holds the file open in `fd` (0 where none shows), as whoever
// holds it showed it; `user` is whose save it is. Where the file system refuses open file
// description locks, a process's lock of the byte shows it.
off_t TokenOf(int fd, uid_t* user = nullptr);
// Who holds a lock that does not say whose it is (a whole-file lock, a process's lock of a
// save's): the save whose token shows, else another program or save. `token` is the token.
Holder TokenHolder(int fd, off_t& token);

// How a save holds the file it rewrites in place or replaces.
enum class Hold {
    kNone,    // not at all: another save, or another program, held it too long (see the holder)
    kWhole,   // by its write lock: nobody else holds a lock of these kinds on it
    kShared,  // by a read lock, with the turn, where only readers' locks stood in the way: no
              // other save can take the write lock while it is held either
    kOther,   // by a lock of another kind, where the file system refuses open file description
              // locks: a whole-file lock (flock), else a process's lock
    kNoLocks, // the file system keeps no locks at all
};

// One wait for a file, or a turn at it, that someone else holds: it may last `perHolder` for
// each holder in turn (a save that follows another starts it again), and whoever watches waits
// (SetWaitWatcher) is told a few times a second what it waits for, and when it is over.
class Wait {
public:
    explicit Wait(std::chrono::milliseconds perHolder);
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // Takes in who holds it now: `token` is the holder's token (0 where none shows). False once
    // that holder has held it longer than the wait allows: `holder` is then filled in.
    bool Goes(const Holder& now, off_t token);
    // A pause before the next look, longer each time up to a hundredth of a second.
    void Pause();
    // `holder`'s times: how long the wait lasted, and how long the one named held it meanwhile.
    void Times(Holder& holder) const;
    // The end of a wait in vain: `now`, with its times, to `holder` where given. Returns kNone.
    Hold Tell(const Holder& now, Holder* holder) const;

private:
    std::chrono::milliseconds m_perHolder;
    std::chrono::steady_clock::time_point m_start, m_since, m_told{};
    off_t m_token = -1;
    unsigned m_pause = 500;
    bool m_watched = false;
};

// Describes who holds the file open in `fd` as F_OFD_GETLK (or F_GETLK, `known`) gave it in
// `held`: a save by its token, a write lock of an open file description (a save of an older
// writer, or another program), another program's lock by its process, or a reader's.
Holder Describe(int fd, bool known, const struct flock& held);

// The lock a save holds on the file while it reads its previous content and rewrites it in place
// or replaces it: an open file description's write lock, taken through `fd`, which is open for
// writing, with the save's token. Another save's is waited for, as long as `wait` for each save
// in turn. A reader's lock (a process's lock, or a read lock) holds a save that has the turn
// (`turnHeld`) up only a moment: it then takes a read lock, which keeps every other save out as
// well; where another program holds the file locked for writing, not even that, and it is not
// written. A save without a turn has only this lock to keep others out, and waits for any lock
// as long as `wait`. Where the file system refuses open file description locks, one it gives
// serves: a whole-file lock, else a process's lock. On kNone, `holder`, where given, tells what
// held the file and how long.
Hold HoldForRewrite(int fd, bool turnHeld, std::chrono::milliseconds wait,
                    Holder* holder = nullptr, off_t token = 0);
// Where the file system refuses open file description locks, the first lock a save or a turn
// falls back on: the whole-file lock (flock) of `fd` for writing, waited for as `waiting`
// allows, looking again `briefly` (every 0.3 ms) where the holder lets waiters go first. kOther
// once had; kNone where held longer (`holder` names the save whose token shows, else "another
// program or save"); kNoLocks where the file system gives none.
Hold FlockWaited(int fd, Wait& waiting, Holder* holder, bool briefly = false);
// Where a read lock was all a save could take: the write lock, if it can be had now, so that
// readers of ours wait a moment for the rewrite rather than read it half done.
void TryWholeHold(int fd);

// How an open's read lock went.
enum class ReadHold {
    kHeld,   // had, or the file system keeps no locks
    kBySave, // a save's write lock (its rewrite, or an older writer's) kept it out
    kByOther // a reader or another program kept it out
};
// An open's lock while it reads, which waits for others only a moment: whether what it then
// reads is whole is told by the journal, not by the lock. `holder` tells who kept it out.
ReadHold HoldForReading(int fd, Holder* holder = nullptr);
// Where no journal tells of a save that holds the file: the read lock, waited for as a save
// waits for another save (`wait` for each in turn). Returns 0, or EWOULDBLOCK with `holder`
// filled in.
int WaitToRead(int fd, std::chrono::milliseconds wait, Holder& holder);

// A rewrite in place of a file with more than one name marks the file while it lasts with the
// path it rewrites it through, beside which its journal stands, so that whoever reaches the file
// by another of its names finds that journal: an extended attribute of the user namespace
// (where the file system keeps none, nothing marks it). Never copied to another file.
inline constexpr const char* kRewriteMark = "user.tolvexqx3.rewrite";
void MarkRewrite(int fd, const std::string& target);
void UnmarkRewrite(int fd);
// The path that the mark on the file at `path` names, as it stands ("" for none).
std::string RewriteMark(const std::string& path);
// Another name of the file at `path` that its mark names, while that still names this file;
// "" where there is none.
std::string MarkedName(const std::string& path);

// Renames `from` to `to` only where nothing has that name yet (EEXIST otherwise); on a file
// system that cannot refuse by itself, after looking. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to);

// Reads the open file's whole content as it is now, `st` telling what it is. Returns 0, EISDIR
// or EINVAL for what is not a regular file, EFBIG beyond maxBytes, ENOMEM where there is no
// memory for it, or the errno of a failed read; `out` is empty on failure.
int ReadOpened(int fd, std::size_t maxBytes, std::string& out, struct stat& st);

} // namespace qx3::fileio::steps
