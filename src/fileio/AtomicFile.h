#pragma once
// Whole files, read and replaced safely. Errors come back as errno values, never 0 on failure,
// so a caller can always name what went wrong.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace qx3::fileio {

// Which file a path named: its device and inode number. Empty (no inode) for none.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool Known() const { return inode != 0; }
    friend bool operator==(const FileId&, const FileId&) = default;
};

// The most of a file's previous content a write reads to keep it: far beyond anything the
// program writes, and bounded, so that whatever someone puts at the path is never read whole.
inline constexpr std::size_t kMaxPreviousBytes = std::size_t{1} << 30;

// What a symbolic link at the written path means.
enum class Links {
    // The path names a file the program chose itself inside a folder (a backup, a temporary or
    // work file, an export's document, the log): a link there is replaced by the new file, never
    // followed, so whoever planted it cannot aim the write at another file.
    Replace,
    // The path is the user's own file, chosen or opened by the user (or the preferences, which
    // the user may keep elsewhere behind a link): the write goes through the
    // link to its target and the link stays. A link of the user's or root's is followed. A link
    // of anyone else's (the folder's owner's too) leads only into a file that its owner may
    // write as well, as the kernel would judge for that user (owner, groups from the group
    // database, mode and access list, and every folder on the way): the write never does for
    // a link's owner what that user could not do. Nothing is made through another user's link.
    // Anything else is refused (EACCES).
    Follow,
};

struct WriteOptions {
    // Keep the previous content beside the target, under its path with "a" appended, with the
    // target's group, mode and access list once it is whole (exactly whoever may read the
    // target may read it), until the new content is in place; safety copies that earlier failed
    // writes of anyone who may write the target left go once it is, where the folder lets the
    // user, and a write that fails with the target as it was leaves none. A name already at the
    // file system's limit has no room
    // for the "a": its copy takes the name cut short, a mark of the whole name and the extension
    // with the "a". Where anything has that name already (an earlier failed write's copy, which
    // may hold the last good content, or something not the user's), the copy takes another
    // beside it, "<name>a-<random>", and what is there is left alone until the write succeeds.
    // Writes of this kind to one target take turns (see WriteFileAtomically).
    bool safetyCopy = false;
    // The largest previous content a safety copy holds. A file beyond it at the path is not one
    // the program could have written there: the write is refused (EFBIG) without reading it.
    std::size_t previousLimit = kMaxPreviousBytes;
    // Wait for the content (and the folder entry) to reach the disk before returning. Only a
    // scratch file, which its maker deletes again and nobody needs after a crash, may skip it;
    // the write stays atomic either way.
    bool durable = true;
    // Remove the temporary files that killed saves of this target left, which means reading the
    // whole folder. A scratch file in a folder its maker made for itself alone, and tidies
    // itself, skips it: there it would find nothing, at a cost that grows with the folder.
    bool removeLeftovers = true;
    Links links = Links::Replace;
    // The file the content was read from or last written to, when the caller keeps it (a
    // claim's own file). A file at the path with more than one name is rewritten in place, so
    // that its names stay one file, only when it is this one. Any other file with more than one
    // name is never written through (every name of it would change, each maybe someone else's):
    // a new file takes its place at this path, where that keeps everything it has, or the write
    // is refused (EMLINK).
    FileId known{};
    // A file whose mode, group and access list the written file takes, in place of the
    // replaced file's (a backup takes its claim's); the owner is then the user's. Ignored when
    // it is not a regular file.
    std::string permissionsOf{};
};

