#pragma once
// Whole files, read and replaced safely. Errors come back as errno values, never 0 on failure,
// so a caller can always name what went wrong.
#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace qx3::fileio {

// What a symbolic link at the written path means.
enum class Links {
    // The path names a file the program chose itself inside a folder (a backup, a temporary or
    // work file, the preferences, the log): a link there is replaced by the new file, never
    // followed, so whoever planted it cannot aim the write at another file.
    Replace,
    // The path is the user's own file, chosen or opened by the user: the write goes through the
    // link to its target and the link stays.
    Follow,
};

struct WriteOptions {
    // Keep the previous content beside the target, under its path with "a" appended, until the
    // new content is in place; a safety copy an earlier failed write left goes once it is. A
    // name already at the file system's limit has no room for the "a": its copy takes the name
    // cut short, a mark of the whole name and the extension with the "a".
    bool safetyCopy = false;
    // Wait for the content (and the folder entry) to reach the disk before returning. Only a
    // scratch file, which its maker deletes again and nobody needs after a crash, may skip it;
    // the write stays atomic either way.
    bool durable = true;
    // Remove the temporary files that killed saves of this target left, which means reading the
    // whole folder. A scratch file in a folder its maker made for itself alone, and tidies
    // itself, skips it: there it would find nothing, at a cost that grows with the folder.
    bool removeLeftovers = true;
    Links links = Links::Replace;
};

// Replaces the file's whole content. A symbolic link at the path is replaced, or with
// Links::Follow followed to its target, which is replaced while the link stays a link. An
// existing target the user may not write to is refused (EACCES), never replaced. The new
// content goes to a temporary file "<name>.~<pid>-<random>.tmp" beside the target (the name cut
// short where the whole would not fit the file system's limit; the random part is 16
// hexadecimal digits from the kernel, so nobody can plant its name in advance, and a name found
// taken is passed over for another, a few times), created anew (never an existing file or link
// of that name) private to the user (0600), given the replaced file's group and, once written,
// its mode (a new file the ordinary mode: the umask applied, or the folder's default ACL),
// flushed to disk (unless not durable) and renamed over the target; the safety copy is made the
// same way. The group is kept wherever the user belongs to it; the owner only when root saves,
// since anyone else's save makes the file theirs. Leftovers of this pattern for the same
// target, whose process is gone, are removed first (unless told not to). Returns 0 or an errno
// value; on failure the previous file is as it was.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options = {});

// Appends the bytes to the file, whole or not at all, creating it when missing; with `ownLine` a
// file whose last byte is not a line feed gets one first. A link at the path is refused (ELOOP),
// as is anything that is not a regular file (EINVAL), without blocking. Lines appended by
// several processes at once never overwrite each other, and a failed append (a full disk) takes
// back the part that went in without cutting another's line. Returns 0 or an errno value.
int AppendToFile(const std::string& path, std::string_view bytes, bool ownLine = false);

// The process id in the name of a writer's temporary file "<name>.~<pid>-<random>.tmp", or 0
// when the name is not one.
pid_t TemporaryFilePid(std::string_view fileName);

// True when no process of that id exists (another user's process counts as alive).
bool ProcessGone(pid_t pid);

// Reads a regular file's whole content without ever blocking on a pipe, device or folder.
// Returns 0, ENOENT for a missing file, EISDIR for a folder, EINVAL for anything else that is not
// a regular file, EFBIG beyond maxBytes, or the errno of a failed read.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

// The path a write replaces: `path` with every symbolic link at its end followed, as far as
// the links lead (a link to nothing leads to the file to create). Returns 0 or an errno value.
int ResolveLinks(const std::string& path, std::string& target);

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
