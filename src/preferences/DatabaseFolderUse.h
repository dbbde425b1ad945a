#pragma once
// Why the database folder is wanted: to read the preferences at start-up, or to save them.
// The answer decides what a missing folder costs.

namespace qx3 {

enum class DatabaseFolderUse { Load, Save };

} // namespace qx3
