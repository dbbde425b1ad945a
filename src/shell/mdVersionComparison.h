#pragma once
// Compares the version text stamped in a claim file with the program's own.
#include <string_view>

namespace qx3 {

enum VersionComparisonResult { vcOlderOrSame = 0, vcEqual = 1, vcFileIsNewer = 2 };

// 1 when the texts are equal, 2 when the file's version is newer, 0 otherwise. Each text is
// split at "." and its first three parts read as numbers by their leading digits; a missing
// part, or one without digits, counts as 0, so "1.2" compares as 1.2.0 and "" as 0.0.0.
int VersionComparison(std::string_view fileVersion, std::string_view programVersion);

} // namespace qx3
