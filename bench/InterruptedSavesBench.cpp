// Saves of claims in a shared folder, cut short, read while they run, and timed, through the
// program's own save and open of a claim file (WriteTextDocument, ReadTextDocument). Acts as
// several users, so it needs root, and users the group database knows, as the tests have them:
//   LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD=tests/support/users/passwd \
//   NSS_WRAPPER_GROUP=tests/support/users/group qx3_bench_interrupted_saves [kills] [opens] [seed]
//   ... qx3_bench_interrupted_saves [kills] [opens] [seed] [minutes] [largest MB] [places]
// 1. `kills` saves in place (for `minutes` where given) of claims of 1 MB up to `largest MB` (20),
//    killed at random moments (every other one during the rewrite), in turn in the places named (comma-separated; all by default):
//    a group folder (2775, "group"), a sticky folder open to all (1777, "sticky"), the firm's
//    sticky folder (3777, "firmsticky"), the firm's folder whose default access list lets the firm
//    write ("firm"), claims shared by their access list with a named user (the firm reading, or
//    writing through a named entry for the claim's own group, that group's own entry nothing:
//    "acl", "firmreads", "firmwrites"), a claim with two names that the saver saves through the
//    second ("names") and a folder its members may enter but not list ("unlisted"). The owner,
//    the saver and a third user (a reader, or a member of the firm) open it afterwards through
//    its first name, one of them saves what opened: what each open gave and how long it took,
//    whether a mix was ever saved for good, anything lost, and whether a save of what opened was
//    undone (an open after it, by any of them through either name, gave something else).
// 2. A user who may only read the claim opens it `opens` times while two users save it.
// 3. The time a save of a 10,000-item claim takes, by a rename and by a rewrite in place, and
//    the time an open of it takes.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

using namespace firm;

std::string Content(int round, std::size_t size) {
    std::string text = "claim " + std::to_string(round) + " ";
    text.resize(size, static_cast<char>('a' + round % 26));
    return text;
}

// What an open gave.
enum Opened { kWhole, kWholeRepaired, kWholeFromBeside, kMixedSilent, kMixedTold, kFailed };
const char* const kOpenedNames[] = {"previous or new claim whole, nothing said",
                                    "whole, told it was repaired",
                                    "whole, told it was read from beside the file",
                                    "MIXED, nothing said",
                                    "mixed, with a message",
                                    "not opened (a message)"};

Opened Classify(const std::string& read, const std::vector<std::string>& whole,
                const RecordingServices& services) {
    const bool wholeRead = std::find(whole.begin(), whole.end(), read) != whole.end();
    const bool told = !services.messages.empty();
    const bool failed = !services.systemMessages.empty();
    if (failed && read.empty())
        return kFailed;
    if (!wholeRead)
        return told || failed ? kMixedTold : kMixedSilent;
    if (!told)
        return kWhole;
    return services.messages[0].title == "File Repaired" ? kWholeRepaired : kWholeFromBeside;
}

// Runs `body` as another user; its answer (an Opened, or a time) comes back through a pipe.
template <class T, class Body> T AsUser(uid_t uid, const std::vector<gid_t>& groups, Body body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return T{};
    const pid_t child = StartAs(uid, uid, groups, [&] {
        const T answer = body();
        return ::write(pipeFds[1], &answer, sizeof answer) == sizeof answer ? 0 : 1;
    });
    ::close(pipeFds[1]);
    T answer{};
    if (::read(pipeFds[0], &answer, sizeof answer) != sizeof answer)
        answer = T{};
    ::close(pipeFds[0]);
    WaitFor(child);
    return answer;
}

// What an open gave, how long it took, and whether the save of what opened succeeded (and the
// hash of what it saved).
struct Open {
    Opened opened = kFailed;
    double seconds = 0;
    bool saved = false;
    std::size_t savedHash = 0;
};

// The user's open of the claim at `path`; with `save`, what opened is saved again with a change,
// as a user would, to the file it was read from.
Open OpenAs(uid_t uid, const std::vector<gid_t>& groups, const std::string& path,
            const std::vector<std::string>& whole, bool save = false) {
    return AsUser<Open>(uid, groups, [&] {
        RecordingServices services;
        fileio::FileId file;
        const auto start = std::chrono::steady_clock::now();
        const std::string read = ReadTextDocument(path, false, &file);
        Open got{Classify(read, whole, services),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
        if (save && got.opened != kFailed) {
            got.saved = WriteTextDocument(read + " changed", path, false, fileio::Links::Follow, {},
                                          &file);
            got.savedHash = std::hash<std::string>()(read + " changed");
        }
        return got;
    });
}

fileio::FileId IdOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? fileio::FileId{st.st_dev, st.st_ino} : fileio::FileId{};
}

