#pragma once
// The people and folders of a firm that shares its claims: users and groups that children of a
// test switch to (as root can), and folders and files made for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileBytes.h"
#include "FirmUsers.h"
#include "TempDir.h"
#include "Unprivileged.h"

namespace qx3::test::firm {

// Acting as several users needs root, and users that the group database knows (the tests' own
// user and group files, which CTest gives them through nss_wrapper).
#define QX3_NEEDS_ROOT()                                                                           \
    if (::geteuid() != 0)                                                                          \
        GTEST_SKIP() << "acting as several users needs root";                                      \
    ASSERT_FALSE(qx3::test::GroupsOf(qx3::test::firm::kColleague).empty())                         \
        << "the test users are unknown: run the tests through CTest"

// How the program writes a claim: with a safety copy, through the user's own links.
inline const fileio::WriteOptions kClaim{.safetyCopy = true, .links = fileio::Links::Follow};

inline std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A folder of the test's, with its owner, group and mode.
inline std::string Folder(const TempDir& dir, const std::string& name, uid_t uid, gid_t gid,
                          mode_t mode) {
    const std::string path = dir.file(name);
    std::filesystem::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
}

inline void File(const std::string& path, const std::string& content, uid_t uid, gid_t gid,
                 mode_t mode) {
    WriteRaw(path, content);
    EXPECT_EQ(::chown(path.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
}

inline void Link(const std::string& to, const std::string& at, uid_t uid) {
    std::filesystem::create_symlink(to, at);
    EXPECT_EQ(::lchown(at.c_str(), uid, kGroup), 0);
}

} // namespace qx3::test::firm
