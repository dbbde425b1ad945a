#pragma once
// The users and groups of a firm that shares its claims, as the suite's own user and group files
// (nss_wrapper) define them: the tests and the benchmarks act as them.
#include <sys/types.h>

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

} // namespace qx3::test::firm
