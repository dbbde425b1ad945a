#pragma once
// Whole files, read and replaced safely. Errors come back as errno values, never 0 on failure,
// so a caller can always name what went wrong.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "FileTypes.h"

namespace qx3::fileio {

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
    // beside it, "<name>a-<digits>" (SideNames::Candidate), and what is there is left alone
    // until the write succeeds.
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
// the end, each saving over what the one before it put there. A save waits for the saves ahead
// of it one at a time: one that another save (or program) keeps from its turn or the file past
// what a save of its size may take fails (EWOULDBLOCK, `report` telling what held it, and for
// how long) rather than wait on. A reader's lock on the file holds a save that has its turn up
// only a moment. Where the file system refuses open file description locks, a lock it does give
// serves; where it gives none, the file is never rewritten in place (ENOLCK, `report.noLocks`).
// A file with other names is marked while it is rewritten in place (steps::MarkRewrite), so that
// a read or a save through another of its names finds the rewrite's journal; one cut short is
// finished first, through whichever name. Only a save's work counts as one beside the file (see
// LeftAlone, Turn.h): what else has those names is left alone, told in `report.interrupted`, and
// the save uses other names.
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

} // namespace qx3::fileio
