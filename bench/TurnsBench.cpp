// Saves of one shared claim by several of the firm's users at once, through the program's own save
// and open of a claim (WriteTextDocument, ReadTextDocument, the claim document and the automatic
// backup). Acts as several users, so it needs root, and users the group database knows, as the
// tests have them:
//   LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD=tests/support/users/passwd \
//   NSS_WRAPPER_GROUP=tests/support/users/group qx3_bench_turns probes
// runs each probe once and prints what it found, a line each;
//   LD_PRELOAD=libnss_wrapper.so:libqx3_slow_write.so ... qx3_bench_turns loop [minutes]
// has two members of the firm save one claim of its folder (a default access list giving the
// firm write) over and over, each rewrite slowed by the preloaded writer, while a third user who
// may only read it opens it, and counts mixed opens and failed saves by their reason.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileAccess.h"
#include "FileBytes.h"
#include "KillSaves.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "TextDocument.h"
#include "FirmUsers.h"
#include "Unprivileged.h"
#include "mdAutoSave.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

using namespace firm;
std::string Text(const std::string& who, int items) {
    std::string text = "claim of " + who + "\n";
    for (int i = 0; i < items; ++i)
        text += "item " + std::to_string(i) + " of " + who + ";\n";
    return text;
}

// Items of `text` that are not the items of `whole` (a claim made by Text).
int ItemsDiffering(const std::string& text, const std::string& whole) {
    int differ = 0;
    std::size_t a = 0, b = 0;
    const auto line = [](const std::string& of, std::size_t& at) {
        if (at >= of.size())
            return std::string_view();
        const std::size_t end = std::min(of.find('\n', at), of.size());
        const std::string_view found(of.data() + at, end - at);
        at = end + 1;
        return found;
    };
    while (a < text.size() || b < whole.size())
        differ += line(text, a) != line(whole, b) ? 1 : 0;
    return differ;
}

// What a user's open or save told: the titles of the boxes shown, the first system message, and
// how long it took; sent back through a pipe.
struct Told {
    bool ok = false;
    std::string read;
    std::vector<std::string> titles;
    std::string message;
    double seconds = 0;
};

std::string Encode(const Told& t) {
    std::string out = (t.ok ? "1" : "0") + std::string("\x1f") + std::to_string(t.seconds) + "\x1f";
    for (const std::string& title : t.titles)
        out += title + "\x1e";
    return out + "\x1f" + t.message + "\x1f" + t.read;
}

Told Decode(const std::string& in) {
    Told t;
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = in.find('\x1f', at);
        if (end == std::string::npos)
            return t;
        parts.push_back(in.substr(at, end - at));
        at = end + 1;
    }
    t.ok = parts[0] == "1";
    t.seconds = std::atof(parts[1].c_str());
    for (std::size_t s = 0, e; (e = parts[2].find('\x1e', s)) != std::string::npos; s = e + 1)
        t.titles.push_back(parts[2].substr(s, e - s));
    t.message = parts[3];
    t.read = in.substr(at);
    return t;
}

// Starts `act` as the user, with services that record what it would show.
Telling Start(uid_t user, const std::function<Told(RecordingServices&)>& act) {
    return StartTelling(user, [&] {
        RecordingServices services;
        const auto start = std::chrono::steady_clock::now();
        Told t = act(services);
        t.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const RecordedMessage& m : services.messages)
            t.titles.push_back(m.title);
        for (const RecordedMessage& m : services.systemMessages) {
            t.titles.push_back(m.title);
            if (t.message.empty())
                t.message = m.message;
        }
        if (t.message.empty() && !services.messages.empty())
            t.message = services.messages[0].message;
        return Encode(t);
    });
}

Told Finish(const Telling& r) { return Decode(HearOut(r)); }

Told As(uid_t user, const std::function<Told(RecordingServices&)>& act) {
    return Finish(Start(user, act));
}

Told SaveAs(uid_t user, const std::string& path, const std::string& text) {
    return As(user, [&](RecordingServices&) {
        return Told{.ok = WriteTextDocument(text, path, false, fileio::Links::Follow)};
    });
}

