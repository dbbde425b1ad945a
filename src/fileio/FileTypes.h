#pragma once
// What the rooms of the writer and the reader share, and what they tell their callers: which
// file a path named, what held a file, what lies beside it, and what a write or a read found.
// The bottom of src/fileio: it includes nothing of it.
#include <cstddef>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>

namespace qx3::fileio {

// Which file a path named: its device and inode number. Empty (no inode) for none.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool Known() const { return inode != 0; }
    friend bool operator==(const FileId&, const FileId&) = default;
};

// What held a file that a save or an open waited for in vain, or waits for now.
struct Holder {
    // A save of the file, certainly: its lock says so (the lock of its rewrite or its turn), or
    // its work running beside the file.
    bool save = false;
    // Else a write lock that no running save's work beside the file tells of: another save, or
    // another program. Else another program's lock (`process`), or a reader's.
    bool writer = false;
    // The program's process as this one sees it (0 where it cannot be seen), and its name.
    pid_t process = 0;
    std::string program{};
    // Whose save or program it is, where that can be known: the user its lock names, the maker of
    // a running save's work beside the file, or the process's user.
    bool userKnown = false;
    uid_t user = 0;
    // How long it was waited for, in seconds, and how long the holder named held it while the
    // wait lasted: a wait starts again each time the file passes to another save.
    double waited = 0;
    double held = 0;
};

// Something at a name beside a file that the writer gives its work (a journal, a copy of the
// previous content, the turn's lock, a temporary file) that is not a save's work: not a regular
// file with one name made by someone who may write the file, or one that others may write (a
// lock: or read). It is left alone: never read as the file, written, waited for or removed.
struct LeftAlone {
    std::string path;
    uid_t madeBy = 0; // its owner
    FileId id{};
    // What it is: its type (S_IFREG, S_IFLNK, S_IFIFO, ...) and how many names it has.
    mode_t type = 0;
    unsigned long names = 1;
    // Who may remove it: the user; else, in a sticky folder, only its owner and the folder's
    // owner (`folderOwner`), or, elsewhere, whoever may change the folder.
    bool removable = false;
    bool sticky = false;
    uid_t folderOwner = 0;
};

// An interrupted rewrite in place that a read or a save came across: the file at the path was
// not the content its save kept whole beside it.
struct Interrupted {
    // Where that content is ("" when nothing was found), and who was saving the file.
    std::string keptIn{};
    uid_t savedBy = 0;
    // The file at the path still held its previous content (else part new, part old).
    bool untouched = false;
    // What was kept is the previous content, which a failed save left to be put back.
    bool putBack = false;
    // Put in place, the user being one who may write the file; else read from beside it.
    bool finished = false;
    // Not put in place now, though the user may write the file: another save or program held
    // it (see `holder`).
    bool held = false;
    Holder holder{};
    // Not put in place now, though the user may write the file: the file system keeps no locks,
    // and nothing is rewritten in place without one.
    bool noLocks = false;
    // The kept content could not be read: its file cannot be opened by this user.
    bool unreadable = false;
    // Once finished: work of saves that were over that stays beside the file, the folder not
    // letting the user remove it, and the record that the journal among it is done with ("").
    std::vector<LeftAlone> stayed{};
    std::string record{};
    // What lies at those names beside the file and was left alone, for the user to be told.
    std::vector<LeftAlone> leftAlone{};
    // Journals beside the file that its last rewrite, cut short, could not have left as the file
    // is (a later save went over it, or someone put one there): never put in place, and done
    // with where the user may (removed, or recorded as done with), for the log.
    std::vector<std::string> setAside{};
};

// What a failed write leaves that its error number does not tell.
struct WriteReport {
    // A link at the path owned by another user, which was not followed (EACCES); with
    // `refusedCreation` one that may be followed to a file but leads to none, and no file is
    // made through another user's link.
    std::string refusedLink{};
    uid_t refusedLinkOwner = 0;
    bool refusedCreation = false;
    // Another save, or another program, held the file (or the save's turn) for longer than a
    // save waits (EWOULDBLOCK): what held it.
    bool busy = false;
    Holder holder{};
    // The size of a file at the path beyond the previous content's limit (EFBIG), left as it is.
    unsigned long long previousSize = 0;
    // The file could only be rewritten in place, and the file system keeps no locks, without
    // which that is never done (ENOLCK): another save could be rewriting it at once.
    bool noLocks = false;
    // How many names a file at the path has that could neither be rewritten in place nor
    // replaced by a new file keeping everything it has (EMLINK).
    unsigned long otherNames = 0;
    // Another file took the place of the one written while it was saved (ESTALE).
    bool replaced = false;
    // The file was being rewritten in place, and whether its previous content could be put back.
    bool inPlace = false;
    bool restored = false;
    // Where the previous content is kept when the file at the path may no longer hold it.
    std::string keptIn{};
    // A safety copy an earlier failed write left, kept too: it may hold the last good content.
    std::string earlierCopy{};
    // An interrupted rewrite in place that the write finished before its own.
    Interrupted interrupted{};
    // After a successful write: the file that the path holds.
    FileId written{};
};

namespace test_hooks {
// Replaces the low-level write so a test can make a write fail part-way; nullptr restores it.
using WriteFunction = long (*)(int fd, const void* data, std::size_t size);
void SetWriteFunction(WriteFunction fn);
// Replaces the flush to disk (of a file or a folder) so a test can see what is flushed;
// nullptr restores it.
using SyncFunction = int (*)(int fd);
void SetSyncFunction(SyncFunction fn);
// Replaces the kernel's random source behind temporary names, so a test can foresee them;
// nullptr restores it.
using RandomFunction = long (*)(void* buffer, std::size_t size);
void SetRandomFunction(RandomFunction fn);
// Replaces fcntl's lock commands (F_OFD_SETLK, F_OFD_GETLK, F_SETLK, F_GETLK) and flock, so a
// test can stand in for a volume that refuses some kinds of lock; nullptr restores them.
using LockFunction = int (*)(int fd, int command, struct flock* lock);
void SetLockFunction(LockFunction fn);
using FlockFunction = int (*)(int fd, int operation);
void SetFlockFunction(FlockFunction fn);
} // namespace test_hooks

// Whoever shows that a save or an open waits for another save or program: told what holds the
// file a few times a second while the wait lasts, and nullptr once it is over. Called on the
// waiting thread, in the middle of the save or the open: it may draw, never save or open a file.
using WaitWatcher = void (*)(const Holder* holder);
void SetWaitWatcher(WaitWatcher watcher);

} // namespace qx3::fileio
