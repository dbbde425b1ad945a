#include "AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSteps.h"
#include "Journal.h"
#include "Permissions.h"
#include "SideFiles.h"
#include "SideNames.h"
#include "Turn.h"

namespace qx3::fileio {
namespace {

using steps::FolderOf;
using steps::LastError;
using steps::SameFile;

using steps::StillNamed;

// A temporary file of the writer's, open and locked while it exists.
struct Temporary {
    std::string path;
    int fd = -1;

    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { Discard(); }

    bool Named() const { return StillNamed(path, fd); }
    // Removes the file, only while the name still holds it, and lets its lock go.
    void Discard() {
        if (fd < 0)
            return;
        if (Named())
            ::unlink(path.c_str());
        Close();
    }
    // Lets the file and its lock go, leaving the name as it is. Returns 0 or an errno value.
    int Close() {
        const int e = fd >= 0 && ::close(fd) != 0 ? LastError() : 0;
        fd = -1;
        return e;
    }
};

// Gives a new file the permissions it stands for: a replaced file's (its owner and extended
// attributes too when asked), or, for a new file, the ordinary mode of its folder.
struct Intended {
    const Permissions* kept = nullptr;
    bool owner = false;
    mode_t ordinaryMode = 0;
    // A file that stays beside the one it replaces (a copy of its content) or takes its place:
    // whoever may read that one may read it, whoever makes it.
    bool beside = false;
};

// Writes the bytes to a new temporary file beside the target, with the intended permissions,
// flushed when durable. The file stays open and locked in `tmp`.
int WriteTemporary(const SideNames& names, std::string_view bytes, const Intended& intended,
                   bool durable, Temporary& tmp) {
    // Private to the user, under a name nobody can foresee (one taken, by chance or planted, is
    // passed over), and locked. Where it stands for a file it replaces, whoever may write that
    // file may open it for writing as soon as it has its name, and so find, should this save be
    // killed, that it is over; nobody else may, and nobody may read it yet.
    if (const int e = MakeTemporary(names, 0600, tmp.path, tmp.fd, [&](int fd) {
            if (intended.kept) {
                intended.kept->GiveOwnership(fd, intended.owner);
                intended.kept->GiveBeside(fd, 2);
            }
        }))
        return e;
    std::size_t done = 0;
    int error = steps::WriteAll(tmp.fd, bytes, done);
    // A mode the file system cannot hold is no error: it holds what it can.
    if (!error && intended.kept && intended.beside)
        intended.kept->GiveModeBeside(tmp.fd);
    else if (!error && intended.kept)
        intended.kept->GiveMode(tmp.fd);
    else if (!error)
        (void)::fchmod(tmp.fd, intended.ordinaryMode);
    if (!error && intended.owner)
        intended.kept->GiveAttributes(tmp.fd);
    if (!error && durable && steps::Sync(tmp.fd) != 0)
        error = LastError();
    return error;
}

// True when the path holds the file written. A later save of the program's waits for the turn
// this writer holds until it has looked; anything else there (a regular file of the user's
// included, a second name of another claim) is someone's doing.
bool StillSaved(const std::string& path, const struct stat& written) {
    struct stat now{};
    return ::lstat(path.c_str(), &now) == 0 && SameFile(now, written);
}

// Renames the written temporary file over `to`. Its name must still hold the file written when
// the rename comes, and `to` must hold it afterwards: anything else there is someone else's
// doing, and the write failed (ESTALE). `renamed` tells whether `to` was replaced.
int RenameOver(Temporary& tmp, const std::string& to, bool durable, WriteReport& report,
               bool& renamed) {
    renamed = false;
    struct stat mine{};
    if (::fstat(tmp.fd, &mine) != 0)
        return LastError();
    if (!tmp.Named()) {
        report.replaced = true; // nothing moved: what is at `to` is as it was
        tmp.Close();
        return ESTALE;
    }
    if (::rename(tmp.path.c_str(), to.c_str()) != 0)
        return LastError();
    renamed = true;
    if (durable)
        steps::SyncFolder(to);
    const bool held = StillSaved(to, mine);
    const int closed = tmp.Close();
    if (!held) {
        report.replaced = true;
        return ESTALE;
    }
    return closed;
}

// Rewrites the target's content in place, so that it keeps everything it has, whoever owns it:
// the previous content is already in the safety copy and the new content in the journal, both
// on disk before the file changes. `fd` is the target, held by this save (LookAtTarget). A
// failure puts the previous content back where it can.
int RewriteInPlace(const std::string& target, int fd, steps::Hold held, std::string_view bytes,
                   std::string_view previous, bool durable, WriteReport& report) {
    if (!StillNamed(target, fd)) {
        report.replaced = true;
        return ESTALE;
    }
    if (held == steps::Hold::kShared)
        steps::TryWholeHold(fd);
    report.inPlace = true;
    int error = steps::WriteOver(fd, bytes, durable);
    if (error)
        report.restored = steps::WriteOver(fd, previous, durable) == 0;
    // The content is in this file: unless the path still names it, nobody who opens the path
    // will find it.
    if (!error && !StillNamed(target, fd)) {
        report.replaced = true;
        error = ESTALE;
    }
    return error;
}

// Where the safety copy goes, and leaving it there.
class SafetyCopy {
public:
    explicit SafetyCopy(const SideNames& names) : m_names(names), m_usual(names.SafetyCopyPath()) {}
    ~SafetyCopy() {
        if (m_lock >= 0)
            ::close(m_lock);
    }
    SafetyCopy(const SafetyCopy&) = delete;
    SafetyCopy& operator=(const SafetyCopy&) = delete;