Told OpenAs(uid_t user, const std::string& path) {
    return As(user, [&](RecordingServices&) {
        Told t;
        t.read = ReadTextDocument(path, false);
        t.ok = true;
        return t;
    });
}

std::string Titles(const Told& t) {
    std::string text;
    for (const std::string& title : t.titles)
        text += (text.empty() ? "" : ", ") + ("\"" + title + "\"");
    return text.empty() ? "no message" : text;
}

int Beside(const std::string& folder, const std::string& claimName) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename() != claimName ? 1 : 0;
    return n;
}

std::string NamesBeside(const std::string& folder, const std::string& claimName) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != claimName)
            names += (names.empty() ? "" : " ") + entry.path().filename().string();
    return names.empty() ? "nothing" : names;
}

// A folder of the test's, with its owner, group and mode.
std::string Folder(const TempDir& dir, const std::string& name, uid_t uid, gid_t gid,
                   mode_t mode) {
    const std::string path = dir.file(name);
    fs::create_directories(path);
    (void)::chown(path.c_str(), uid, gid);
    (void)::chmod(path.c_str(), mode);
    return path;
}

// A claim of the owner's that the firm may write, in `folder`.
std::string ClaimIn(const std::string& folder, const std::string& content) {
    const std::string claim = folder + "/c.qx3";
    WriteRaw(claim, content);
    (void)::chown(claim.c_str(), kOwner, kGroup);
    (void)::chmod(claim.c_str(), 0664);
    return claim;
}

// The firm's folder as its usual recipe makes it: `chown owner:firm; chmod 2755;
// setfacl -m g:firm:rwx -d -m g:firm:rwx`; a claim its owner saved there.
std::string FirmsFolder(const TempDir& dir, const std::string& content) {
    const std::string folder = Folder(dir, "firm", kOwner, kGroup, 02755);
    const char* list = "u::rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x";
    SetAccessList(folder, list);
    SetAccessList(folder, list, ACL_TYPE_DEFAULT);
    SaveAs(kOwner, folder + "/c.qx3", content);
    return folder + "/c.qx3";
}

// Writes slowly into the claim: in ten parts, `g_pause` between them.
std::string g_slowClaim;
std::chrono::milliseconds g_pause{0};
long SlowWrite(int fd, const void* data, std::size_t size) {
    if (PathOf(fd) != g_slowClaim || size < 10)
        return ::write(fd, data, size);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    for (int part = 0; part < 10; ++part) {
        const std::size_t end = size * static_cast<std::size_t>(part + 1) / 10;
        if (::write(fd, bytes + done, end - done) != static_cast<ssize_t>(end - done))
            return -1;
        done = end;
        std::this_thread::sleep_for(g_pause);
    }
    return static_cast<long>(size);
}

// Cuts a save short half-way through its write into g_slowClaim, as a kill would.
long CutWrite(int fd, const void* data, std::size_t size) {
    if (PathOf(fd) == g_slowClaim) {
        (void)::write(fd, data, size / 2);
        ::_exit(0);
    }
    return ::write(fd, data, size);
}

