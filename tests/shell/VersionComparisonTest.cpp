#include <gtest/gtest.h>

#include "mdVersionComparison.h"

namespace qx3 {
namespace {

TEST(VersionComparison, ComparesPartByPartWithMissingPartsAsZero) {
    struct Case {
        const char* file;
        const char* program;
        int expected;
    };
    const Case cases[] = {
        {"1.1.140", "1.1.140", vcEqual},
        {"1.2.0", "1.1.140", vcFileIsNewer},
        {"2.0.0", "1.9.999", vcFileIsNewer},
        {"1.1.141", "1.1.140", vcFileIsNewer},
        {"1.1.139", "1.1.140", vcOlderOrSame},
        {"0.9.500", "1.1.140", vcOlderOrSame},
        {"1.01.140", "1.1.140", vcOlderOrSame}, // equal numbers written differently
        {"1.1.140", "1.2.0", vcOlderOrSame},
        // Fewer than three parts: the missing ones count as 0.
        {"", "1.1.140", vcOlderOrSame},
        {"", "", vcEqual},
        {"2", "1.1.140", vcFileIsNewer},
        {"1.2", "1.1.140", vcFileIsNewer},
        {"1.1", "1.1.140", vcOlderOrSame},
        {"1.1.140", "1.1", vcFileIsNewer},
        {"1.1.0", "1.1", vcOlderOrSame},
        // Leading digits only; none read as 0; huge numbers do not wrap.
        {"1.1.141beta", "1.1.140", vcFileIsNewer},
        {"x.y.z", "0.0.1", vcOlderOrSame},
        {"99999999999999999999999.0.0", "1.0.0", vcFileIsNewer},
        {"1.1.140.9", "1.1.140", vcOlderOrSame},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionComparison(c.file, c.program), c.expected)
            << '"' << c.file << "\" against \"" << c.program << '"';
}

} // namespace
} // namespace qx3
