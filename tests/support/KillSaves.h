#pragma once
// Kills a process in the middle of saving a claim, again and again, and checks what is left: the
// claim file must always be either the previous or the new claim, whole.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "FileBytes.h"
#include "clsQX3Form.h"

namespace qx3::test {

struct KillFigures {
    int rounds = 0;
    int previousWhole = 0;    // killed before the rename: the previous claim
    int newWhole = 0;         // killed after it: the new claim
    int broken = 0;           // anything else: never allowed
    int safetyCopyBroken = 0; // a safety copy that is not the previous claim: never allowed
    int safetyCopyLeft = 0;   // a whole safety copy left beside the claim
    int temporaryLeft = 0;    // a temporary file or an extra copy left by the killed save
    int temporaryAtEnd = 0;   // temporary files and extra copies left after one last save
};

// A claim with this many schedule items, different for each `variant`.
inline std::unique_ptr<clsQX3Form> ClaimOfSize(int items, int variant) {
    auto claim = std::make_unique<clsQX3Form>();
    for (int i = 0; i < items; ++i) {
        const auto item = claim->AddScheduleOfTimeItem();
        item->SetDescription("Item " + std::to_string(i) + " of claim " + std::to_string(variant));
        item->SetTTime("01:" + std::to_string(10 + (i + variant) % 50));
    }
    return claim;
}

// Temporary files, and safety copies under names of their own (a killed save leaves one where
// an earlier killed save's copy has the usual name).
inline int CountTemporaries(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp" ||
            entry.path().filename().string().starts_with("claim.qx3a-"))
            ++n;
    return n;
}

// `rounds` saves of claims of `items` schedule items into folder/claim.qx3, each killed after a
// random delay up to twice what one save takes.
inline KillFigures KillSaves(const std::string& folder, int rounds, int items, unsigned seed) {
    const std::string path = folder + "/claim.qx3";
    const auto first = ClaimOfSize(items, 1);
    const auto second = ClaimOfSize(items, 2);
    const std::string texts[2] = {first->XMLOutput(), second->XMLOutput()};
    KillFigures figures;
    if (!first->SaveXML(path))
        return figures;

    // How long one save takes here.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        first->SaveXML(path);
    const auto oneSave = (std::chrono::steady_clock::now() - start) / 3;
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 2);

    std::mt19937 random(seed);
    int current = 0; // which claim the file holds
    for (int round = 0; round < rounds; ++round) {
        const int next = 1 - current;
        const pid_t child = ::fork();
        if (child == 0) {
            (next == 0 ? first : second)->SaveXML(path);
            ::_exit(0);
        }
        if (child < 0)
            break;
        std::uniform_int_distribution<long> delay(0, window.count() + 1);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++figures.rounds;

        const std::string now = RawBytes(path);
        if (now == texts[current]) {
            ++figures.previousWhole;
        } else if (now == texts[next]) {
            ++figures.newWhole;
            current = next;
        } else {
            ++figures.broken;
        }
        if (std::filesystem::exists(path + "a")) {
            ++figures.safetyCopyLeft;
            if (RawBytes(path + "a") != texts[1 - current] && RawBytes(path + "a") != texts[current])
                ++figures.safetyCopyBroken;
        }
        if (CountTemporaries(folder) > 0)
            ++figures.temporaryLeft;
    }
    // One last save, left to finish, clears what the killed ones left.
    (current == 0 ? first : second)->SaveXML(path);
    figures.temporaryAtEnd = CountTemporaries(folder);
    return figures;
}

} // namespace qx3::test
