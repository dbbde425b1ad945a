#pragma once
// A volume that keeps no modes or owners, for the tests and the benchmarks that act as the
// firm's users.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "FileBytes.h"
#include "TempDir.h"

namespace qx3::test {

// An exFAT image mounted through FUSE for the firm, as a member's USB disk or a share would be:
// the volume gives every file the same owner, group and mode, and keeps no access lists.
class VolumeWithoutModes {
public:
    explicit VolumeWithoutModes(const TempDir& dir)
        : m_image(dir.file("volume.img")), m_mount(dir.file("volume")) {
        if (std::system("command -v mkfs.exfat mount.exfat-fuse losetup >/dev/null 2>&1") != 0) {
            m_why = "mkfs.exfat, mount.exfat-fuse or losetup is missing";
            return;
        }
        ::chmod(dir.path().c_str(), 0755);
        std::filesystem::create_directory(m_mount);
        if (std::system(("truncate -s 16M '" + m_image + "' && mkfs.exfat '" + m_image +
                         "' >/dev/null")
                            .c_str()) != 0) {
            m_why = "cannot make an exFAT image";
            return;
        }
        const std::string loop = dir.file("loop");
        if (std::system(("losetup -f --show '" + m_image + "' > '" + loop + "' 2>/dev/null")
                            .c_str()) != 0) {
            m_why = "no loop device";
            return;
        }
        m_device = RawBytes(loop);
        m_device.erase(m_device.find_last_not_of('\n') + 1);
        if (std::system(("mount.exfat-fuse -o uid=64011,gid=64010,umask=002 " + m_device + " '" +
                         m_mount + "' >/dev/null 2>&1")
                            .c_str()) != 0)
            m_why = "cannot mount the exFAT image (no FUSE here?)";
    }
    ~VolumeWithoutModes() {
        if (!m_device.empty())
            (void)std::system(
                ("umount '" + m_mount + "' 2>/dev/null; losetup -d " + m_device).c_str());
    }
    VolumeWithoutModes(const VolumeWithoutModes&) = delete;
    VolumeWithoutModes& operator=(const VolumeWithoutModes&) = delete;

    // Why it could not be had ("" once mounted).
    const std::string& Why() const { return m_why; }
    const std::string& Path() const { return m_mount; }

private:
    std::string m_image;
    std::string m_mount;
    std::string m_device;
    std::string m_why;
};

} // namespace qx3::test
