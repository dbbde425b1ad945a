#include "Permissions.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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

// Reads a list or a value of the open file's extended attributes into `out`, asking again
// should it have grown since its size was asked. False where there is none to read.
template <class Read> bool ReadAttribute(Read read, std::string& out) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        out.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = read(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The open file's extended attributes of the user namespace, by name; none where the file
// system keeps none.
std::vector<std::pair<std::string, std::string>> UserAttributes(int fd) {
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string names;
    if (!ReadAttribute([fd](char* to, std::size_t size) { return ::flistxattr(fd, to, size); },
                       names))
        return attributes;
    for (std::size_t at = 0; at < names.size();) {
        std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value;
        // A rewrite's mark belongs to the rewrite, not to the file.
        if (name.starts_with("user.") && name != steps::kRewriteMark &&
            ReadAttribute(
                [&](char* to, std::size_t size) { return ::fgetxattr(fd, name.c_str(), to, size); },
                value))
            attributes.emplace_back(std::move(name), std::move(value));
    }
    std::sort(attributes.begin(), attributes.end());
    return attributes;
}

// A user as the kernel sees a process of theirs: the user and the groups the group database
// gives them (none for a user it does not know).
struct Identity {
    uid_t user = 0;
    std::vector<gid_t> groups;

    bool InGroup(gid_t group) const {
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    }
};

Identity IdentityOf(uid_t user) {
    Identity who{user, {}};
    std::string buffer(16384, '\0');
    struct passwd entry{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return who;
    int count = 64;
    for (int attempt = 0; attempt < 4; ++attempt) {
        who.groups.assign(static_cast<std::size_t>(std::max(count, 1)), 0);
        if (::getgrouplist(found->pw_name, found->pw_gid, who.groups.data(), &count) >= 0) {
            who.groups.resize(static_cast<std::size_t>(count));
            return who;
        }
    }
    who.groups = {found->pw_gid};
    return who;
}

// Read 4, write 2, pass through 1.
unsigned PermissionBits(acl_entry_t entry) {
    acl_permset_t set{};
    if (::acl_get_permset(entry, &set) != 0)
        return 0;
    return (::acl_get_perm(set, ACL_READ) == 1 ? 4u : 0u) |
           (::acl_get_perm(set, ACL_WRITE) == 1 ? 2u : 0u) |
           (::acl_get_perm(set, ACL_EXECUTE) == 1 ? 1u : 0u);
}

// The id an entry of a list names.
template <class Id> Id QualifierOf(acl_entry_t entry) {
    void* qualifier = ::acl_get_qualifier(entry);
    const Id id = qualifier != nullptr ? *static_cast<Id*>(qualifier) : static_cast<Id>(-1);
    ::acl_free(qualifier);
    return id;
}

// An entry of an access list: its tag, the user or group it names, and what it grants.
struct Entry {
    acl_tag_t tag;
    unsigned id;
    unsigned bits;
};

// The entries of the list, or where it names nobody (null) those the mode stands for; the
// list's mask (7 without one) goes to `mask`.
std::vector<Entry> EntriesOf(mode_t mode, acl_t acl, unsigned& mask) {
    mask = 7;
    if (acl == nullptr)
        return {{ACL_USER_OBJ, 0, (mode >> 6) & 7u},
                {ACL_GROUP_OBJ, 0, (mode >> 3) & 7u},
                {ACL_OTHER, 0, mode & 7u}};
    std::vector<Entry> entries;
    acl_entry_t entry{};
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag{};
        if (::acl_get_tag_type(entry, &tag) != 0)
            continue;
        if (tag == ACL_MASK)
            mask = PermissionBits(entry);
        else if (tag == ACL_USER)
            entries.push_back({tag, QualifierOf<uid_t>(entry), PermissionBits(entry)});
        else if (tag == ACL_GROUP)
            entries.push_back({tag, QualifierOf<gid_t>(entry), PermissionBits(entry)});
        else
            entries.push_back({tag, 0, PermissionBits(entry)});
    }
    return entries;
}

// What a file gives each class of user, as the kernel applies its mode and list: its owner the
// owner's bits (a named entry for the owner counts for nothing); each other named user that
// entry; its own group the union of the group's entry and a named entry for that group; each
// other named group that entry; everyone else the others' bits. All but the owner's and others'
// are limited by the list's mask.
struct Rights {
    unsigned owner = 0;
    std::vector<std::pair<uid_t, unsigned>> users;
    unsigned owningGroup = 0;
    std::vector<std::pair<gid_t, unsigned>> groups;
    unsigned others = 0;

    // What members of `group` get from its entries (`none` where the file names it nowhere).
    unsigned Group(gid_t group, gid_t owning, unsigned none) const {
        if (group == owning)
            return owningGroup;
        for (const auto& [id, bits] : groups)
            if (id == group)
                return bits;
        return none;
    }
    // What a member of a group the file names nowhere may be given on a file of that group
    // beside this one: others' bits where every group the file names gets them all (such a
    // member gets others' here, or what a named group of theirs gets), else nothing, which
    // never gives anyone more than here.
    unsigned UnnamedGroup() const {
        bool within = (others & ~owningGroup) == 0;
        for (const auto& [id, bits] : groups)
            within = within && (others & ~bits) == 0;
        return within ? others : 0;
    }
};

Rights RightsOf(mode_t mode, acl_t acl, gid_t owning) {
    unsigned mask = 7;
    const std::vector<Entry> entries = EntriesOf(mode, acl, mask);
    Rights rights;
    rights.owner = (mode >> 6) & 7;
    for (const Entry& e : entries) {
        if (e.tag == ACL_USER)
            rights.users.emplace_back(e.id, e.bits & mask);
        else if (e.tag == ACL_GROUP_OBJ || (e.tag == ACL_GROUP && e.id == owning))
            rights.owningGroup |= e.bits & mask;
        else if (e.tag == ACL_GROUP)
            rights.groups.emplace_back(e.id, e.bits & mask);
        else if (e.tag == ACL_OTHER)
            rights.others = e.bits;
    }
    return rights;
}

// Whether the user is granted all of `want` on what `path` names, `st` telling what it is, as
// the kernel decides: the owner's class, else a named user's entry, else every group class entry
// the user is in (one that grants is enough; being in any and granted by none is a refusal),
// else others'. Named entries and the owning group's are limited by the list's mask.
// `acl` is the file's access list where it says more than the mode, else null.
bool GrantedBy(const Identity& who, uid_t owner, gid_t group, mode_t mode, acl_t acl,
               unsigned want) {
    const auto grants = [want](unsigned bits) { return (bits & want) == want; };
    if (who.user == owner)
        return grants(mode >> 6);
    unsigned mask = 7;
    bool inAGroup = false;
    unsigned others = 0;
    for (const Entry& e : EntriesOf(mode, acl, mask)) {
        if (e.tag == ACL_USER && e.id == who.user)
            return grants(e.bits & mask);
        const bool member = (e.tag == ACL_GROUP_OBJ && who.InGroup(group)) ||
                            (e.tag == ACL_GROUP && who.InGroup(e.id));
        if (member && grants(e.bits & mask))
            return true;
        inAGroup = inAGroup || member;
        if (e.tag == ACL_OTHER)
            others = e.bits;
    }
    return !inAGroup && grants(others);
}

// Gives the open file a list of these entries (the mask made to fit them). False where the file
// system keeps no lists.
bool SetEntries(int fd, const std::vector<Entry>& entries) {
    acl_t raw = ::acl_init(static_cast<int>(entries.size() + 1));
    for (const Entry& e : entries) {
        acl_entry_t added{};
        acl_permset_t set{};
        if (raw == nullptr || ::acl_create_entry(&raw, &added) != 0 ||
            ::acl_set_tag_type(added, e.tag) != 0 || ::acl_get_permset(added, &set) != 0)
            break;
        if (e.tag == ACL_USER || e.tag == ACL_GROUP)
            ::acl_set_qualifier(added, &e.id);
        ::acl_clear_perms(set);
        for (const auto& [bit, perm] : {std::pair{4u, ACL_READ}, std::pair{2u, ACL_WRITE},
                                        std::pair{1u, ACL_EXECUTE}})
            if ((e.bits & bit) != 0)
                ::acl_add_perm(set, perm);
        ::acl_set_permset(added, set);
    }
    const bool named = std::any_of(entries.begin(), entries.end(), [](const Entry& e) {
        return e.tag == ACL_USER || e.tag == ACL_GROUP;
    });
    const bool made = raw != nullptr && (!named || ::acl_calc_mask(&raw) == 0);
    const AclPointer list(raw);
    return made && ::acl_valid(list.get()) == 0 && ::acl_set_fd(fd, list.get()) == 0;
}

// Adds the users and the groups that the list names (none for null).
void NamedIn(acl_t acl, std::vector<uid_t>& users, std::vector<gid_t>& groups) {
    unsigned mask = 7;
    for (const Entry& e : acl != nullptr ? EntriesOf(0, acl, mask) : std::vector<Entry>{}) {
        if (e.tag == ACL_USER)
            users.push_back(e.id);
        else if (e.tag == ACL_GROUP)
            groups.push_back(e.id);
    }
}

bool Granted(const Identity& who, const std::string& path, const struct stat& st, unsigned want) {
    const AclPointer acl(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
    const bool extended = acl && ::acl_equiv_mode(acl.get(), nullptr) == 1;
    return GrantedBy(who, st.st_uid, st.st_gid, st.st_mode, extended ? acl.get() : nullptr, want);
}

} // namespace

bool ListableByAllWhoPass(const std::string& folder) {
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    const AclPointer acl(::acl_get_file(folder.c_str(), ACL_TYPE_ACCESS));
    unsigned mask = 7;
    for (const Entry& entry : EntriesOf(st.st_mode, acl.get(), mask)) {
        const bool masked = entry.tag != ACL_USER_OBJ && entry.tag != ACL_OTHER;
        const unsigned bits = masked ? entry.bits & mask : entry.bits;
        if ((bits & 1u) != 0 && (bits & 4u) == 0)
            return false;
    }
    return true;
}

bool UserMayWrite(uid_t user, const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    const Identity who = IdentityOf(user);
    if (!Granted(who, path, st, 2))
        return false;
    char* real = ::realpath(steps::FolderOf(path).c_str(), nullptr);
    if (real == nullptr)
        return false;
    const std::string folder(real);
    std::free(real);
    // Every folder from the root down to the file's.
    std::vector<std::string> passed{"/"};
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        passed.push_back(folder.substr(0, slash));
        if (slash == std::string::npos)
            break;
    }
    return std::all_of(passed.begin(), passed.end(), [&](const std::string& at) {
        return ::stat(at.c_str(), &st) == 0 && Granted(who, at, st, 1);
    });
}