// A claim, where it lies and who may do what with it: `saver` rewrites it in place (through
// `through`, its second name, where it has one), `third` opens it beside its owner and its saver;
// the claim's group, mode and access list.
struct Claim {
    const char* key;
    const char* place;
    std::string path;
    uid_t saver;
    std::vector<gid_t> saverGroups;
    uid_t third;
    std::vector<gid_t> thirdGroups;
    gid_t group = kGroup;
    mode_t mode = 0664;
    const char* list = nullptr;
    std::string through = {};

    const std::string& SavedThrough() const { return through.empty() ? path : through; }
    // Everything in its folder but the claim's own names.
    std::vector<fs::path> Beside() const {
        std::vector<fs::path> beside;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            if (entry.path() != path && entry.path() != through)
                beside.push_back(entry.path());
        return beside;
    }
};

// The places of the kill run named in `keys` (all where it is empty), made under `root`.
std::vector<Claim> Places(const std::string& root, const std::string& keys) {
    const auto folder = [&](const char* name, uid_t owner, gid_t group, mode_t mode,
                            const char* list) {
        const std::string path = root + "/" + name;
        fs::create_directories(path);
        ::chown(path.c_str(), owner, group);
        ::chmod(path.c_str(), mode);
        if (list != nullptr) {
            SetAccessList(path, list);
            SetAccessList(path, list, ACL_TYPE_DEFAULT);
        }
        return path + "/Claim.qx3";
    };
    const char* namedAndFirm = "u::rwx,u:64015:rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x";
    const std::string names = folder("names", 0, kGroup, 02775, nullptr);
    const std::vector<Claim> all = {
        {"group", "group folder 2775", folder("group", 0, kGroup, 02775, nullptr), kColleague,
         {kGroup}, kReader, {}},
        {"acl", "claim shared by its list with a named user", folder("acl", 0, 0, 0777, nullptr),
         kNamed, {kNamed}, kOwner, {kGroup}, kOwner, 0640, "u::rw-,u:64015:rw-,g::r--,m::rw-,o::---"},
        {"sticky", "sticky folder 1777", folder("sticky", 0, 0, 01777, nullptr), kColleague,
         {kGroup}, kReader, {}},
        {"firmsticky", "firm's sticky folder 3777", folder("firmsticky", 0, kGroup, 03777, nullptr),
         kColleague, {kGroup}, kReader, {}},
        {"firm", "firm's folder, default list g:firm:rwx",
         folder("firm", kOwner, kGroup, 02755, "u::rwx,g::r-x,g:64010:rwx,m::rwx,o::r-x"),
         kMember, {kGroup}, kReader, {}, kGroup, 0664, "u::rw-,g::r-x,g:64010:rwx,m::rw-,o::r--"},
        {"firmwrites", "claim g::---,g:firm:rw-,u:named:rw-",
         folder("firmwrites", kOwner, kOwner, 0755, namedAndFirm), kNamed, {kNamed}, kColleague,
         {kGroup}, kGroup, 0664, "u::rw-,u:64015:rw-,g::---,g:64010:rw-,m::rw-,o::---"},
        {"firmreads", "claim g::---,g:firm:r--,u:named:rw-",
         folder("firmreads", kOwner, kOwner, 0755, namedAndFirm), kNamed, {kNamed}, kColleague,
         {kGroup}, kGroup, 0664, "u::rw-,u:64015:rw-,g::---,g:64010:r--,m::rw-,o::---"},
        {"names", "claim with two names (saved through the second)", names, kColleague, {kGroup},
         kReader, {}, kGroup, 0664, nullptr, fs::path(names).replace_filename("Claim2.qx3")},
        {"unlisted", "folder its members cannot list (0731)",
         folder("unlisted", kOwner, kGroup, 0731, nullptr), kColleague, {kGroup}, kStranger,
         {kGroup}},
    };
    std::vector<Claim> chosen;
    for (const Claim& claim : all)
        if (keys.empty() || ("," + keys + ",").find("," + std::string(claim.key) + ",") !=
                                std::string::npos)
            chosen.push_back(claim);
    return chosen;
}

