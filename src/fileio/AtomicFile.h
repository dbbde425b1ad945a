#pragma once
// Whole files, read and replaced safely. Errors come back as errno values, never 0 on failure,
// so a caller can always name what went wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx3::fileio {

struct WriteOptions {
    // Keep the previous content beside the target, under its path with "a" appended, until the
    // new content is in place.
    bool safetyCopy = false;
    // Wait for the content (and the folder entry) to reach the disk before returning. Only a
    // scratch file, which its maker deletes again and nobody needs after a crash, may skip it;
    // the write stays atomic either way.
    bool durable = true;
};

// Replaces the file's whole content. A symbolic link is followed to its target, which is
// replaced while the link stays a link; the temporary file and the safety copy sit beside the
// target. The new content goes to a temporary file "<name>.~<pid>-<n>.tmp" created with the
// ordinary mode (the umask applies), taking the replaced file's permissions, flushed to disk
// (unless not durable) and renamed over the target; the safety copy is made the same way. Leftovers of this pattern for
// the same target, whose process is gone, are removed first. Returns 0 or an errno value; on
// failure the previous file is as it was.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options = {});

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
} // namespace test_hooks

} // namespace qx3::fileio