int Permissions::Of(int fd, Permissions& out) {
    struct stat st{};
    if (const int e = steps::OpenedRegularError(fd, st))
        return e;
    out.m_owner = st.st_uid;
    out.m_group = st.st_gid;
    out.m_mode = st.st_mode & 07777;
    out.m_acl.reset(::acl_get_fd(fd));
    out.m_extended = out.m_acl && ::acl_extended_fd(fd) == 1;
    out.m_attributes = UserAttributes(fd);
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
        int e = 0;
        try {
            e = Of(fd, out);
        } catch (...) {
            ::close(fd);
            throw;
        }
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

int Permissions::OfEntry(const std::string& path, struct stat& st, Permissions& out,
                         int named) {
    const int fd = named >= 0 ? named : ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    int e = ::fstat(fd, &st) != 0 ? LastError() : 0;
    if (!e && !S_ISREG(st.st_mode))
        e = steps::NotRegularError(st.st_mode);
    if (!e) {
        out.m_owner = st.st_uid;
        out.m_group = st.st_gid;
        out.m_mode = st.st_mode & 07777;
        // A descriptor that only names the file reaches its list through /proc; without /proc,
        // by the path, which named that regular file a moment ago.
        out.m_acl.reset(
            ::acl_get_file(("/proc/self/fd/" + std::to_string(fd)).c_str(), ACL_TYPE_ACCESS));
        if (!out.m_acl && errno == ENOENT)
            out.m_acl.reset(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
        out.m_extended = out.m_acl && ::acl_equiv_mode(out.m_acl.get(), nullptr) == 1;
        out.m_attributes.clear();
    }
    if (fd != named)
        ::close(fd);
    return e;
}

void Permissions::GiveOwnership(int fd, bool owner) const {
    // An ordinary user may give a file to any group of theirs but to no other owner.
    if (owner && ::fchown(fd, m_owner, m_group) == 0)
        return;
    (void)::fchown(fd, static_cast<uid_t>(-1), m_group);
}

void Permissions::GiveMode(int fd) const {
    struct stat st{};
    // What this file's group may do is not for another group: a copy that stayed in the user's
    // own group (one the user may not give) gives its group nothing.
    const bool groupKept = ::fstat(fd, &st) == 0 && st.st_gid == m_group;
    // With named entries the mode's group bits are the list's mask, which the entries keep.
    (void)::fchmod(fd, groupKept || m_extended ? m_mode : m_mode & ~mode_t{S_IRWXG});
    // The list after the mode: its mask is the mode's group bits.
    if (!m_acl)
        return;
    if (groupKept) {
        (void)::acl_set_fd(fd, m_acl.get());
        return;
    }
    const AclPointer narrowed(::acl_dup(m_acl.get()));
    acl_entry_t entry{};
    for (int which = ACL_FIRST_ENTRY;
         narrowed && ::acl_get_entry(narrowed.get(), which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag{};
        acl_permset_t permissions{};
        // This file's group's entry, and a named entry for that group: both are what it may do.
        if (::acl_get_tag_type(entry, &tag) == 0 &&
            (tag == ACL_GROUP_OBJ || (tag == ACL_GROUP && QualifierOf<gid_t>(entry) == m_group)) &&
            ::acl_get_permset(entry, &permissions) == 0) {
            ::acl_clear_perms(permissions);
            ::acl_set_permset(entry, permissions);
        }
    }
    if (narrowed)
        (void)::acl_set_fd(fd, narrowed.get());
}

void Permissions::GiveModeBeside(int fd) const {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && (st.st_uid != m_owner || st.st_gid != m_group))
        GiveBeside(fd, 7);
    else
        GiveMode(fd);
}

void Permissions::GiveBeside(int fd, unsigned allowed) const {
    struct stat st{};
    if (::fstat(fd, &st) != 0)
        return;
    const Rights rights = RightsOf(m_mode, m_extended ? m_acl.get() : nullptr, m_group);
    // Its maker saves this file: reads it and writes it (a copy made for its owner keeps what
    // the owner's class says).
    std::vector<Entry> given{{ACL_USER_OBJ, 0, (st.st_uid == m_owner ? rights.owner : 6u) & allowed}};
    if (st.st_uid != m_owner)
        given.push_back({ACL_USER, m_owner, rights.owner & allowed});
    for (const auto& [user, bits] : rights.users)
        if (user != st.st_uid && user != m_owner)
            given.push_back({ACL_USER, user, bits & allowed});
    const unsigned ownGroup = rights.Group(st.st_gid, m_group, rights.UnnamedGroup());
    given.push_back({ACL_GROUP_OBJ, 0, ownGroup & allowed});
    if (st.st_gid != m_group)
        given.push_back({ACL_GROUP, m_group, rights.owningGroup & allowed});
    for (const auto& [group, bits] : rights.groups)
        if (group != st.st_gid)
            given.push_back({ACL_GROUP, group, bits & allowed});
    given.push_back({ACL_OTHER, 0, rights.others & allowed});
    if (SetEntries(fd, given))
        return;
    // No lists here: only the owner's class, the group's where it is this one's, and others'.
    (void)::fchmod(fd, static_cast<mode_t>(given[0].bits << 6 |
                                           (st.st_gid == m_group ? ownGroup : 0) << 3 |
                                           (rights.others & allowed)));
}

void Permissions::GiveAttributes(int fd) const {
    for (const auto& [name, value] : m_attributes)
        (void)::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

bool Permissions::HeldBy(int fd, bool owner) const {
    struct stat st{};
    if (::fstat(fd, &st) != 0 || (owner && st.st_uid != m_owner) || st.st_gid != m_group ||
        (st.st_mode & 07777) != m_mode || (owner && UserAttributes(fd) != m_attributes))
        return false;
    if (!m_acl)
        return true;
    const AclPointer acl(::acl_get_fd(fd));
    if (!acl)
        return !m_extended;
    return ::acl_cmp(acl.get(), m_acl.get()) == 0;
}

bool Permissions::LetWrite(uid_t user) const {
    return user == 0 || user == m_owner ||
           GrantedBy(IdentityOf(user), m_owner, m_group, m_mode,
                     m_extended ? m_acl.get() : nullptr, 2);
}

bool Permissions::WritersWithin(const Permissions& target) const {
    const acl_t mine = m_extended ? m_acl.get() : nullptr;
    const acl_t theirs = target.m_extended ? target.m_acl.get() : nullptr;
    // Write past its owner shows in the mode's group and others' bits (the group bits being the
    // list's mask where it names anyone); the owner is judged as its maker.
    if ((m_mode & 022) == 0)
        return true;
    const auto breaks = [&](const Identity& who) {
        return who.user != 0 && GrantedBy(who, m_owner, m_group, m_mode, mine, 2) &&
               who.user != target.m_owner &&
               !GrantedBy(who, target.m_owner, target.m_group, target.m_mode, theirs, 2);
    };
    std::vector<uid_t> users{m_owner, target.m_owner};
    std::vector<gid_t> groups{m_group, target.m_group};
    for (const acl_t acl : {mine, theirs})
        NamedIn(acl, users, groups);
    // Each looked up once, however many lists name them.
    std::sort(users.begin(), users.end());
    users.erase(std::unique(users.begin(), users.end()), users.end());
    for (const uid_t user : users)
        if (user != m_owner && breaks(IdentityOf(user)))
            return false;
    // Anyone else, in any of the groups either names: every combination of them.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    constexpr std::size_t kMostGroups = 12;
    if (groups.size() > kMostGroups)
        return false;
    // A user neither file names.
    uid_t nobodyNamed = static_cast<uid_t>(-2);
    while (std::find(users.begin(), users.end(), nobodyNamed) != users.end())
        --nobodyNamed;
    for (unsigned long combination = 0; combination < (1ul << groups.size()); ++combination) {
        Identity anyone{nobodyNamed, {}};
        for (std::size_t i = 0; i < groups.size(); ++i)
            if ((combination >> i & 1) != 0)
                anyone.groups.push_back(groups[i]);
        if (breaks(anyone))
            return false;
    }
    return true;
}

bool Permissions::ReadByNobody() const {
    // With named entries the group bits are the list's mask, which bounds them all.
    return (m_mode & 0444) == 0;
}

bool Permissions::SameOnAVolumeWithoutModes(const Permissions& other) const {
    return !m_extended && !other.m_extended && m_owner == other.m_owner &&
           m_group == other.m_group && m_mode == other.m_mode;
}

void Permissions::GiveWriteOnly(int fd) const {
    (void)::fchown(fd, static_cast<uid_t>(-1), m_group);
    GiveBeside(fd, 2);
}

mode_t OrdinaryMode(const std::string& folder) {
    const AclPointer acl(::acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT));
    if (!acl || ::acl_entries(acl.get()) <= 0)
        return 0666 & ~CurrentUmask();
    unsigned owner = 0, group = 0, mask = 0, other = 0;
    bool masked = false;
    acl_entry_t entry{};
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl.get(), which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag{};
        acl_permset_t set{};
        if (::acl_get_tag_type(entry, &tag) != 0 || ::acl_get_permset(entry, &set) != 0)
            continue;
        const unsigned perm = (::acl_get_perm(set, ACL_READ) == 1 ? 4u : 0u) |
                              (::acl_get_perm(set, ACL_WRITE) == 1 ? 2u : 0u) |
                              (::acl_get_perm(set, ACL_EXECUTE) == 1 ? 1u : 0u);
        if (tag == ACL_USER_OBJ)
            owner = perm;
        else if (tag == ACL_GROUP_OBJ)
            group = perm;
        else if (tag == ACL_MASK) { // over every group and named user
            mask = perm;
            masked = true;
        } else if (tag == ACL_OTHER)
            other = perm;
    }
    return 0666 & (owner << 6 | (masked ? mask : group) << 3 | other);
}

} // namespace qx3::fileio
