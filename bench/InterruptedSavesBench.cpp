// Saves of claims in a shared folder, cut short, read while they run, and timed, through the
// program's own save and open of a claim file (WriteTextDocument, ReadTextDocument). Acts as
// several users, so it needs root, and users the group database knows, as the tests have them:
//   LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD=tests/support/users/passwd \
//   NSS_WRAPPER_GROUP=tests/support/users/group qx3_bench_interrupted_saves [kills] [opens] [seed]
// 1. `kills` saves of a colleague's claim (1-20 MB; every other one a claim shared by an access
//    list) killed at random moments; the owner and the colleague open it afterwards, one of them
//    saves what opened: what each open gave, and whether a mix was ever saved for good.
// 2. A user who may only read the claim opens it `opens` times while two users save it.
// 3. The time a save of a 10,000-item claim takes, by a rename and by a rewrite in place.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "Unprivileged.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

constexpr gid_t kGroup = 64010;
constexpr uid_t kOwner = 64011;
constexpr uid_t kColleague = 64012;
constexpr uid_t kReader = 64014; // in no group of the firm's
constexpr uid_t kNamed = 64015;  // named in the claim's access list, not in its group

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

Opened OpenAs(uid_t uid, const std::vector<gid_t>& groups, const std::string& path,
              const std::vector<std::string>& whole, std::string* opened = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return kFailed;
    const pid_t child = StartAs(uid, uid, groups, [&] {
        RecordingServices services;
        const std::string read = ReadTextDocument(path, false);
        const Opened result = Classify(read, whole, services);
        // What opened, saved again with a change, as a user would.
        if (opened != nullptr)
            WriteTextDocument(read + " changed", path, false, fileio::Links::Follow);
        return ::write(pipeFds[1], &result, sizeof result) == sizeof result ? 0 : 1;
    });
    ::close(pipeFds[1]);
    Opened result = kFailed;
    if (::read(pipeFds[0], &result, sizeof result) != sizeof result)
        result = kFailed;
    ::close(pipeFds[0]);
    WaitFor(child);
    if (opened != nullptr)
        *opened = RawBytes(path);
    return result;
}

struct Claim {
    std::string path;
    uid_t saver;
    std::vector<gid_t> saverGroups;
};

