#include <gtest/gtest.h>

#include "KillSaves.h"
#include "RecordingServices.h"
#include "TempDir.h"

using namespace qx3::test;

namespace {

// A save killed at any moment leaves the previous claim or the new one, never a part of either,
// and the safety copy, when one is left, is a whole claim too.
TEST(KillSaveTest, AKilledSaveLeavesThePreviousOrTheNewClaimWhole) {
    RecordingServices services;
    TempDir dir;
    const KillFigures f = KillSaves(dir.path(), 25, 400, 2026);
    ASSERT_EQ(f.rounds, 25);
    EXPECT_EQ(f.previousWhole + f.newWhole, f.rounds);
    EXPECT_EQ(f.broken, 0);
    EXPECT_EQ(f.safetyCopyBroken, 0);
    EXPECT_EQ(f.temporaryAtEnd, 0);
}

} // namespace
