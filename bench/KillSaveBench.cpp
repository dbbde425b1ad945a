// Kills a process saving a claim at random moments, a few hundred times, and reports what was
// left each time. Exits non-zero when a claim file or a safety copy was ever not whole.
//   qx3_bench_kill_save [rounds] [schedule items] [seed]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KillSaves.h"
#include "TempDir.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    const int items = argc > 2 ? std::atoi(argv[2]) : 3000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    qx3::test::TempDir dir;
    const auto f = qx3::test::KillSaves(dir.path(), rounds, items, seed);
    std::printf("rounds %d, schedule items %d\n", f.rounds, items);
    std::printf("previous claim whole   %d\n", f.previousWhole);
    std::printf("new claim whole        %d\n", f.newWhole);
    std::printf("claim file broken      %d\n", f.broken);
    std::printf("safety copy left       %d (not whole: %d)\n", f.safetyCopyLeft, f.safetyCopyBroken);
    std::printf("temporary or copy left %d (after one more save: %d)\n", f.temporaryLeft,
                f.temporaryAtEnd);
    return f.rounds == rounds && f.broken == 0 && f.safetyCopyBroken == 0 && f.temporaryAtEnd == 0
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
}
