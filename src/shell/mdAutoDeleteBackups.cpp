/*
 * Deletes backup claim files older than the keep period from the backup folder and reports the
 * names it removed and those it could not remove. It does nothing when pruning is off or the
 * folder is absent.
 */
#include "mdAutoDeleteBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Clock.h"

namespace qx3 {

PruneResult DeleteOldBackups(const IShellEnvironment& environment) {
    PruneResult result;
    if (!environment.AutoDeleteBackups())
        return result;
    const QString path = QString::fromStdString(environment.AutoBackupPath());
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return result;
    const QDir folder(path);
    const QDate today = Clock().Now().date();
    // Only the program's own copies: a name ending in ".qx3", not merely in the letters.
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!file.isFile() || !file.fileName().endsWith(QStringLiteral(".qx3"), Qt::CaseInsensitive))
            continue;
        // The age is counted in whole calendar days, so with 60 days kept a file changed 61 days
        // ago is deleted and one changed 60 days ago stays.
        if (file.lastModified().date().daysTo(today) <= kBackupKeepDays)
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            result.Deleted.push_back(file.fileName());
        else
            result.NotDeleted.push_back(file.fileName());
    }
    return result;
}

} // namespace qx3