// A slowed save of `first` by `slow`, and a save of `second` by `other` that starts during it.
std::string TwoSaves(const std::string& claim, uid_t slow, const std::string& first, uid_t other,
                     const std::string& second, std::chrono::milliseconds rewrite,
                     std::chrono::milliseconds later) {
    g_slowClaim = fs::canonical(claim).string();
    g_pause = rewrite / 10;
    const Telling one = Start(slow, [&](RecordingServices&) {
        test_hooks::SetWriteFunction(&SlowWrite);
        return Told{.ok = WriteTextDocument(first, claim, false, fileio::Links::Follow)};
    });
    // Once the rewrite is under way (its new content whole beside the claim).
    for (int i = 0; i < 2000 && !fs::exists(claim + "n"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(later);
    const Told two = SaveAs(other, claim, second);
    const Told done = Finish(one);
    const std::string now = RawBytes(claim);
    const std::string state = now == first    ? "the first save's whole"
                              : now == second ? "the second save's whole"
                                              : "MIXED (" + std::to_string(ItemsDiffering(now, first)) +
                                                    " items not the first's, " +
                                                    std::to_string(ItemsDiffering(now, second)) +
                                                    " not the second's)";
    return std::string("first ") + (done.ok ? "succeeded" : "failed") + ", second " +
           (two.ok ? "succeeded" : "failed (" + Titles(two) + ")") + ", claim " + state;
}

// Every name the claim's turn may take, made and held by processes of an outsider's, as a save
// holds its lock, until they go.
std::vector<std::unique_ptr<Planted>> PlantEveryLock(const std::string& claim) {
    std::vector<std::unique_ptr<Planted>> planted;
    for (const char* suffix : {".~lock", ".~lock1", ".~lock2", ".~lock3"})
        planted.push_back(std::make_unique<Planted>(kOutsider, claim + suffix, 0600));
    return planted;
}

void Probe(const char* name, const std::string& found) {
    std::printf("%s | %s\n", name, found.c_str());
}

// 1. Two members of the firm save in its folder, the first's rewrite slowed to 0.8 s.
void SlowRewriteInTheFirmsFolder(const std::string& root) {
    for (int run = 0; run < 3; ++run) {
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string claim = FirmsFolder(dir, Text("the owner", 2000));
        const std::string result = TwoSaves(claim, kColleague, Text("the colleague", 2000),
                                            kStranger, Text("the member", 2000),
                                            std::chrono::milliseconds(800),
                                            std::chrono::milliseconds(200));
        const Told owner = OpenAs(kOwner, claim);
        const Told reader = OpenAs(kReader, claim);
        Probe(("1. firm's folder, a colleague's rewrite slowed to 0.8 s, a member saves during it, run " +
               std::to_string(run + 1))
                  .c_str(),
              result + "; the owner's open: " + Titles(owner) + ", the reader's: " +
                  Titles(reader) + "; beside it: " + NamesBeside(fs::path(claim).parent_path(), "c.qx3"));
    }
    (void)root;
}

// 1b. Every lock name taken by an outsider's files, a rewrite that takes 4 s.
void NoTurnAndAFourSecondRewrite() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "sticky", 0, 0, 01777);
    const std::string claim = ClaimIn(folder, Text("the owner", 4000));
    auto planted = PlantEveryLock(claim);
    for (const int seconds : {4, 7}) {
        const std::string result = TwoSaves(claim, kColleague, Text("the colleague", 4000),
                                            kStranger, Text("the member", 4000),
                                            std::chrono::seconds(seconds),
                                            std::chrono::milliseconds(300));
        Probe(("1b. every lock name planted by an outsider (1777), a colleague's rewrite taking " +
               std::to_string(seconds) + " s, a member saves during it")
                  .c_str(),
              result);
    }
    planted.clear();
}

