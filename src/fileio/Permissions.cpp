#include "Permissions.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "FileSteps.h"

namespace qx3::fileio {
namespace {

using steps::LastError;

// The process's umask, read without changing it: setting it to read it back would, for that
// moment, let a file another thread creates be made with no mask at all. Where it cannot be
// read, everything is masked and a new file stays private.
mode_t CurrentUmask() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 077;
    std::string status(8192, '\0');
    (void)steps::ReadInto(fd, status);
    ::close(fd);
    const auto at = status.find("\nUmask:");
    if (at == std::string::npos)
        return 077;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(status.c_str() + at + 7, &end, 8);
    return end != status.c_str() + at + 7 && mask <= 0777 ? static_cast<mode_t>(mask) : 077;
}

} // namespace

int Permissions::Of(int fd, Permissions& out) {
    struct stat st{};
    if (const int e = steps::OpenedRegularError(fd, st))
        return e;
    out.m_owner = st.st_uid;
    out.m_group = st.st_gid;
    out.m_mode = st.st_mode & 07777;
    out.m_acl.reset(::acl_get_fd(fd));
    out.m_extended = out.m_acl && ::acl_extended_fd(fd) == 1;
    return 0;
}

int Permissions::OfPath(const std::string& path, bool follow, Permissions& out) {
    // Look before opening: opening a device can do something by itself.
    struct stat st{};
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return LastError();
    if (!S_ISREG(st.st_mode))
        return steps::NotRegularError(st.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                            (follow ? 0 : O_NOFOLLOW));
    if (fd >= 0) {
        const int e = Of(fd, out);
        ::close(fd);
        return e;
    }
    if (errno != EACCES)
        return LastError();
    // A file the user may write but not read: its access list needs no permission to read.
    out.m_owner = st.st_uid;
    out.m_group = st.st_gid;
    out.m_mode = st.st_mode & 07777;
    out.m_acl.reset(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
    out.m_extended = out.m_acl && ::acl_equiv_mode(out.m_acl.get(), nullptr) == 1;
    return 0;
}

void Permissions::GiveOwnership(int fd, bool owner) const {
    // An ordinary user may give a file to any group of theirs but to no other owner.
    if (owner && ::fchown(fd, m_owner, m_group) == 0)
        return;
    (void)::fchown(fd, static_cast<uid_t>(-1), m_group);
}

void Permissions::GiveMode(int fd) const {
    (void)::fchmod(fd, m_mode);
    // The list after the mode: its mask is the mode's group bits.
    if (m_acl)
        (void)::acl_set_fd(fd, m_acl.get());
}

bool Permissions::HeldBy(int fd, bool owner) const {
    struct stat st{};
    if (::fstat(fd, &st) != 0 || (owner && st.st_uid != m_owner) || st.st_gid != m_group ||
        (st.st_mode & 07777) != m_mode)
        return false;
    if (!m_acl)
        return true;
    const std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree> acl(::acl_get_fd(fd));
    if (!acl)
        return !m_extended;
    return ::acl_cmp(acl.get(), m_acl.get()) == 0;
}

mode_t OrdinaryMode(const std::string& folder) {
    const char* const name = "system.posix_acl_default";
    std::string acl(static_cast<std::size_t>(
                        std::max<ssize_t>(::getxattr(folder.c_str(), name, nullptr, 0), 0)),
                    '\0');
    const ssize_t n = acl.empty() ? -1 : ::getxattr(folder.c_str(), name, acl.data(), acl.size());
    constexpr std::size_t kHeader = 4, kEntry = 8; // little-endian: version; tag, perm, id
    const auto le16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(acl[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(acl[at + 1])) << 8;
    };
    if (n < static_cast<ssize_t>(kHeader + kEntry) || (n - kHeader) % kEntry != 0 ||
        le16(0) != 2)
        return 0666 & ~CurrentUmask();
    unsigned owner = 0, group = 0, mask = 0, other = 0;
    bool masked = false;
    for (std::size_t at = kHeader; at < static_cast<std::size_t>(n); at += kEntry) {
        const unsigned perm = le16(at + 2) & 7;
        const unsigned tag = le16(at);
        if (tag == 0x01) // the owner
            owner = perm;
        else if (tag == 0x04) // the file's group
            group = perm;
        else if (tag == 0x10) { // the mask over every group and named user
            mask = perm;
            masked = true;
        } else if (tag == 0x20) // others
            other = perm;
    }
    return 0666 & (owner << 6 | (masked ? mask : group) << 3 | other);
}

} // namespace qx3::fileio
