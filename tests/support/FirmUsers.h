#pragma once
// The users and groups of a firm that shares its claims, as the suite's own user and group files
// (nss_wrapper) define them: the tests and the benchmarks act as them.
#include <cstdio>

#include <sys/types.h>
#include <unistd.h>

#include "Unprivileged.h"

namespace qx3::test::firm {

inline constexpr gid_t kGroup = 64010;      // the firm's group
inline constexpr uid_t kOwner = 64011;      // whose claim it is; owns the shared folder
inline constexpr uid_t kColleague = 64012;  // a member of the group who saves it too
inline constexpr uid_t kStranger = 64013;   // another member
inline constexpr gid_t kOtherGroup = 64020; // a group the colleague is not in

inline constexpr uid_t kReader = 64014;   // in no group of the firm's: may only read its claims
inline constexpr uid_t kNamed = 64015;    // named in a claim's access list, in no firm's group
inline constexpr uid_t kMember = 64016;   // a member whom a claim's access list lets only read it
inline constexpr uid_t kOutsider = 64017; // in no group of the firm's, but in the group of kNamed

// Whether this process can act as the firm's users: root, with the users known to the group
// database. Says on the error output why not, and how to run, since acting as users the system
// does not know would measure nothing but failures.
inline bool CanActAsTheFirm() {
    if (::geteuid() != 0) {
        std::fprintf(stderr, "acting as several users needs root\n");
        return false;
    }
    if (GroupsOf(kColleague).empty()) {
        std::fprintf(stderr, "the firm's users are unknown: preload libnss_wrapper.so with "
                             "NSS_WRAPPER_PASSWD=tests/support/users/passwd and "
                             "NSS_WRAPPER_GROUP=tests/support/users/group\n");
        return false;
    }
    return true;
}

} // namespace qx3::test::firm