// 2. The lock and the copies of a colleague's save in the firm's folder, and a member's save
// during it.
void LockInTheFirmsFolder() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim = FirmsFolder(dir, Text("the owner", 2000));
    const std::string folder = fs::path(claim).parent_path();
    g_slowClaim = fs::canonical(claim).string();
    g_pause = std::chrono::milliseconds(150);
    const Telling one = Start(kColleague, [&](RecordingServices&) {
        test_hooks::SetWriteFunction(&SlowWrite);
        return Told{.ok = WriteTextDocument(Text("the colleague", 2000), claim, false,
                                            fileio::Links::Follow)};
    });
    for (int i = 0; i < 200 && !fs::exists(claim + "n"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string lock = AccessOf(claim + ".~lock").acl;
    const auto opens = [&](uid_t user, const std::string& path, int flags) {
        return RunAsUser(user, [&] {
                   const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
                   return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
               }) == 0;
    };
    const bool memberLock = opens(kMember, claim + ".~lock", O_WRONLY);
    const bool memberClaim = opens(kMember, claim, O_WRONLY);
    const Telling two = Start(kMember, [&](RecordingServices&) {
        return Told{.ok = WriteTextDocument(Text("the member", 2000), claim, false,
                                            fileio::Links::Follow)};
    });
    // Watched until the member's save ends.
    bool second = false;
    for (;;) {
        siginfo_t info{};
        second = second || fs::exists(claim + ".~lock1");
        if (::waitid(P_PID, static_cast<id_t>(two.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == two.pid)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Told first = Finish(one);
    const Told member = Finish(two);
    Probe("2. firm's folder: the lock of a colleague's save", lock);
    Probe("2. firm's folder: a member may open it for writing / may write the claim",
          std::string(memberLock ? "yes" : "no") + " / " + (memberClaim ? "yes" : "no"));
    Probe("2. firm's folder: a member's save during it",
          std::string(second ? "took a second lock (.~lock1)" : "waited for the turn") +
              "; first " + (first.ok ? "succeeded" : "failed") + ", member's " +
              (member.ok ? "succeeded" : "failed (" + Titles(member) + ")") + "; claim " +
              (RawBytes(claim) == Text("the member", 2000)      ? "the member's whole"
               : RawBytes(claim) == Text("the colleague", 2000) ? "the colleague's whole"
                                                                : "MIXED") +
              "; beside it: " + NamesBeside(folder, "c.qx3"));
    (void)folder;
}

// 3. A named user's rewrite of a claim `u:named:rw,g::---,g:firm:<firm>` killed; a member of the
// firm opens it, and saves it.
void KilledRewriteOfAFirmClaim(const char* firm) {
    for (const bool setGroup : {false, true}) {
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string folder =
            Folder(dir, "work", kOwner, setGroup ? kGroup : kOwner, setGroup ? 02775 : 0755);
        SetAccessList(folder, "u::rwx,u:64015:rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x");
        const std::string claim = folder + "/c.qx3";
        const std::string previous = ClaimOfSize(1000, 1)->XMLOutput();
        const std::string next = ClaimOfSize(1200, 2)->XMLOutput();
        WriteRaw(claim, previous);
        (void)::chown(claim.c_str(), kOwner, kGroup);
        SetAccessList(claim, (std::string("u::rw-,u:64015:rw-,g::---,g:64010:") + firm +
                              ",m::rw-,o::---")
                                 .c_str());
        g_slowClaim = fs::canonical(claim).string();
        As(kNamed, [&](RecordingServices&) {
            test_hooks::SetWriteFunction(&CutWrite);
            (void)WriteTextDocument(next, claim, false, fileio::Links::Follow);
            return Told{};
        });
        const Told opened = As(kColleague, [&](RecordingServices&) {
            clsQX3Form form;
            Told t;
            t.ok = form.LoadXML(claim);
            t.read = t.ok ? form.XMLOutput() : "";
            return t;
        });
        const std::string what = std::string(opened.ok ? "opened " : "not opened ") +
                                 (opened.read == next ? "(the new claim) " : "") + "with " +
                                 Titles(opened) + (opened.message.find("13 - ") != std::string::npos
                                                       ? " (13 - Permission denied)"
                                                       : "");
        std::string saved;
        if (std::string(firm) == "rw-") {
            const Told save = As(kColleague, [&](RecordingServices&) {
                clsQX3Form form;
                return Told{.ok = form.SaveXML(claim, fileio::Links::Follow)};
            });
            saved = std::string("; then the member's save ") +
                    (save.ok ? "succeeded" : "failed (" + Titles(save) + ")");
        }
        Probe((std::string("3. killed rewrite by named of a g::---,g:firm:") + firm + " claim (" +
               (setGroup ? "set-group-id firm folder" : "owner's folder") + "), a firm member opens")
                  .c_str(),
              what + saved + "; beside it: " + NamesBeside(folder, "c.qx3"));
    }
}

// 4. Every lock name planted by an outsider in a sticky folder; the owner (by a rename) and a
// colleague (in place) save at once, over and over.
void TwoSavesWithNoTurn() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "sticky", 0, 0, 01777);
    const std::string claim = ClaimIn(folder, Text("the first", 500));
    auto planted = PlantEveryLock(claim);
    const auto saver = [&](uid_t who, const std::string& text) {
        return Start(who, [&, text](RecordingServices& services) {
            int failed = 0, stale = 0;
            for (int i = 0; i < 50; ++i) {
                services.systemMessages.clear();
                if (!WriteTextDocument(text, claim, false, fileio::Links::Follow)) {
                    ++failed;
                    stale += services.systemMessages.at(0).message.find("116 - ") !=
                                     std::string::npos
                                 ? 1
                                 : 0;
                }
            }
            services.systemMessages.clear();
            return Told{.ok = failed == 0,
                        .read = std::to_string(failed) + " of 50 failed (" +
                                std::to_string(stale) + " with 116)"};
        });
    };
    const Telling owner = saver(kOwner, Text("the owner", 500));
    const Telling colleague = saver(kColleague, Text("the colleague", 500));
    const Told a = Finish(owner), b = Finish(colleague);
    planted.clear();
    const std::string now = RawBytes(claim);
    Probe("4. every lock name planted by an outsider (1777): the owner and a colleague save 50 "
          "times each at once",
          "owner: " + a.read + "; colleague: " + b.read + "; claim " +
              (now == Text("the owner", 500) || now == Text("the colleague", 500) ? "whole"
                                                                                   : "MIXED") +
              "; beside it: " + NamesBeside(folder, "c.qx3"));
}

// 5. A volume that keeps no modes (an exFAT image through FUSE, mounted for the firm).
void VolumeWithoutModes() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string image = dir.file("v.img");
    const std::string mount = dir.file("v");
    fs::create_directory(mount);
    const std::string loop = dir.file("loop");
    if (std::system(("truncate -s 16M '" + image + "' && mkfs.exfat '" + image +
                     "' >/dev/null && losetup -f --show '" + image + "' > '" + loop + "'")
                        .c_str()) != 0) {
        Probe("5. exFAT", "cannot make a volume here");
        return;
    }
    std::string device = RawBytes(loop);
    device.erase(device.find_last_not_of('\n') + 1);
    if (std::system(("mount.exfat-fuse -o uid=64011,gid=64010,umask=002 " + device + " '" + mount +
                     "' >/dev/null 2>&1")
                        .c_str()) != 0) {
        (void)std::system(("losetup -d " + device).c_str());
        Probe("5. exFAT", "cannot mount through FUSE here");
        return;
    }
    const std::string claim = mount + "/c.qx3";
    std::string told;
    for (const uid_t who : {kOwner, kColleague, kOwner, kColleague}) {
        const Told t = SaveAs(who, claim, Text(std::to_string(who), 300));
        told += (told.empty() ? "" : "; ") + Titles(t) +
                (t.message.find(claim + ".~lock") != std::string::npos ? " naming c.qx3.~lock" : "");
    }
    int failed = 0, stale = 0;
    for (int i = 0; i < 8; ++i) {
        // Both start at one moment.
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        const Telling a = Start(kOwner, [&](RecordingServices&) {
            std::this_thread::sleep_until(at);
            return Told{.ok = WriteTextDocument(Text("the owner", 20000), claim, false,
                                                fileio::Links::Follow)};
        });
        const Telling b = Start(kColleague, [&](RecordingServices&) {
            std::this_thread::sleep_until(at);
            return Told{.ok = WriteTextDocument(Text("the colleague", 20000), claim, false,
                                                fileio::Links::Follow)};
        });
        for (const Told& t : {Finish(a), Finish(b)}) {
            failed += t.ok ? 0 : 1;
            stale += t.message.find("116 - ") != std::string::npos ? 1 : 0;
        }
    }
    Probe("5. exFAT through FUSE: what the owner's and a member's saves show", told);
    Probe("5. exFAT through FUSE: 8 pairs of saves started at one moment",
          std::to_string(failed) + " of 16 failed (" + std::to_string(stale) + " with 116); beside it: " +
              NamesBeside(mount, "c.qx3"));
    (void)std::system(("umount '" + mount + "'; losetup -d " + device).c_str());
}

// 6. A reader plants one file beside the claim (and one beside its backup); the owner opens,
// saves, opens again and the automatic backup copies it three times.
class Environment : public IShellEnvironment {
public:
    explicit Environment(std::string folder) : m_folder(std::move(folder)) {}
    std::string VersionInfo() const override { return "3.0.0"; }
    std::string DefaultVATRate() const override { return "20.00"; }
    bool AutoBackup() const override { return true; }
    std::string AutoBackupPath() const override { return m_folder; }
    bool AutoDeleteBackups() const override { return false; }
    bool AutoRefreshPreview() const override { return false; }
    std::string LastClaimFolder() const override { return {}; }
    void SetLastClaimFolder(const std::string&) override {}
    void WriteLog(const std::string&) override {}
    void WriteLogWithSeparator(const std::string&) override {}

private:
    std::string m_folder;
};

void PlantedFileToldHowOften() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "sticky", 0, 0, 01777);
    const std::string backups = Folder(dir, "backups", 0, 0, 01777);
    const std::string claim = ClaimIn(folder, ClaimOfSize(10, 1)->XMLOutput());
    WriteRaw(backups + "/c.qx3", ClaimOfSize(10, 1)->XMLOutput());
    (void)::chown((backups + "/c.qx3").c_str(), kOwner, kGroup);
    for (const std::string& planted : {claim + "n", backups + "/c.qx3n"}) {
        WriteRaw(planted, "planted");
        (void)::chown(planted.c_str(), kReader, kReader);
    }
    const Told t = As(kOwner, [&](RecordingServices& services) {
        clsQX3Form form;
        Told out;
        std::string steps;
        const auto count = [&](const char* step) {
            const auto n = std::count_if(services.messages.begin(), services.messages.end(),
                                         [](const RecordedMessage& m) {
                                             return m.title == "Files Left Alone";
                                         });
            steps += std::string(steps.empty() ? "" : ", ") + step + " " + std::to_string(n);
            services.messages.clear();
        };
        form.LoadXML(claim);
        count("open");
        form.SaveXML(claim, fileio::Links::Follow);
        count("save");
        form.LoadXML(claim);
        count("open again");
        Environment environment(backups);
        for (int i = 0; i < 3; ++i)
            AutoSave(form, QString::fromStdString(claim), environment);
        count("three backups");
        out.read = steps;
        return out;
    });
    Probe("6. a reader's file beside the claim and beside its backup: \"Files Left Alone\" boxes "
          "at each step",
          t.read);
}

