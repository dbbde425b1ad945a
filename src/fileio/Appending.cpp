// Appending a line to a file several processes share, and reading a whole file.
#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileSteps.h"

namespace qx3::fileio {
namespace {

using steps::LastError;

// How long an append waits for another appender's lock: an append of ours takes far less, so
// past it the lock is someone holding it for longer, who must not hold up the program.
constexpr auto kLockWait = std::chrono::milliseconds(30);

// Takes the appender's lock on the file, waiting a moment for another appender to finish. A file
// system without locks, or a lock held past the moment, does not stop the append: the lock only
// keeps appenders of ours from writing between each other's steps, and the line goes in whole
// without it, in one write at the file's end.
void LockForAppend(int fd) {
    (void)steps::LockUntil(fd, std::chrono::steady_clock::now() + kLockWait);
}

} // namespace

int AppendToFile(const std::string& path, std::string_view bytes, bool ownLine) {
    // Look before opening: opening a device can do something by itself.
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISLNK(st.st_mode) ? ELOOP : steps::NotRegularError(st.st_mode);
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | steps::kOpenFlags, 0666);
    if (fd < 0)
        return LastError();
    int error = steps::OpenedRegularError(fd, st);
    if (!error) {
        LockForAppend(fd);
        // The end as it is now that no other appender of ours is writing.
        error = steps::OpenedRegularError(fd, st);
    }
    std::string line;
    if (!error && ownLine && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line.push_back('\n');
    }
    line.append(bytes);
    // One write where the file system takes it whole, so that a line from another process lands
    // before or after this one; the rest of a short write follows at once.
    std::size_t done = 0;
    if (!error)
        error = steps::WriteAll(fd, line, done);
    // Whole or not at all: the part of a line that did go in is taken out again, but only while
    // the file ends with it, never cutting a line someone else appended after it.
    struct stat now{};
    if (error && done > 0 && ::fstat(fd, &now) == 0 &&
        now.st_size == st.st_size + static_cast<off_t>(done))
        (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && !error)
        error = LastError();
    return error;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                    FileId* read) {
    out.clear();
    const int fd = steps::OpenRegular(path);
    if (fd < 0)
        return LastError();
    struct stat st{};
    const int error = steps::ReadOpened(fd, maxBytes, out, st);
    ::close(fd);
    if (!error && read != nullptr)
        *read = steps::IdOf(st);
    return error;
}

} // namespace qx3::fileio