    // Writes the previous content, private to the user until it is whole and then with the
    // target's owner where the user may, group, mode and access list (whoever may read the
    // target may read it, and nobody else), under the usual name where nothing has it; otherwise
    // under a name of its own (SideNames::Candidate), leaving what is there alone: an earlier
    // failed write's copy there may hold the last good content, should the target be broken.
    // The copy stays locked while the write lasts, so no tidy-up takes it meanwhile.
    int Write(std::string_view previous, const Permissions& target, bool durable) {
        Temporary tmp;
        if (const int e = WriteTemporary(m_names, previous,
                                         {.kept = &target, .owner = true, .beside = true}, durable,
                                         tmp))
            return e;
        if (!tmp.Named())
            return ESTALE;
        std::string path;
        if (const int e = RenameToCandidate(m_names, 'a', tmp.path, path))
            return e;
        m_path = std::move(path);
        m_lock = std::exchange(tmp.fd, -1);
        return 0;
    }

    const std::string& Path() const { return m_path; }

    // A failed write that left the target whole needs no copy.
    void Discard() {
        if (StillNamed(m_path, m_lock))
            ::unlink(m_path.c_str());
        m_path.clear();
    }

    // A copy that an earlier failed write of the user's left under the usual name, where this
    // write's copy did not go.
    std::string Earlier() const {
        struct stat st{};
        return m_path != m_usual && ::lstat(m_usual.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                       st.st_uid == ::geteuid()
                   ? m_usual
                   : std::string();
    }

    // Once the new content is in place: removes the copy this write made, and one that an
    // earlier failed write left under the usual name (even when the target has gone since), the
    // user's own or, with `judge`, any writer's. One that cannot be removed is harmless.
    void Remove(const SideJudge* judge) const {
        // Known by the file itself: a file system that gives every file one owner (a volume
        // mounted for a group) says nothing by its owner.
        if (StillNamed(m_path, m_lock))
            ::unlink(m_path.c_str());
        if (m_path != m_usual)
            RemoveIfDead(m_usual, SideKind::kCopy, judge, true);
    }

private:
    const SideNames& m_names;
    std::string m_usual;
    std::string m_path;
    int m_lock = -1; // the copy this write made, open and locked
};

// The target as it was before the write: what it holds and the permissions it keeps.
struct Previous {
    bool exists = false;
    struct stat st{};
    Permissions permissions;
    std::string content; // only when a safety copy is kept
    int lock = -1;       // then the target, open for writing and held until the write ends
    steps::Hold held = steps::Hold::kNone;

