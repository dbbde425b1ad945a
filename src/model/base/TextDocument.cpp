#include "TextDocument.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CodePage.h"
#include "Services.h"

namespace qx3 {
namespace {

long SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

test_hooks::WriteFunction g_write = &SystemWrite;

std::string FailureMessage(const char* what, const std::string& path, int error) {
    return std::string("There was a problem ") + what + " the following path:\n\n" + path +
           "\n\nThe error reported is:\n\n" + std::to_string(error) + " - " + std::strerror(error);
}

void ReportWriteFailure(const std::string& path, int error) {
    Services().SystemErrorMessage(FailureMessage("writing to", path, error), "File Not Saved");
}

void ReportReadFailure(const std::string& path, int error) {
    Services().SystemErrorMessage(FailureMessage("reading", path, error), "File Not Read");
}

bool Exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// Copies a whole file, replacing the destination. Returns 0 or an errno value.
int CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? (ec.value() != 0 ? ec.value() : EIO) : 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// Writes the bytes to a new temporary file beside the target and renames it over the target.
// Returns 0 or an errno value; on failure the target is untouched and the temporary file gone.
int ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string tmp = TemporaryPath(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    // Keep the permissions of the file being replaced.
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    size_t done = 0;
    while (done < bytes.size()) {
        const long w = g_write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (w == 0) {
            error = EIO;
            break;
        }
        done += static_cast<size_t>(w);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(tmp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(tmp.c_str());
    else
        SyncFolder(path);
    return error;
}

} // namespace

namespace test_hooks {
void SetWriteFunction(WriteFunction fn) { g_write = fn ? fn : &SystemWrite; }
} // namespace test_hooks

bool WriteTextDocument(const std::string& text, const std::string& path, bool log) {
    if (log)
        Services().WriteLog("Begin Write Text Document - " + path);
    const std::string safety = path + "a";
    if (Exists(path)) {
        if (const int e = CopyFile(path, safety)) {
            ReportWriteFailure(path, e);
            return false;
        }
    }
    std::string converted;
    const std::string& bytes = IsAscii(text) ? text : (converted = Utf8ToCp1252(text));
    if (const int e = ReplaceFile(path, bytes)) {
        ReportWriteFailure(path, e);
        return false;
    }
    // The new content is safely in place; a safety copy that cannot be removed is harmless.
    if (Exists(safety))
        ::unlink(safety.c_str());
    if (log)
        Services().WriteLog("End Write Text Document - " + path);
    return true;
}

std::string ReadTextDocument(const std::string& path, bool log) {
    if (log)
        Services().WriteLog("Begin Read Text Document - " + path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT && Exists(FolderOf(path))) {
            // A file that is not there yet reads as empty (the first log line of a day).
            if (log)
                Services().WriteLog("End Read Text Document - " + path);
            return {};
        }
        ReportReadFailure(path, e);
        return {};
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(fd);
        ReportReadFailure(path, e);
        return {};
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxTextDocumentBytes) {
        ::close(fd);
        ReportReadFailure(path, EFBIG);
        return {};
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    int error = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break; // the file shrank while we read: keep what is there
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (error) {
        ReportReadFailure(path, error);
        return {};
    }
    bytes.resize(got);
    if (log)
        Services().WriteLog("End Read Text Document - " + path);
    if (IsAscii(bytes))
        return bytes;
    return Cp1252ToUtf8(bytes);
}

} // namespace qx3
