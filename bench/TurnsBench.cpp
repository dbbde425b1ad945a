// Saves of one shared claim by several of the firm's users at once, through the program's own save
// and open of a claim (WriteTextDocument, ReadTextDocument, the claim document and the automatic
// backup). Acts as several users, so it needs root, and users the group database knows, as the
// tests have them:
//   LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD=tests/support/users/passwd \
//   NSS_WRAPPER_GROUP=tests/support/users/group qx3_bench_turns probes
// runs each probe once (or only the one named after "probes") and prints what it found, a line
// each, "probe | what it found"; the probe of a volume that refuses locks needs
// libqx3_refuse_locks.so preloaded too;
//   LD_PRELOAD=libnss_wrapper.so:libqx3_slow_write.so ... qx3_bench_turns loop [minutes]
// has three members of the firm save one claim of its folder (a default access list giving the
// firm write) over and over, each rewrite slowed by the preloaded writer, while a user who may
// only read it opens it, and counts mixed opens, slow opens and failed saves by their reason.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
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
#include "VolumeWithoutModes.h"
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

// How many lines (items) of `text` are lines of `whole` (a claim made by Text).
int ItemsOf(const std::string& text, const std::string& whole) {
    const auto lines = [](const std::string& of) {
        std::vector<std::string_view> found;
        for (std::size_t at = 0; at < of.size();) {
            const std::size_t end = std::min(of.find('\n', at), of.size());
            found.emplace_back(of.data() + at, end - at);
            at = end + 1;
        }
        return found;
    };
    const std::vector<std::string_view> inWhole = lines(whole);
    const std::set<std::string_view> known(inWhole.begin(), inWhole.end());
    int n = 0;
    for (const std::string_view line : lines(text))
        n += known.count(line) != 0 ? 1 : 0;
    return n;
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

// The kinds of lock that the volume refuses to the processes Start starts ("ofd" or "all", as
// libqx3_refuse_locks.so reads it), "" for none.
std::string g_refuse;

// Starts `act` as the user, with services that record what it would show.
Telling Start(uid_t user, const std::function<Told(RecordingServices&)>& act) {
    return StartTelling(user, [&] {
        if (!g_refuse.empty())
            ::setenv("QX3_REFUSE_LOCKS", g_refuse.c_str(), 1);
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

// Starts the user's save of `text` at `path` as the program saves a claim: `file` is the file it
// was opened from (one with two names), `write` slows or cuts the save's writes.
Telling StartSave(uid_t user, const std::string& path, const std::string& text,
                  fileio::FileId file = {}, test_hooks::WriteFunction write = nullptr) {
    return Start(user, [&](RecordingServices&) {
        if (write != nullptr)
            test_hooks::SetWriteFunction(write);
        fileio::FileId opened = file;
        return Told{.ok = WriteTextDocument(text, path, false, fileio::Links::Follow, {},
                                            opened.Known() ? &opened : nullptr)};
    });
}

Told SaveAs(uid_t user, const std::string& path, const std::string& text,
            fileio::FileId file = {}, test_hooks::WriteFunction write = nullptr) {
    return Finish(StartSave(user, path, text, file, write));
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

// The paragraphs of a message, from its error number on where it has one, each on one line.
std::vector<std::string> Paragraphs(const std::string& message) {
    const std::size_t error = message.find("The error reported is:\n\n");
    std::vector<std::string> parts;
    for (std::size_t at = error == std::string::npos ? 0 : error + 24; at < message.size();) {
        const std::size_t end = std::min(message.find("\n\n", at), message.size());
        std::string part = message.substr(at, end - at);
        std::replace(part.begin(), part.end(), '\n', ' ');
        parts.push_back(part);
        at = end + 2;
    }
    return parts;
}

// What a message says, shortened, on one line.
std::string Gist(const std::string& message, std::size_t length = 240) {
    std::string text;
    for (const std::string& part : Paragraphs(message))
        text += (text.empty() ? "" : " / ") + part;
    return text.size() > length ? text.substr(0, length) + "..." : text;
}

// Why a save failed, as its message says: what held the claim, else the error.
std::string Reason(const std::string& message) {
    const std::vector<std::string> parts = Paragraphs(message);
    if (parts.empty())
        return "no message";
    const std::string& why = parts[parts.size() > 1 ? 1 : 0];
    return why.substr(0, why.find(": nothing has been written"));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The boxes a user was shown, and what the first said.
std::string Say(const Told& t) {
    return Titles(t) + (t.message.empty() ? "" : " \"" + Gist(t.message) + "\"");
}

std::string Outcome(const Told& save) {
    return save.ok ? "saved" : "not saved, " + Titles(save) + " \"" + Reason(save.message) + "\"";
}

// The users a message names ("colleague (user 64012)").
std::string Named(const std::string& message) {
    static const std::regex user(R"((\w+) \(user (\d+)\))");
    std::string names;
    for (std::sregex_iterator it(message.begin(), message.end(), user), end; it != end; ++it)
        if (names.find((*it)[1].str()) == std::string::npos)
            names += (names.empty() ? "" : ", ") + (*it)[1].str();
    return names.empty() ? "names no user" : "names " + names;
}

// What `read` is: one of `wholes` whole, nothing, or a mix of them.
std::string Which(const std::string& read,
                  const std::vector<std::pair<std::string, std::string>>& wholes) {
    if (read.empty())
        return "nothing";
    for (const auto& [name, text] : wholes)
        if (read == text)
            return name + " whole";
    std::string mixed = "MIXED (";
    for (const auto& [name, text] : wholes)
        mixed += std::to_string(ItemsOf(read, text)) + " items of " + name + ", ";
    return mixed.substr(0, mixed.size() - 2) + ")";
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
    const Telling one = StartSave(slow, claim, first, {}, &SlowWrite);
    // Once the rewrite is under way (its new content whole beside the claim).
    for (int i = 0; i < 2000 && !fs::exists(claim + "n"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(later);
    const Told two = SaveAs(other, claim, second);
    const Told done = Finish(one);
    return std::string("first ") + (done.ok ? "succeeded" : "failed") + ", second " +
           (two.ok ? "succeeded" : "failed (" + Titles(two) + ")") + ", claim " +
           Which(RawBytes(claim), {{"the first save's", first}, {"the second save's", second}});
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
    const Telling one = StartSave(kColleague, claim, Text("the colleague", 2000), {}, &SlowWrite);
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
    const Telling two = StartSave(kMember, claim, Text("the member", 2000));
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
        SaveAs(kNamed, claim, next, {}, &CutWrite);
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

// 5. A volume that keeps no modes.
void SavesWithoutModes() {
    TempDir dir;
    const VolumeWithoutModes volume(dir);
    if (!volume.Why().empty()) {
        Probe("5. exFAT", volume.Why());
        return;
    }
    const std::string& mount = volume.Path();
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

// A claim in a sticky folder (1777) whose rewrite by a colleague was killed half way.
std::string KilledRewriteInAStickyFolder(const TempDir& dir) {
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim =
        ClaimIn(Folder(dir, "sticky", 0, 0, 01777), ClaimOfSize(1000, 1)->XMLOutput());
    g_slowClaim = fs::canonical(claim).string();
    SaveAs(kColleague, claim, ClaimOfSize(1200, 2)->XMLOutput(), {}, &CutWrite);
    return claim;
}

// 7. In a sticky folder a colleague's rewrite is killed; the owner opens the claim.
void RepairedInAStickyFolder() {
    TempDir dir;
    const std::string claim = KilledRewriteInAStickyFolder(dir);
    const std::string folder = fs::path(claim).parent_path();
    const Told t = As(kOwner, [&](RecordingServices&) {
        clsQX3Form form;
        return Told{.ok = form.LoadXML(claim)};
    });
    const std::size_t said = t.message.find("The file has been repaired");
    std::string text = said == std::string::npos ? t.message : t.message.substr(said);
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string named;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != claim)
            named += " " + entry.path().filename().string() +
                     (t.message.find(entry.path().string()) != std::string::npos ? " named"
                                                                                 : " NOT NAMED");
    Probe("7. sticky folder, a colleague's rewrite killed, the owner opens: what the message says",
          Titles(t) + ": \"" + text.substr(0, 400) + "\"; what stays beside it:" +
              (named.empty() ? " nothing" : named));
}

fileio::FileId IdOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? fileio::FileId{st.st_dev, st.st_ino} : fileio::FileId{};
}

// Whether a rewrite of `path` has begun, its content no longer `previous` (within 5 s).
bool RewriteBegun(const std::string& path, const std::string& previous) {
    for (int i = 0; i < 1000; ++i) {
        if (RawBytes(path) != previous)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A claim of the owner's that the firm may write, in a folder of root's and the firm's (2775).
std::string GroupClaim(const TempDir& dir, const std::string& content) {
    ::chmod(dir.path().c_str(), 0755);
    return ClaimIn(Folder(dir, "group", 0, kGroup, 02775), content);
}

// Who a user is, in a probe's name.
std::string Who(uid_t user) {
    return user == kOwner ? "the owner" : user == kColleague ? "the colleague" : "another member";
}

// Where the claim is reached by a name its journal does not stand beside, or from a folder its
// members cannot list: the probe's number and the place's name; made under a folder of the
// test's with the given content, the claim and
// the name the colleague saves it through; who opens it after the colleague's save is killed,
// who saves it then, who opens it last (through the colleague's name, or the claim), and who
// opens it while the colleague's save rewrites it.
struct Reached {
    std::string number;
    std::string place;
    std::function<std::pair<std::string, std::string>(const TempDir&, const std::string&)> make;
    uid_t opener, saver, last;
    bool lastThroughSaversName;
    uid_t reader;
};

// A colleague's save killed half way, an open, a save (of the file opened, as the program
// passes it), the last open; and an open while the colleague's save rewrites the claim.
void KilledThenSaved(const Reached& at) {
    const std::string previous = Text("the owner", 2000);
    const std::string cut = Text("the colleague", 2000);
    const std::string later = Text("the later save", 2000);
    const std::vector<std::pair<std::string, std::string>> wholes = {
        {"the previous", previous}, {"the colleague's", cut}, {"the later save's", later}};
    {
        TempDir dir;
        const auto [claim, through] = at.make(dir, previous);
        const fileio::FileId file = IdOf(claim);
        g_slowClaim = fs::canonical(through).string();
        SaveAs(kColleague, through, cut, file, &CutWrite);
        const std::string left = Which(RawBytes(claim), wholes);
        const Told opened = OpenAs(at.opener, claim);
        Probe((at.number + "a. " + at.place + ": a colleague's save killed half way; " +
               Who(at.opener) + " opens")
                  .c_str(),
              "gave " + Which(opened.read, wholes) + ", " + Say(opened) + " (the kill left " +
                  left + ")");
        const Told saved = SaveAs(at.saver, claim, later, file);
        const std::string beside =
            NamesBeside(fs::path(claim).parent_path(), fs::path(claim).filename());
        const Told again = OpenAs(at.last, at.lastThroughSaversName ? through : claim);
        Probe((at.number + "b. " + at.place + ": then " + Who(at.saver) + " saves, and " + Who(at.last) + " opens" +
               (at.lastThroughSaversName ? " through the colleague's name" : ""))
                  .c_str(),
              Outcome(saved) + " (beside it then: " + beside + "); the open gave " +
                  Which(again.read, wholes) + ", " + Say(again) + "; the file now " +
                  Which(RawBytes(claim), wholes));
    }
    TempDir dir;
    const auto [claim, through] = at.make(dir, previous);
    g_slowClaim = fs::canonical(through).string();
    g_pause = std::chrono::milliseconds(300);
    const Telling save = StartSave(kColleague, through, cut, IdOf(claim), &SlowWrite);
    const bool begun = RewriteBegun(claim, previous);
    const Told open = OpenAs(at.reader, claim);
    const Told saved = Finish(save);
    Probe((at.number + "c. " + at.place + ": " + Who(at.reader) + " opens while a colleague's save rewrites it (3 s)")
              .c_str(),
          std::string(begun ? "" : "NO REWRITE SEEN; ") + "gave " + Which(open.read, wholes) +
              " in " + Seconds(open.seconds) + ", " + Say(open) + "; the save " + Outcome(saved));
}

// 8. A claim with two names, c.qx3 and its hard link c2.qx3, in a group folder: the colleague
// saves through c2, the others open and save c.
void TwoNames() {
    KilledThenSaved({"8", "two names (the colleague saves through c2)", [](const TempDir& dir, const std::string& content) {
                         const std::string claim = GroupClaim(dir, content);
                         const std::string second = fs::path(claim).replace_filename("c2.qx3");
                         fs::create_hard_link(claim, second);
                         return std::pair(claim, second);
                     },
                     kOwner, kOwner, kOwner, true, kOwner});
}

// 9. A folder its members may enter but not list (owner:firm 0731, the claim 0664).
void UnlistedFolder() {
    KilledThenSaved({"9", "folder 0731", [](const TempDir& dir, const std::string& content) {
                         ::chmod(dir.path().c_str(), 0755);
                         const std::string claim =
                             ClaimIn(Folder(dir, "unlisted", kOwner, kGroup, 0731), content);
                         return std::pair(claim, claim);
                     },
                     kColleague, kStranger, kOwner, false, kStranger});
}

// 10. A colleague puts a file at the journal's name beside the whole claim; the owner opens it.
void PlantedJournal() {
    TempDir dir;
    const std::string previous = Text("the owner", 2000);
    const std::string planted = Text("the colleague", 2000);
    const std::string claim = GroupClaim(dir, previous);
    WriteRaw(claim + "n", planted);
    (void)::chown((claim + "n").c_str(), kColleague, kGroup);
    (void)::chmod((claim + "n").c_str(), 0664);
    const std::vector<std::pair<std::string, std::string>> wholes = {{"the claim", previous},
                                                                     {"the planted", planted}};
    const Told owner = OpenAs(kOwner, claim);
    Probe("10. a colleague's file at the journal's name beside the whole claim; the owner opens",
          "gave " + Which(owner.read, wholes) + ", " + Say(owner) + "; the file now " +
              Which(RawBytes(claim), wholes) + "; beside it: " +
              NamesBeside(fs::path(claim).parent_path(), "c.qx3"));
}

// 11. A volume that refuses open file description locks (and then every kind): two saves in
// place at once, the first's rewrite slowed; a colleague's save where no lock is given.
void VolumeRefusingLocks() {
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload == nullptr || std::string(preload).find("qx3_refuse_locks") == std::string::npos) {
        Probe("11. a volume refusing locks", "needs libqx3_refuse_locks.so preloaded");
        return;
    }
    {
        TempDir dir;
        const std::string claim = GroupClaim(dir, Text("the owner", 2000));
        g_refuse = "ofd";
        Probe("11a. open file description locks refused: a colleague's rewrite slowed to 2 s, a "
              "member saves during it",
              TwoSaves(claim, kColleague, Text("the colleague", 2000), kStranger,
                       Text("the member", 2000), std::chrono::seconds(2),
                       std::chrono::milliseconds(200)));
    }
    TempDir dir;
    const std::string previous = Text("the owner", 2000);
    const std::string claim = GroupClaim(dir, previous);
    g_refuse = "all";
    const Told colleague = SaveAs(kColleague, claim, Text("the colleague", 2000));
    g_refuse.clear();
    Probe("11b. every kind of lock refused: a colleague saves (in place)",
          Outcome(colleague) + "; the file now " +
              Which(RawBytes(claim), {{"the previous", previous},
                                      {"the colleague's", Text("the colleague", 2000)}}));
}

// Whether `text` is a claim made by Text of `items` items, whole.
bool WholeText(const std::string& text, int items) {
    const std::size_t end = text.find('\n');
    return end != std::string::npos && text.starts_with("claim of ") &&
           text == Text(text.substr(9, end - 9), items);
}

// The three members of the firm who save one claim at once.
const uid_t kSavers[] = {kColleague, kStranger, kMember};

// 12. Three members save one claim of the firm's folder five times each at once, each rewrite
// slowed to 1-3 s: the saves that fail, and what held the claim, as their messages say.
void ThreeSlowSavers() {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim = FirmsFolder(dir, Text("the owner", 2000));
    g_slowClaim = fs::canonical(claim).string();
    std::vector<Telling> savers;
    for (const uid_t who : kSavers)
        savers.push_back(Start(who, [&, who](RecordingServices& services) {
            test_hooks::SetWriteFunction(&SlowWrite);
            std::mt19937 random(who);
            std::string reasons;
            for (int i = 0; i < 5; ++i) {
                g_pause = std::chrono::milliseconds(
                    std::uniform_int_distribution<int>(100, 300)(random));
                services.systemMessages.clear();
                if (!WriteTextDocument(Text(std::to_string(who) + " " + std::to_string(i), 2000),
                                       claim, false, fileio::Links::Follow))
                    reasons += Reason(services.systemMessages.at(0).message) + "\n";
            }
            services.systemMessages.clear();
            return Told{.read = reasons};
        }));
    std::map<std::string, int> failed;
    int count = 0;
    for (const Telling& saver : savers) {
        const std::string reasons = Finish(saver).read;
        for (std::size_t at = 0, end; (end = reasons.find('\n', at)) != std::string::npos;
             at = end + 1, ++count)
            ++failed[reasons.substr(at, end - at)];
    }
    std::string text = std::to_string(count) + " of 15 failed";
    for (const auto& [why, n] : failed)
        text += "; " + std::to_string(n) + "x \"" + why + "\"";
    Probe("12. three members save at once, 5 times each, each rewrite slowed to 1-3 s",
          text + "; the claim " + (WholeText(RawBytes(claim), 2000) ? "whole" : "MIXED"));
}

// 13. Another program holds an open file description write lock on the claim, no save beside
// it; a colleague saves.
void AnotherProgramsLock() {
    TempDir dir;
    const std::string claim = GroupClaim(dir, Text("the owner", 2000));
    const HeldLock held(claim, HeldLock::kOfdWriteLock);
    const Told colleague = SaveAs(kColleague, claim, Text("the colleague", 2000));
    const auto says = [&](const char* words) {
        return colleague.message.find(words) != std::string::npos ? "yes" : "no";
    };
    Probe("13. another program's open file description write lock on the claim; a colleague saves",
          Outcome(colleague) + "; says \"Another save\": " + says("Another save") +
              ", \"another program or save\": " + says("nother program or save"));
}

// 14. On exFAT a colleague's save stopped half way through its rewrite (8 s); the owner saves.
void StoppedSaveOnExfat() {
    TempDir dir;
    const VolumeWithoutModes volume(dir);
    if (!volume.Why().empty()) {
        Probe("14. exFAT", volume.Why());
        return;
    }
    const std::string claim = volume.Path() + "/c.qx3";
    const std::string previous = Text("the owner", 2000);
    SaveAs(kOwner, claim, previous);
    g_slowClaim = claim;
    g_pause = std::chrono::milliseconds(800);
    const Telling colleague = StartSave(kColleague, claim, Text("the colleague", 2000), {}, &SlowWrite);
    const bool begun = RewriteBegun(claim, previous);
    const Told owner = SaveAs(kOwner, claim, Text("the owner again", 2000));
    const Told done = Finish(colleague);
    Probe("14. exFAT through FUSE: a colleague's save stopped half way; the owner saves",
          std::string(begun ? "" : "NO REWRITE SEEN; ") + "the owner's " + Outcome(owner) + " (" +
              Named(owner.message) + "); the colleague's " + Outcome(done));
}

// 15. Messages: an open that cannot repair the claim now, another program holding it; saves in
// a folder where the firm may write the claim but make no file.
void Messages() {
    {
        TempDir dir;
        const std::string claim = KilledRewriteInAStickyFolder(dir);
        const HeldLock held(claim, HeldLock::kOfdWriteLock);
        const Told owner = OpenAs(kOwner, claim);
        const std::size_t at = owner.message.find("It has not been repaired now: ");
        Probe("15a. sticky folder, a colleague's rewrite killed, another program holds the claim; "
              "the owner opens",
              Titles(owner) + " after " + Seconds(owner.seconds) +
                  (at == std::string::npos
                                   ? ", without \"It has not been repaired now\""
                                   : ": \"" +
                                         owner.message.substr(at, owner.message.find(". ", at) - at) +
                                         "\""));
    }
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = Folder(dir, "closed", 0, kGroup, 0755);
    const std::string claim = ClaimIn(folder, Text("the owner", 2000));
    for (const auto& [who, path, name] :
         {std::tuple(kColleague, claim, "15b. a folder root:firm 0755, the claim 0664: a colleague saves it"),
          std::tuple(kReader, folder + "/new.qx3", "15c. the same folder: a reader saves a new claim there")}) {
        const Told save = SaveAs(who, path, Text("the saver", 2000));
        Probe(name, Outcome(save) + "; names the folder: " +
                        (save.message.find(folder + "\n") != std::string::npos ? "yes" : "no") +
                        "; \"" + Gist(save.message) + "\"");
    }
}

// Three members of the firm save one claim over and over, each rewrite slowed by the preloaded
// writer, while a reader opens it; for `minutes`.
void Loop(double minutes) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string claim = FirmsFolder(dir, Text("the owner 0", 2000));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(minutes * 60);
    const auto counted = [](const std::map<std::string, int>& failed) {
        std::string text;
        for (const auto& [why, count] : failed)
            text += ", " + std::to_string(count) + " failed: \"" + why + "\"";
        return text;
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
                                       claim, false, fileio::Links::Follow))
                    ++failed[Reason(services.systemMessages.at(0).message)];
                mixedAfter += WholeText(RawBytes(claim), 2000) ? 0 : 1;
            }
            services.systemMessages.clear();
            services.messages.clear();
            return Told{.ok = mixedAfter == 0,
                        .read = std::to_string(saves) + " saves" + counted(failed)};
        });
    };
    std::vector<Telling> savers;
    for (const uid_t who : kSavers)
        savers.push_back(saver(who));
    const Telling reader = Start(kReader, [&](RecordingServices& services) {
        std::map<std::string, int> failed;
        int opens = 0, mixed = 0, slow = 0;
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
                ++failed[Reason(services.systemMessages[0].message)];
            else if (!WholeText(read, 2000))
                ++mixed;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        char text[256];
        std::snprintf(text, sizeof text, "%d opens, %d mixed, %d over 1 s (slowest %.2f s)", opens,
                      mixed, slow, slowest);
        services.systemMessages.clear();
        services.messages.clear();
        return Told{.ok = mixed == 0, .read = text + counted(failed)};
    });
    std::printf("%.1f minutes, firm's folder, each rewrite slowed by %s-%s ms:\n", minutes,
                std::getenv("QX3_SLOW_WRITE_MIN_MS") ? std::getenv("QX3_SLOW_WRITE_MIN_MS") : "1000",
                std::getenv("QX3_SLOW_WRITE_MAX_MS") ? std::getenv("QX3_SLOW_WRITE_MAX_MS") : "3000");
    for (std::size_t i = 0; i < savers.size(); ++i) {
        const Told t = Finish(savers[i]);
        std::printf("  user %u: %s%s\n", kSavers[i], t.read.c_str(),
                    t.ok ? "" : " (a MIX found after a save)");
    }
    std::printf("  reader:     %s\n", Finish(reader).read.c_str());
    std::printf("  claim at the end: %s; beside it: %s\n",
                WholeText(RawBytes(claim), 2000) ? "whole" : "MIXED",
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
        {"5", [] { SavesWithoutModes(); }},
        {"6", [] { PlantedFileToldHowOften(); }},
        {"7", [] { RepairedInAStickyFolder(); }},
        {"8", [] { TwoNames(); }},
        {"9", [] { UnlistedFolder(); }},
        {"10", [] { PlantedJournal(); }},
        {"11", [] { VolumeRefusingLocks(); }},
        {"12", [] { ThreeSlowSavers(); }},
        {"13", [] { AnotherProgramsLock(); }},
        {"14", [] { StoppedSaveOnExfat(); }},
        {"15", [] { Messages(); }},
    };
    for (const auto& [name, probe] : probes)
        if (only.empty() || only == name)
            probe();
    return EXIT_SUCCESS;
}