    Previous() = default;
    Previous(const Previous&) = delete;
    Previous& operator=(const Previous&) = delete;
    ~Previous() {
        if (lock >= 0)
            ::close(lock);
    }
};

// Where the lock that held the target names no save (an older writer's, or a kind of lock that
// says nothing of its holder): a save where a running save's work lies beside the target (its
// journal, copy or temporary file), named by its maker where the volume keeps owners. Every
// file on a volume that keeps none carries the mount's owner, which names nobody.
void NameTheSaver(const SideNames& names, const Permissions& permissions, Holder& holder) {
    if (holder.save && holder.userKnown)
        return;
    const SideJudge judge(permissions, true);
    for (const SideFile& side : ListSides(names, judge))
        if (side.work && side.kind != SideKind::kTurn && side.kind != SideKind::kRecord &&
            SaveRunning(side.path)) {
            holder.save = true;
            holder.writer = false;
            struct stat st{};
            Permissions made;
            if (Permissions::OfEntry(side.path, st, made) == 0 &&
                !made.SameOnAVolumeWithoutModes(permissions)) {
                holder.userKnown = true;
                holder.user = side.st.st_uid;
            }
            return;
        }
}

// Looks at the target; for a safety copy holds it (steps::HoldForRewrite, waiting for each
// other save of a file of its size and of `newSize` bytes) and reads its content as it is once
// held, keeping it open and held. A content beyond `limit` is refused unread (EFBIG).
int LookAtTarget(const std::string& target, const SideNames& names, bool readContent,
                 bool turnHeld, std::size_t limit, std::size_t newSize, Previous& previous,
                 WriteReport& report) {
    const auto start = std::chrono::steady_clock::now();
    auto wait = steps::SaveWait(newSize);
    for (bool first = true;; first = false) {
        // Looked at, never followed: a link left here is the file the rename replaces.
        const bool present = ::lstat(target.c_str(), &previous.st) == 0;
        if (!present && errno != ENOENT)
            return LastError();
        previous.exists = present && !S_ISLNK(previous.st.st_mode);
        if (!previous.exists)
            return 0;
        if (!S_ISREG(previous.st.st_mode))
            return steps::NotRegularError(previous.st.st_mode);
        // A rename needs only the folder's permission: without this a file the user may not
        // write to (a colleague's read-only claim in a shared folder) would be silently replaced.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return LastError();
        if (!readContent)
            return Permissions::OfPath(target, false, previous.permissions);
        if (first)
            wait = steps::SaveWait(
                std::max(newSize, static_cast<std::size_t>(previous.st.st_size)));
        const int fd = ::open(target.c_str(), O_RDWR | steps::kOpenFlags);
        if (fd < 0)
            return LastError();
        struct stat opened{};
        int error = ::fstat(fd, &opened) != 0 ? LastError() : 0;
        // Another save may have put another file here meanwhile, and may do so again until it
        // lets go: looked at again, for as long as a save of its size may take.
        const auto moved = [&] {
            return !error && (!SameFile(opened, previous.st) || !StillNamed(target, fd));
        };
        if (!error && !moved()) {
            previous.held = steps::HoldForRewrite(fd, turnHeld, wait, &report.holder);
            if (previous.held == steps::Hold::kNone) {
                report.busy = true;
                if (report.holder.writer && report.holder.process == 0 &&
                    Permissions::Of(fd, previous.permissions) == 0)
                    NameTheSaver(names, previous.permissions, report.holder);
                error = EWOULDBLOCK;
            }
        }
        if (moved()) {
            ::close(fd);
            const auto now = std::chrono::steady_clock::now();
            if (now < start + wait)
                continue;
            report.busy = true;
            report.holder = {.save = true};
            report.holder.waited = report.holder.held =
                std::chrono::duration<double>(now - start).count();
            return EWOULDBLOCK;
        }
        try {
            // As it is now that it is held: the save before may have rewritten it.
            if (!error)
                error = Permissions::Of(fd, previous.permissions);
            if (!error)
                error = steps::ReadOpened(fd, limit, previous.content, previous.st);
        } catch (const std::bad_alloc&) {
            error = ENOMEM; // the descriptor and its lock go below
        }
        if (error == EFBIG)
            report.previousSize = static_cast<unsigned long long>(previous.st.st_size);
        if (error) {
            ::close(fd);
            return error;
        }
        previous.lock = fd;
        return 0;
    }
}

// Takes the save's turn at an existing target the user may write, and first finishes a rewrite
// in place of it that an earlier save left interrupted: its copies are removed only then, once
// the target is whole. A journal that could neither be removed nor recorded as done with would
// undo this save at the next open: the save fails. A new target needs no turn, its rename
// being whole or nothing; one the user may not write is refused further on.
int TakeTurn(const std::string& target, const SideNames& names, std::size_t newSize,
             bool durable, Turn& turn, WriteReport& report) {
    struct stat st{};
    Permissions permissions;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 ||
        Permissions::OfPath(target, false, permissions) != 0)
        return 0;
    const auto wait = steps::SaveWait(std::max(newSize, static_cast<std::size_t>(st.st_size)));
    if (turn.Take(names, permissions, wait, &report.holder) == EWOULDBLOCK) {
        report.busy = true;
        NameTheSaver(names, permissions, report.holder);
        return EWOULDBLOCK;
    }
    // A rewrite through another name of the file, cut short, is finished first: its mark names
    // where its journal is.
    int unrecorded = 0;
    int e = 0;
    Interrupted elsewhere;
    if (const std::string other = steps::MarkedName(target); !other.empty()) {
        const SideNames otherNames(other);
        e = FinishInterrupted(other, otherNames, permissions, durable, turn.Held(), wait,
                              elsewhere, &unrecorded);
        // The cut-short save's lock there goes too, where no save holds it.
        Turn theirs;
        if (e == 0 && theirs.Take(otherNames, permissions, {}) == 0)
            theirs.Release();
    }
    if (e == 0 && unrecorded == 0)
        e = FinishInterrupted(target, names, permissions, durable, turn.Held(), wait,
                              report.interrupted, &unrecorded);
    // What was found beside the other name is told where nothing was found beside this one;
    // what was left alone, beside either.
    std::vector<LeftAlone>& left = report.interrupted.leftAlone;
    left.insert(left.end(), elsewhere.leftAlone.begin(), elsewhere.leftAlone.end());
    if (report.interrupted.keptIn.empty() &&
        (!elsewhere.keptIn.empty() || e != 0 || unrecorded != 0)) {
        elsewhere.leftAlone = std::move(left);
        report.interrupted = std::move(elsewhere);
    }
    report.interrupted.finished = !report.interrupted.keptIn.empty() && e == 0;
    if (e == EWOULDBLOCK) {
        report.busy = true;
        report.holder = report.interrupted.holder;
        if (report.holder.writer && report.holder.process == 0)
            NameTheSaver(names, permissions, report.holder);
    }
    return e != 0 ? e : unrecorded;
}

// A link on the way to the target owned by neither the user nor root: through it the write may
// reach a file that its owner may write too, but never make one.
struct LentLink {
    std::string path;
    uid_t owner = 0;
};

// Refuses the write for another user's link: one that leads to a file its owner may not write,
// or with `creation` one followed to no file, through which nothing is made.
int RefuseLink(const LentLink& link, bool creation, WriteReport& report) {
    report.refusedLink = link.path;
    report.refusedLinkOwner = link.owner;
    report.refusedCreation = creation;
    return EACCES;
}

// The path a write replaces: `path` with every symbolic link at its end followed, as far as
// the links lead. Every link of anyone but the user or root on the way must lead into a file
// that its owner may write too (the kernel trusts a folder owner's links only for following,
// never for writing on the owner's behalf); a link to nothing leads to the file to make, through
// links of the user's or root's only. Returns 0, EACCES for a link of another user (named in
// `report`, with its owner; the first such link in `lent`), or another errno value.
int ResolveLinks(const std::string& path, std::string& target, WriteReport& report,
                 LentLink& lent) {
    std::string current = path;
    const uid_t self = ::geteuid();
    std::vector<LentLink> lentLinks;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return LastError();
            target = current; // nothing there yet: the write makes it
            return lentLinks.empty() ? 0 : RefuseLink(lentLinks.front(), true, report);
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            for (const LentLink& link : lentLinks)
                if (!UserMayWrite(link.owner, current))
                    return RefuseLink(link, false, report);
            if (!lentLinks.empty())
                lent = lentLinks.front();
            return 0;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return LastError();
        if (static_cast<size_t>(n) >= link.size())
            return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        // A link never changes, it is only replaced: what was read is the link looked at only
        // while the name still holds it. Otherwise it is looked at again.
        struct stat again{};
        if (::lstat(current.c_str(), &again) != 0 || !SameFile(again, st))
            continue;
        if (st.st_uid != self && st.st_uid != 0)
            lentLinks.push_back({current, st.st_uid});
        current = (link.front() == '/' || current.find('/') == std::string::npos)
                      ? link
                      : FolderOf(current) + "/" + link;
    }
    return ELOOP;
}

} // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        const WriteOptions& options, WriteReport* report) try {
    WriteReport unused;
    WriteReport& told = report != nullptr ? *report : unused;
    told = {};
    std::string target = path;
    LentLink lent;
    if (options.links == Links::Follow)
        if (const int e = ResolveLinks(path, target, told, lent))
            return e;
    const SideNames names(target);
    Turn turn;
    if (options.safetyCopy)
        if (const int e = TakeTurn(target, names, bytes.size(), options.durable, turn, told))
            return e;
    Previous previous;
    if (const int e = LookAtTarget(target, names, options.safetyCopy, turn.Held(),
                                   options.previousLimit, bytes.size(), previous, told))
        return e;
    // Gone since the links were followed: still nothing is made through another's link.
    if (!previous.exists && !lent.path.empty())
        return RefuseLink(lent, true, told);
    // What a writer of the target left beside it goes too, where its save is over.
    std::optional<SideJudge> judge;
    if (previous.exists)
        judge.emplace(previous.permissions, true);
    const SideJudge* writers = judge ? &*judge : nullptr;
    std::vector<std::string> deadCopies;
    if (options.removeLeftovers)
        TidyUp(names, writers, options.safetyCopy ? &deadCopies : nullptr);

    // The permissions the new file takes: those of the file named for them (the owner then the
    // user's), else those of the file it replaces, owner included, else the ordinary mode.
    Permissions model;
    const bool modelled = !options.permissionsOf.empty() &&
                          Permissions::OfPath(options.permissionsOf, true, model) == 0;
    Intended intended{.ordinaryMode = 0};
    if (modelled)
        intended.kept = &model;
    else if (previous.exists)
        intended = {.kept = &previous.permissions, .owner = true, .beside = true};
    else
        intended.ordinaryMode = OrdinaryMode(names.Folder());

    // Rewritten in place where a new file could not have all the old one has; only with the
    // previous content safe in the copy. Another user's file is known to be one at once. A file
    // with other names is rewritten in place when it is the one the content came from (its names
    // stay one file), and never otherwise: another name of it may be anyone's file, which a
    // rewrite would change too. It is then replaced at this path, where a new file keeps all
    // it has.
    const bool copied = previous.exists && options.safetyCopy;
    const bool severalNames = previous.exists && previous.st.st_nlink > 1;
    const bool known = severalNames && options.known == steps::IdOf(previous.st);
    const bool mayRewrite = copied && !modelled && (!severalNames || known);
    const bool othersFile =
        previous.exists && previous.st.st_uid != ::geteuid() && ::geteuid() != 0;
    if (severalNames && !known && othersFile && !modelled) {
        told.otherNames = previous.st.st_nlink;
        return EMLINK;
    }
    bool inPlace = mayRewrite && (othersFile || known);

    SafetyCopy safety(names);
    int error = copied ? safety.Write(previous.content, previous.permissions, options.durable) : 0;
    bool renamed = false;
    Temporary tmp;
    Journal journal;
    struct stat written = previous.st;
    if (!error)
        error = WriteTemporary(names, bytes, intended, options.durable, tmp);
    if (!error && ::fstat(tmp.fd, &written) != 0)
        error = LastError();
    if (!error && !inPlace) {
        const bool held =
            modelled || !previous.exists || previous.permissions.HeldBy(tmp.fd, true);
        if (!held && mayRewrite) {
            inPlace = true;
        } else if (!held && severalNames) {
            told.otherNames = previous.st.st_nlink;
            error = EMLINK;
        } else {
            error = RenameOver(tmp, target, options.durable, told, renamed);
            // A sticky folder refuses to let the user replace another's file.
            if (mayRewrite && (error == EPERM || error == EACCES) && !told.replaced) {
                inPlace = true;
                error = 0;
            }
        }
    }
    // The new content, whole on disk beside the target before the target is touched: a save
    // cut short there is finished from it by whoever next reads or saves the target.
    // Never rewritten in place without a lock on it: another save could be rewriting it too.
    if (!error && inPlace && previous.held == steps::Hold::kNoLocks) {
        told.noLocks = true;
        error = ENOLCK;
    }
    if (!error && inPlace)
        error = tmp.Named() ? journal.Commit(names, tmp.path, tmp.fd, options.durable) : ESTALE;
    // A file with other names is marked while it is rewritten, so that whoever reaches it by
    // another name finds the journal beside this one.
    const bool marked = !error && inPlace && previous.st.st_nlink > 1;
    if (marked)
        steps::MarkRewrite(previous.lock, target);
    if (!error && inPlace)
        error = RewriteInPlace(target, previous.lock, previous.held, bytes, previous.content,
                               options.durable, told);
    if (error) {
        // Where the file at the path may be part new, the journal takes the previous content
        // for it to be put back; the copies stay, and the caller is told where. A save that
        // left the file as it was leaves nothing.
        const bool broken = told.inPlace && !told.restored && !told.replaced;
        if (marked && !broken)
            steps::UnmarkRewrite(previous.lock);
        if (broken) {
            Temporary kept;
            const bool made =
                WriteTemporary(names, previous.content,
                               {.kept = &previous.permissions, .owner = true, .beside = true},
                               true, kept) == 0;
            (void)journal.TakePrevious(made ? kept.path : std::string(), kept.fd,
                                       safety.Path());
        }
        struct stat now{};
        const bool moved = previous.exists && (::lstat(target.c_str(), &now) != 0 ||
                                               !SameFile(now, previous.st));
        // A save that could not rewrite for want of locks touched nothing: whoever replaced
        // the file meanwhile, its copy is not wanted.
        if (broken || renamed || (moved && !told.noLocks))
            told.keptIn = ::access(safety.Path().c_str(), F_OK) == 0 ? safety.Path()
                                                                   : journal.Path();
        else
            safety.Discard();
        told.earlierCopy = safety.Earlier();
        return error;
    }
    if (marked)
        steps::UnmarkRewrite(previous.lock);
    journal.Remove();
    if (options.safetyCopy) {
        safety.Remove(writers);
        RemoveDeadCopies(deadCopies, writers);
    }
    told.written = steps::IdOf(inPlace ? previous.st : written);
    return 0;
} catch (const std::bad_alloc&) {
    // The temporary file and the locks go as the write unwinds; the caller tells the user.
    return ENOMEM;
}

} // namespace qx3::fileio
