#pragma once
// Who a file belongs to and who may use it: owner, group, mode and access control list, read
// from one file and given to another. Not part of the library's interface.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace qx3::fileio {

struct AclFree {
    void operator()(std::remove_pointer_t<acl_t>* acl) const { acl_free(acl); }
};
using AclPointer = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

class Permissions {
public:
    // A regular file's, read from the open file.
    static int Of(int fd, Permissions& out);
    // A regular file's, read by its path, never following a link at its end unless `follow`.
    // Returns 0, or an errno value (EINVAL or EISDIR for what is not a regular file).
    static int OfPath(const std::string& path, bool follow, Permissions& out);

    // Gives a new file, private and still empty, the owner (with `owner`) and the group. A
    // change of owner or group comes before the content: it clears set-id bits, which the mode
    // given afterwards sets again.
    void GiveOwnership(int fd, bool owner) const;
    // Gives the written file the mode and the access list; last, since a write by anyone but
    // root clears set-id bits. A file whose group could not be made this one's gets nothing of
    // what this one's group may do (the list's named entries stay).
    void GiveMode(int fd) const;
    // As GiveMode, for a copy of the file's content kept beside it by another user: whoever may
    // read the file may read the copy too, its owner and (where the copy could not take it) its
    // group through named entries that the list's mask bounds as it bounds the others.
    void GiveModeBeside(int fd) const;
    // Gives a file that replaces this one its extended attributes of the user namespace (a
    // desktop's comment or tags).
    void GiveAttributes(int fd) const;
    // True when the file has all of them (the owner and the attributes only with `owner`): what
    // a user may not give, or the file system cannot hold, shows here and is not an error.
    bool HeldBy(int fd, bool owner) const;

    // True when whoever made the file `made` may write the file these permissions are of: its
    // owner, or one the access list names, or a member of its group (which the made file
    // proves by carrying that group, since nobody else may give a file a group) or of a group
    // the list names, or anyone, as the mode and list grant write to them. Root may.
    bool LetWrite(const struct stat& made) const;
    // Gives a new file, private and still empty, the group, and only the write permissions:
    // whoever may write this file may open that one for writing, and nobody may read it.
    void GiveWriteOnly(int fd) const;

private:
    uid_t m_owner = 0;
    gid_t m_group = 0;
    mode_t m_mode = 0;
    // Null where the file system keeps no access lists; then the mode says it all.
    AclPointer m_acl;
    bool m_extended = false; // the list names more than owner, group and others
    // The user namespace's extended attributes, by name.
    std::vector<std::pair<std::string, std::string>> m_attributes;
};

// True when `user` may write the file at `path` as the kernel would judge for a process of that
// user: the file's owner, group and others, the groups that the group database gives the user
// (the primary one and every one that names the user), the mode and the access list, and every
// folder on the way, which the user must be able to pass through.
bool UserMayWrite(uid_t user, const std::string& path);

// The mode a file made with 0666 takes in the folder. A default ACL there gives it in place of
// the umask (a shared folder's group keeps its write); a new file is made private first and then
// given this mode, which restores what the ACL grants.
mode_t OrdinaryMode(const std::string& folder);

} // namespace qx3::fileio
