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
    // What the entry at the path is (`st`, never following a link), and for a regular file its
    // owner, group, mode and access list, read without opening it (nobody may read a lock) and
    // without its extended attributes. Returns 0, or an errno value (EINVAL or EISDIR for what
    // is not a regular file). `named`, where given, is the entry already opened with O_PATH.
    static int OfEntry(const std::string& path, struct stat& st, Permissions& out,
                       int named = -1);

    // Gives a new file, private and still empty, the owner (with `owner`) and the group. A
    // change of owner or group comes before the content: it clears set-id bits, which the mode
    // given afterwards sets again.
    void GiveOwnership(int fd, bool owner) const;
    // Gives the written file the mode and the access list; last, since a write by anyone but
    // root clears set-id bits. A file whose group could not be made this one's gets nothing of
    // what this one's group may do, neither its entry nor a named entry for it (the list's
    // other named entries stay).
    void GiveMode(int fd) const;
    // As GiveMode, for a copy of the file's content kept beside it: where the copy could not take
    // the file's owner and group, GiveBeside with everything allowed, so that exactly whoever may
    // read the file may read the copy.
    void GiveModeBeside(int fd) const;
    // Gives a file beside this one (whatever its owner and group) what this one gives each user
    // and group as the kernel reads it, limited to `allowed` (read 4, write 2, execute 1): its
    // owner what that user has here, and this one's owner and group through named entries where
    // they are not the new file's (this one's group having what its entry and a named entry for
    // it give together). Where the file system keeps no access lists, what the mode can say.
    void GiveBeside(int fd, unsigned allowed) const;
    // Gives a file beside this one, private and still empty, only the write permissions:
    // exactly whoever may write this file may open that one for writing, and nobody may read it.
    void GiveWriteOnly(int fd) const;
    // Gives a file that replaces this one its extended attributes of the user namespace (a
    // desktop's comment or tags).
    void GiveAttributes(int fd) const;
    // True when the file has all of them (the owner and the attributes only with `owner`): what
    // a user may not give, or the file system cannot hold, shows here and is not an error.
    bool HeldBy(int fd, bool owner) const;

    // True when `user` may write the file these permissions are of, as the kernel would judge a
    // process of that user: the file's owner, root, or one whom the mode and the access list let
    // write, with the groups that the group database gives that user. A group that some file
    // carries proves nothing: a set-group-id folder gives its group to every file made in it.
    bool LetWrite(uid_t user) const;
    // True when nobody may write the file these permissions are of (a file beside `target`) who
    // may not write `target`: the users either names, with their groups from the group
    // database, and anyone else in any of the groups either names.
    bool WritersWithin(const Permissions& target) const;
    // True when nobody but root may read the file.
    bool ReadByNobody() const;
    // True when both files have the same owner, group and mode, and neither an access list that
    // says more: as every file has on a volume that keeps no modes (exFAT, vfat, many network
    // shares), where the volume, not the file, decides who may use it. Elsewhere only the
    // owner or root can make a file so.
    bool SameOnAVolumeWithoutModes(const Permissions& other) const;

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

// True when everyone who may pass through the folder may list it too: nobody can find a file
// there by its name who could not see every name there. Where some may only pass, what a save
// makes beside a file takes names they can find by looking them up.
bool ListableByAllWhoPass(const std::string& folder);

// The mode a file made with 0666 takes in the folder. A default ACL there gives it in place of
// the umask (a shared folder's group keeps its write); a new file is made private first and then
// given this mode, which restores what the ACL grants.
mode_t OrdinaryMode(const std::string& folder);

} // namespace qx3::fileio