// What held a file that a save or an open waited for in vain.
struct Holder {
    // Another save of the file (the lock of its rewrite, which belongs to no process, or its
    // turn); else another program's lock, or a reader's.
    bool save = false;
    // The program's process as this one sees it (0 where it cannot be seen), and its name.
    pid_t process = 0;
    std::string program{};
    // Whose save or program it is, where that can be known: the maker of a running save's work
    // beside the file, or the process's user.
    bool userKnown = false;
    uid_t user = 0;
    // How long it was waited for, in seconds.
    double waited = 0;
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
    // The kept content could not be read: its file cannot be opened by this user.
    bool unreadable = false;
    // Once finished: work of saves that were over that stays beside the file, the folder not
    // letting the user remove it, and the record that the journal among it is done with ("").
    std::vector<LeftAlone> stayed{};
    std::string record{};
    // What lies at those names beside the file and was left alone, for the user to be told.
    std::vector<LeftAlone> leftAlone{};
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

// Replaces the file's whole content. A symbolic link at the path is replaced, or with
// Links::Follow followed to its target (see Links), which is replaced while the link stays a
// link. An existing target the user may not write to is refused (EACCES), never
// replaced. The new content goes to a temporary file "<name>.~<pid>-<random>.tmp" beside the
// target (the name cut short where the whole would not fit the file system's limit; the random
// part is 16 hexadecimal digits from the kernel, so nobody can plant its name in advance, and a
// name found taken is passed over for another, a few times), created anew (never an existing
// file or link of that name) private to the user (0600; where it replaces a file, open for
// writing to whoever may write that file, so that any of them may find it dead, and read by
// nobody; where the file system can, it is made without a name and named only once it has
// those permissions and its lock) and locked by its writer for as long as it exists, given once
// whole the replaced
// file's owner, group, mode and access list (a new file the
// ordinary mode: the umask applied, or the folder's default ACL), flushed to disk (unless not
// durable) and renamed over the target; after the rename the path must hold the file written,
// else the write failed (ESTALE): a later save of the program's waits for its turn on that file,
// which the write holds until it has looked. The file keeps its extended attributes of the user
// namespace too. Where the new file cannot have everything the replaced one
// had (another user's file, a group the user is not in, an access list the file system refuses,
// a sticky folder), a write with a safety copy rewrites the file in place instead, once its
// previous content is safely in the copy and the new content whole beside it ("<name>n", its
// journal): the new content over the old, then the file cut to its length, and the path must
// still name that file afterwards. A rewrite that an earlier write left cut short is finished
// first (see ReadSavedFile). What the file system cannot hold is not an error. Writes with a
// safety copy to one existing file take turns through the lock of "<name>.~lock", which only
// someone who may write the file can take, and the file's own lock, without which a save never
// reads, replaces or rewrites it (steps::HoldForRewrite), from reading the previous content to
// the end, each saving over what the one before it put there; one that others keep from its
// turn or the file past what a save of its size may take fails (EWOULDBLOCK, `report` telling
// what held it) rather than wait on. A reader's lock on the file holds a save that has its turn
// up only a moment. Only a save's work counts as one beside the file (see LeftAlone, Turn.h):
// what else has those names is left alone, told in `report.interrupted`, and the save uses other
// names.
// Temporary files of this pattern for the same target that saves of anyone who may write it
// left, no longer locked by a writer, are removed first where the folder lets the user (unless
// told not to), and such copies once the write has succeeded. Returns 0 or an errno value
// (ENOMEM where memory could not be had); on failure the previous file is as it was, or its
// previous content is where `report` says.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options = {}, WriteReport* report = nullptr);

// Appends the bytes to the file, whole or not at all, creating it when missing; with `ownLine` a
// file whose last byte is not a line feed gets one first. A link at the path is refused (ELOOP),
// as is anything that is not a regular file (EINVAL), without blocking. Lines appended by
// several processes at once never overwrite each other, and a failed append (a full disk) takes
// back the part that went in without cutting another's line. Another process's lock on the file
// holds the append up only a moment. Returns 0 or an errno value.
int AppendToFile(const std::string& path, std::string_view bytes, bool ownLine = false);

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

// Reads a file that WriteFileAtomically writes with a safety copy, never half rewritten: while a
// rewrite in place is under way the read waits a moment for it, or takes the new content kept
// whole beside the file. A rewrite that was interrupted (the file at the path is not the content
// kept beside it) is finished, the user being one who may write the file, with the save's turn
// and the file's own lock, waited for only a moment; else its kept content is read. Either way
// `found` says so. A kept content the user may not read is never passed over: the read fails
// (EACCES), `found` saying whose it is. `read`, where given, tells which file the path held (the
// one the content belongs at). Otherwise as ReadRegularFile.
int ReadSavedFile(const std::string& path, std::size_t maxBytes, std::string& out,
                  Interrupted* found = nullptr, FileId* read = nullptr);

// Reads a regular file's whole content without ever blocking on a pipe, device or folder; `read`,
// where given, tells which file it was. Returns 0, ENOENT for a missing file, EISDIR for a
// folder, EINVAL for anything else that is not a regular file, EFBIG beyond maxBytes, ENOMEM
// where the memory for it could not be had, or the errno of a failed read.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                    FileId* read = nullptr);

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
} // namespace test_hooks

} // namespace qx3::fileio