// 7. In a sticky folder a colleague's rewrite is killed; the owner opens the claim.
void RepairedInAStickyFolder() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "sticky", 0, 0, 01777);
    const std::string claim = ClaimIn(folder, ClaimOfSize(1000, 1)->XMLOutput());
    g_slowClaim = fs::canonical(claim).string();
    As(kColleague, [&](RecordingServices&) {
        test_hooks::SetWriteFunction(&CutWrite);
        (void)WriteTextDocument(ClaimOfSize(1200, 2)->XMLOutput(), claim, false,
                                fileio::Links::Follow);
        return Told{};
    });
    const Told t = As(kOwner, [&](RecordingServices&) {
        clsQX3Form form;
        return Told{.ok = form.LoadXML(claim)};
    });
    const std::size_t said = t.message.find("The file has been repaired");
    const std::string text = said == std::string::npos ? t.message : t.message.substr(said);
    Probe("7. sticky folder, a colleague's rewrite killed, the owner opens: what the message says",
          Titles(t) + ": \"" + text.substr(0, 400) + "\"; beside it afterwards: " +
              NamesBeside(folder, "c.qx3"));
}

// Two members of the firm save one claim over and over, each rewrite slowed by the preloaded
// writer, while a reader opens it; for `minutes`.
void Loop(double minutes) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim = FirmsFolder(dir, Text("the owner 0", 2000));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(minutes * 60);
    // Whole when it is what Text made for its first line.
    const auto whole = [](const std::string& text) {
        const std::size_t end = text.find('\n');
        return end != std::string::npos && text.starts_with("claim of ") &&
               text == Text(text.substr(9, end - 9), 2000);
    };
    const auto saver = [&](uid_t who) {
        return Start(who, [&, who](RecordingServices& services) {
            std::map<std::string, int> failed;
            int saves = 0, mixedAfter = 0;
            for (int n = 1; std::chrono::steady_clock::now() < deadline; ++n) {
                services.systemMessages.clear();
                services.messages.clear();
                ++saves;
                if (!WriteTextDocument(Text("user " + std::to_string(who) + " " + std::to_string(n),
                                            2000),
                                       claim, false, fileio::Links::Follow)) {
                    const std::string& m = services.systemMessages.at(0).message;
                    const std::string why =
                        m.find("longer than a save of its size takes") != std::string::npos
                            ? "another save held the claim longer than a save of its size takes"
                        : m.find("Someone reading") != std::string::npos
                            ? "a reader held the claim"
                            : m.substr(m.find("The error reported is:\n\n") + 24, 40);
                    ++failed[why];
                }
                mixedAfter += whole(RawBytes(claim)) ? 0 : 1;
            }
            std::string text = std::to_string(saves) + " saves";
            for (const auto& [why, count] : failed)
                text += ", " + std::to_string(count) + " failed: " + why;
            services.systemMessages.clear();
            services.messages.clear();
            return Told{.ok = mixedAfter == 0, .read = text};
        });
    };
    const Telling one = saver(kColleague);
    const Telling two = saver(kMember);
    const Telling reader = Start(kReader, [&](RecordingServices& services) {
        int opens = 0, mixed = 0, failed = 0, slow = 0;
        double slowest = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            services.systemMessages.clear();
            const auto start = std::chrono::steady_clock::now();
            const std::string read = ReadTextDocument(claim, false);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++opens;
            slowest = std::max(slowest, took);
            slow += took > 1 ? 1 : 0;
            if (!services.systemMessages.empty())
                ++failed;
            else if (!whole(read))
                ++mixed;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        char text[256];
        std::snprintf(text, sizeof text,
                      "%d opens, %d mixed, %d failed, %d over 1 s (slowest %.2f s)", opens, mixed,
                      failed, slow, slowest);
        services.systemMessages.clear();
        services.messages.clear();
        return Told{.ok = mixed == 0, .read = text};
    });
    const Told a = Finish(one), b = Finish(two), r = Finish(reader);
    std::printf("%.1f minutes, firm's folder, each rewrite slowed by %s-%s ms:\n", minutes,
                std::getenv("QX3_SLOW_WRITE_MIN_MS") ? std::getenv("QX3_SLOW_WRITE_MIN_MS") : "1000",
                std::getenv("QX3_SLOW_WRITE_MAX_MS") ? std::getenv("QX3_SLOW_WRITE_MAX_MS") : "3000");
    std::printf("  colleague: %s%s\n", a.read.c_str(), a.ok ? "" : " (a MIX found after a save)");
    std::printf("  member:    %s%s\n", b.read.c_str(), b.ok ? "" : " (a MIX found after a save)");
    std::printf("  reader:    %s\n", r.read.c_str());
    std::printf("  claim at the end: %s; beside it: %s\n", whole(RawBytes(claim)) ? "whole" : "MIXED",
                NamesBeside(fs::path(claim).parent_path(), "c.qx3").c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (!CanActAsTheFirm())
        return EXIT_FAILURE;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "probes";
    RecordingServices quiet;
    if (mode == "loop") {
        Loop(argc > 2 ? std::atof(argv[2]) : 10);
        return EXIT_SUCCESS;
    }
    const std::string only = argc > 2 ? argv[2] : "";
    const std::vector<std::pair<std::string, std::function<void()>>> probes = {
        {"1", [] { SlowRewriteInTheFirmsFolder(""); }},
        {"1b", [] { NoTurnAndAFourSecondRewrite(); }},
        {"2", [] { LockInTheFirmsFolder(); }},
        {"3", [] {
             KilledRewriteOfAFirmClaim("rw-");
             KilledRewriteOfAFirmClaim("r--");
         }},
        {"4", [] { TwoSavesWithNoTurn(); }},
        {"5", [] { VolumeWithoutModes(); }},
        {"6", [] { PlantedFileToldHowOften(); }},
        {"7", [] { RepairedInAStickyFolder(); }},
    };
    for (const auto& [name, probe] : probes)
        if (only.empty() || only == name)
            probe();
    return EXIT_SUCCESS;
}
