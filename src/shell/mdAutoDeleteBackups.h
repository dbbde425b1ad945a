#pragma once
// Pruning of old backup copies, once at start-up.
#include <QStringList>

#include "ShellEnvironment.h"

namespace qx3 {

// Backups changed more than this many calendar days ago are deleted.
inline constexpr int kBackupKeepDays = 60;

struct PruneResult {
    QStringList Deleted;
    QStringList NotDeleted; // old enough but could not be deleted; start-up goes on
};

// When pruning is on and the backup folder exists, deletes the claim files directly in it
// (names ending ".qx3" in any case; no sub-folders, no links, nothing else) whose last change
// lies more than 60 calendar days before today.
PruneResult DeleteOldBackups(const IShellEnvironment& environment);

} // namespace qx3