void Kills(const std::string& root, int rounds, unsigned seed) {
    const std::string groupFolder = root + "/group";
    const std::string aclFolder = root + "/acl";
    fs::create_directories(groupFolder);
    fs::create_directories(aclFolder);
    ::chown(groupFolder.c_str(), 0, kGroup);
    ::chmod(groupFolder.c_str(), 02775);
    ::chmod(aclFolder.c_str(), 0777);
    const Claim claims[] = {{groupFolder + "/Claim.qx3", kColleague, {kGroup}},
                            {aclFolder + "/Claim.qx3", kNamed, {kNamed}}};
    std::string current[2];
    for (int k = 0; k < 2; ++k) {
        current[k] = Content(-1 - k, 1 << 20);
        WriteRaw(claims[k].path, current[k]);
        ::chown(claims[k].path.c_str(), kOwner, k == 0 ? kGroup : kOwner);
        ::chmod(claims[k].path.c_str(), k == 0 ? 0664 : 0640);
    }
    SetAccessList(claims[1].path, "u::rw-,u:64015:rw-,g::r--,m::rw-,o::---");

    // How long a save in place takes here, at 1 and at 20 MB, to aim the kills across a save.
    const auto timeSave = [&](std::size_t size) {
        const std::string text = Content(-3, size);
        double best = 1e18;
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            AsUser<int>(kColleague, {kGroup}, [&] {
                return WriteTextDocument(text, claims[0].path, false, fileio::Links::Follow) ? 0
                                                                                             : 1;
            });
            best = std::min(best, std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
        }
        return best;
    };
    const double small = timeSave(1 << 20);
    const double large = timeSave(20 << 20);
    WriteRaw(claims[0].path, current[0]);
    const auto saveTime = [&](std::size_t size) {
        return small + (large - small) * (static_cast<double>(size) - (1 << 20)) / (19 << 20);
    };

    std::mt19937 random(seed);
    int states[3] = {}; // previous whole, new whole, mixed
    int opens[6] = {};
    int noWholeCopy = 0, mixSavedForGood = 0, leftBeside = 0, laterSaves = 0, mixLeft = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        const int k = round % 2;
        const Claim& claim = claims[k];
        const std::size_t size =
            std::uniform_int_distribution<std::size_t>(1 << 20, 20 << 20)(random);
        const std::string next = Content(round, size);
        const std::string previous = current[k];
        const pid_t child = StartAs(claim.saver, claim.saver, claim.saverGroups, [&] {
            RecordingServices quiet;
            WriteTextDocument(next, claim.path, false, fileio::Links::Follow);
            return 0;
        });
        const double window = saveTime(size) * 2;
        ::usleep(static_cast<useconds_t>(
            std::uniform_real_distribution<double>(0, window)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string now = RawBytes(claim.path);
        const int state = now == previous ? 0 : now == next ? 1 : 2;
        ++states[state];
        if (state == 2) {
            bool copy = false;
            for (const auto& entry : fs::directory_iterator(fs::path(claim.path).parent_path())) {
                const std::string bytes = RawBytes(entry.path().string());
                copy = copy || (entry.path() != claim.path && (bytes == next || bytes == previous));
            }
            noWholeCopy += copy ? 0 : 1;
        }
        // Both open it, in turn which first; every fourth round the second saves what opened,
        // changed, as a user would.
        const std::vector<std::string> whole = {previous, next};
        const uid_t first = round % 4 < 2 ? kOwner : claim.saver;
        const uid_t second = first == kOwner ? claim.saver : kOwner;
        const auto groupsOf = [&](uid_t u) {
            return u == kOwner ? std::vector<gid_t>{kGroup} : claim.saverGroups;
        };
        ++opens[OpenAs(first, groupsOf(first), claim.path, whole)];
        const bool saves = round % 4 == 3;
        std::string saved;
        ++opens[OpenAs(second, groupsOf(second), claim.path, whole, saves ? &saved : nullptr)];
        if (saves) {
            ++laterSaves;
            if (saved != previous + " changed" && saved != next + " changed")
                ++mixSavedForGood;
            for (const auto& entry : fs::directory_iterator(fs::path(claim.path).parent_path()))
                leftBeside += entry.path() != claim.path ? 1 : 0;
        } else {
            saved = RawBytes(claim.path);
            if (saved != previous && saved != next)
                ++mixLeft;
        }
        current[k] = saved;
        // Each round starts from a claim whole and alone, whatever the last left.
        for (const auto& entry : fs::directory_iterator(fs::path(claim.path).parent_path()))
            if (entry.path() != claim.path)
                fs::remove(entry.path());
        WriteRaw(claim.path, current[k]);
    }
    std::printf("kills of rewrites in place: %d (1-20 MB; half of them a claim shared by an "
                "access list); a save in place took %.0f ms at 1 MB, %.0f ms at 20 MB; %.0f s\n",
                rounds, small / 1000, large / 1000,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    std::printf("  left at the path: previous whole %d, new whole %d, part new part old %d "
                "(with no whole copy beside it: %d)\n",
                states[0], states[1], states[2], noWholeCopy);
    std::printf("  opens afterwards by the owner and the colleague (%d):\n", rounds * 2);
    for (int i = 0; i < 6; ++i)
        std::printf("    %-50s %d\n", kOpenedNames[i], opens[i]);
    std::printf("  after both opened: the claim at the path still part new part old %d\n",
                mixLeft);
    std::printf("  saves of what opened (%d): a mix saved for good %d, files left beside the "
                "claim %d\n",
                laterSaves, mixSavedForGood, leftBeside);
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
        ++results[OpenAs(kReader, {}, path, texts)];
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
    constexpr int kSaves = 30;
    const auto timed = [&](uid_t who) {
        return AsUser<double>(who, {kGroup}, [&] {
            RecordingServices quiet;
            std::vector<double> times;
            for (int i = 0; i < kSaves; ++i) {
                const auto start = std::chrono::steady_clock::now();
                WriteTextDocument(texts[i % 2], path, false, fileio::Links::Follow);
                times.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            return MedianMs(times);
        });
    };
    const double rename = timed(kOwner);
    const double inPlace = timed(kColleague);
    std::printf("save of a 10,000-item claim (%zu bytes), median of %d: by a rename %.2f ms, "
                "rewritten in place %.2f ms\n",
                texts[0].size(), kSaves, rename, inPlace);
}

} // namespace

int main(int argc, char** argv) {
    if (::geteuid() != 0) {
        std::fprintf(stderr, "acting as several users needs root\n");
        return EXIT_FAILURE;
    }
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int opens = argc > 2 ? std::atoi(argv[2]) : 1000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    RecordingServices quiet;
    Timing(dir.path());
    if (opens > 0)
        ThirdUser(dir.path(), opens);
    if (kills > 0)
        Kills(dir.path(), kills, seed);
    return EXIT_SUCCESS;
}