// Gives the claim its owner, group, mode and access list, and its second name where it has one.
void Share(const Claim& claim) {
    ::chown(claim.path.c_str(), kOwner, claim.group);
    ::chmod(claim.path.c_str(), claim.mode);
    if (claim.list != nullptr)
        SetAccessList(claim.path, claim.list);
    if (!claim.through.empty()) {
        fs::remove(claim.through);
        fs::create_hard_link(claim.path, claim.through);
    }
}

void Kills(const std::string& root, int rounds, unsigned seed, double minutes,
           std::size_t largest, const std::string& keys) {
    const std::vector<Claim> claims = Places(root, keys);
    std::vector<std::string> current(claims.size());
    for (std::size_t k = 0; k < claims.size(); ++k) {
        current[k] = Content(-1 - static_cast<int>(k), 1 << 20);
        WriteRaw(claims[k].path, current[k]);
        Share(claims[k]);
    }

    // How long a save in place takes here, at 1 MB and at the largest, to aim the kills across
    // a save.
    const std::string aim = root + "/aim";
    fs::create_directories(aim);
    ::chown(aim.c_str(), 0, kGroup);
    ::chmod(aim.c_str(), 02775);
    const auto timeSave = [&](std::size_t size) {
        const std::string text = Content(-3, size);
        WriteRaw(aim + "/Claim.qx3", Content(-2, size));
        ::chown((aim + "/Claim.qx3").c_str(), kOwner, kGroup);
        ::chmod((aim + "/Claim.qx3").c_str(), 0664);
        double best = 1e18;
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            AsUser<int>(kColleague, {kGroup}, [&] {
                return WriteTextDocument(text, aim + "/Claim.qx3", false, fileio::Links::Follow)
                           ? 0
                           : 1;
            });
            best = std::min(best, std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
        }
        return best;
    };
    const double small = timeSave(1 << 20);
    const double large = timeSave(largest);
    const auto saveTime = [&](std::size_t size) {
        return small + (large - small) * (static_cast<double>(size) - (1 << 20)) /
                           static_cast<double>(std::max<std::size_t>(largest - (1 << 20), 1));
    };

    std::mt19937 random(seed);
    int states[3] = {}; // previous whole, new whole, mixed
    int opens[6] = {};
    int noWholeCopy = 0, mixSavedForGood = 0, leftBeside = 0, laterSaves = 0, mixLeft = 0;
    int lost = 0, slowOpens = 0, done = 0, failedSaves = 0, undone = 0;
    double slowest = 0;
    std::vector<int> perPlace(claims.size());
    const auto began = std::chrono::steady_clock::now();
    const auto deadline = began + std::chrono::duration<double>(minutes * 60);
    for (int round = 0; minutes > 0 ? std::chrono::steady_clock::now() < deadline : round < rounds;
         ++round) {
        const std::size_t k = static_cast<std::size_t>(round) % claims.size();
        const Claim& claim = claims[k];
        ++perPlace[k];
        ++done;
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1 << 20, largest)(random);
        const std::string next = Content(round, size);
        const std::string previous = current[k];
        const fileio::FileId file = IdOf(claim.path);
        const pid_t child = StartAs(claim.saver, claim.saver, claim.saverGroups, [&] {
            RecordingServices quiet;
            fileio::FileId opened = file;
            WriteTextDocument(next, claim.SavedThrough(), false, fileio::Links::Follow, {}, &opened);
            return 0;
        });
        const double window = saveTime(size) * 2;
        if (round % 2 == 1) {
            // Every other kill is aimed at the rewrite itself: a moment after the claim begins to
            // change (a rewrite in memory takes a hundredth of a whole save, or less).
            struct stat was{}, now{};
            ::stat(claim.path.c_str(), &was);
            const auto until = std::chrono::steady_clock::now() +
                               std::chrono::microseconds(static_cast<long>(window));
            while (std::chrono::steady_clock::now() < until && ::stat(claim.path.c_str(), &now) == 0 &&
                   now.st_size == was.st_size && now.st_mtim.tv_sec == was.st_mtim.tv_sec &&
                   now.st_mtim.tv_nsec == was.st_mtim.tv_nsec)
                ::usleep(50);
            ::usleep(static_cast<useconds_t>(
                std::uniform_real_distribution<double>(0, window / 100)(random)));
        } else {
            ::usleep(static_cast<useconds_t>(
                std::uniform_real_distribution<double>(0, window)(random)));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string now = RawBytes(claim.path);
        const int state = now == previous ? 0 : now == next ? 1 : 2;
        ++states[state];
        if (state == 2) {
            bool copy = false;
            for (const fs::path& beside : claim.Beside()) {
                const std::string bytes = RawBytes(beside.string());
                copy = copy || bytes == next || bytes == previous;
            }
            noWholeCopy += copy ? 0 : 1;
        }
        // The owner, the saver and the third user open it, in turn which first; every third
        // round the last of them saves what opened, changed, as a user would.
        const std::vector<std::string> whole = {previous, next};
        std::vector<std::pair<uid_t, std::vector<gid_t>>> users = {
            {kOwner, {kGroup}}, {claim.saver, claim.saverGroups}, {claim.third, claim.thirdGroups}};
        std::rotate(users.begin(), users.begin() + round % 3, users.end());
        const bool saves = round % 3 == 2;
        Open last;
        for (std::size_t u = 0; u < users.size(); ++u) {
            last = OpenAs(users[u].first, users[u].second, claim.path, whole,
                          saves && u + 1 == users.size());
            ++opens[last.opened];
            slowest = std::max(slowest, last.seconds);
            slowOpens += last.seconds > 1 ? 1 : 0;
            if (last.seconds > 1)
                std::fprintf(stderr, "open over 1 s: %s, user %u, %s, %.2f s, %zu bytes\n",
                             claim.place, users[u].first, kOpenedNames[last.opened], last.seconds,
                             size);
        }
        const std::string saved = RawBytes(claim.path);
        if (saves) {
            ++laterSaves;
            failedSaves += last.saved ? 0 : 1;
            if (saved != previous + " changed" && saved != next + " changed" &&
                saved != previous && saved != next)
                ++mixSavedForGood;
            for (const fs::path& beside : claim.Beside())
                if (!beside.filename().string().ends_with(".~lock")) {
                    ++leftBeside;
                    std::fprintf(stderr, "left beside after %u's save: %s, %s\n",
                                 users.back().first, claim.place, beside.filename().c_str());
                }
            // Undone: the path no longer holds what the save saved, or an open afterwards, by
            // any of them through any name, gives something else.
            bool kept = !last.saved || std::hash<std::string>()(saved) == last.savedHash;
            for (const auto& [uid, groups] : users)
                for (const std::string& name : {claim.path, claim.SavedThrough()}) {
                    const Opened again = last.saved ? OpenAs(uid, groups, name, {saved}).opened : kWhole;
                    kept = kept && again != kMixedSilent && again != kMixedTold;
                }
            if (!kept) {
                ++undone;
                std::fprintf(stderr, "a save undone: %s, round %d\n", claim.place, round);
            }
        } else if (saved != previous && saved != next) {
            ++mixLeft;
        }
        // Lost: neither content whole at the path nor beside it.
        bool anyWhole = saved == previous || saved == next || saved == previous + " changed" ||
                        saved == next + " changed";
        for (const fs::path& beside : claim.Beside()) {
            const std::string bytes = RawBytes(beside.string());
            anyWhole = anyWhole || bytes == next || bytes == previous;
        }
        lost += anyWhole ? 0 : 1;
        current[k] = RawBytes(claim.path);
        // Each round starts from a claim whole and alone, whatever the last left.
        for (const fs::path& beside : claim.Beside())
            fs::remove(beside);
        WriteRaw(claim.path, current[k]);
        Share(claim);
    }
    std::printf("kills of rewrites in place: %d (1-%zu MB); a save in place took %.0f ms at 1 MB, "
                "%.0f ms at %zu MB; %.0f s\n",
                done, largest >> 20, small / 1000, large / 1000, largest >> 20,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    for (std::size_t k = 0; k < claims.size(); ++k)
        std::printf("    %-50s %d\n", claims[k].place, perPlace[k]);
    std::printf("  left at the path: previous whole %d, new whole %d, part new part old %d "
                "(with no whole copy beside it: %d)\n",
                states[0], states[1], states[2], noWholeCopy);
    std::printf("  opens afterwards by the owner, the saver and a third user (%d):\n", done * 3);
    for (int i = 0; i < 6; ++i)
        std::printf("    %-50s %d\n", kOpenedNames[i], opens[i]);
    std::printf("  opens over 1 s: %d (slowest %.2f s)\n", slowOpens, slowest);
    std::printf("  after the opens: the claim at the path still part new part old %d; lost %d\n",
                mixLeft, lost);
    std::printf("  saves of what opened (%d): failed %d, a mix saved for good %d, undone later %d, "
                "files left beside the claim %d (locks aside)\n",
                laterSaves, failedSaves, mixSavedForGood, undone, leftBeside);
}

void ThirdUser(const std::string& root, int opens) {
    const std::string folder = root + "/third";
    fs::create_directories(folder);
    ::chown(folder.c_str(), 0, kGroup);
    ::chmod(folder.c_str(), 02775);
    const std::string path = folder + "/Claim.qx3";
    const std::vector<std::string> texts = {Content(1, 3 << 20), Content(2, 2 << 20),
                                            Content(3, 1 << 20)};
    WriteRaw(path, texts[2]);
    ::chown(path.c_str(), kOwner, kGroup);
    ::chmod(path.c_str(), 0664);
    int stop[2];
    if (::pipe(stop) != 0)
        return;
    const auto saver = [&](const std::string& text) {
        return [&, text] {
            ::close(stop[1]);
            RecordingServices quiet;
            int saves = 0;
            for (;;) {
                WriteTextDocument(text, path, false, fileio::Links::Follow);
                ++saves;
                pollfd done{stop[0], POLLIN, 0};
                if (::poll(&done, 1, 0) != 0)
                    break;
            }
            return std::min(saves, 127);
        };
    };
    const pid_t owner = StartAs(kOwner, kOwner, {kGroup}, saver(texts[0]));
    const pid_t colleague = StartAs(kColleague, kColleague, {kGroup}, saver(texts[1]));
    int results[6] = {};
    for (int i = 0; i < opens; ++i)
        ++results[OpenAs(kReader, {}, path, texts).opened];
    ::close(stop[1]);
    const int ownerSaves = WaitFor(owner);
    const int colleagueSaves = WaitFor(colleague);
    ::close(stop[0]);
    std::printf("a third user opening the claim %d times while two users save it (at least %d "
                "and %d saves):\n",
                opens, ownerSaves, colleagueSaves);
    for (int i = 0; i < 6; ++i)
        std::printf("    %-50s %d\n", kOpenedNames[i], results[i]);
}

double MedianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void Timing(const std::string& root) {
    const std::string folder = root + "/timing";
    fs::create_directories(folder);
    ::chown(folder.c_str(), 0, kGroup);
    ::chmod(folder.c_str(), 02775);
    const std::string texts[2] = {ClaimOfSize(10000, 1)->XMLOutput(),
                                  ClaimOfSize(10000, 2)->XMLOutput()};
    const std::string path = folder + "/Claim.qx3";
    WriteRaw(path, texts[0]);
    ::chown(path.c_str(), kOwner, kGroup);
    ::chmod(path.c_str(), 0664);
    constexpr int kTimes = 30;
    // The median time of `act`, done kTimes by the user.
    const auto timed = [&](uid_t who, const std::function<void(int)>& act) {
        return AsUser<double>(who, {kGroup}, [&] {
            RecordingServices quiet;
            std::vector<double> times;
            for (int i = 0; i < kTimes; ++i) {
                const auto start = std::chrono::steady_clock::now();
                act(i);
                times.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            return MedianMs(times);
        });
    };
    const auto save = [&](int i) {
        WriteTextDocument(texts[i % 2], path, false, fileio::Links::Follow);
    };
    const double rename = timed(kOwner, save);
    const double inPlace = timed(kColleague, save);
    // An open that gives nothing ends the user's process, and shows as no time at all.
    const double open = timed(kColleague, [&](int) {
        if (ReadTextDocument(path, false).size() != texts[1].size())
            ::_exit(1);
    });
    std::printf("a 10,000-item claim (%zu bytes), median of %d: saved by a rename %.2f ms, "
                "rewritten in place %.2f ms, opened %.2f ms\n",
                texts[0].size(), kTimes, rename, inPlace, open);
}

} // namespace

int main(int argc, char** argv) {
    if (!CanActAsTheFirm())
        return EXIT_FAILURE;
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int opens = argc > 2 ? std::atoi(argv[2]) : 1000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    const double minutes = argc > 4 ? std::atof(argv[4]) : 0;
    const std::size_t largest = (argc > 5 ? std::max(2, std::atoi(argv[5])) : 20) * (std::size_t{1} << 20);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    RecordingServices quiet;
    Timing(dir.path());
    if (opens > 0)
        ThirdUser(dir.path(), opens);
    if (kills > 0 || minutes > 0)
        Kills(dir.path(), kills, seed, minutes, largest, argc > 6 ? argv[6] : "");
    return EXIT_SUCCESS;
}
