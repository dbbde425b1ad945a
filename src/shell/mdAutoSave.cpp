#include "mdAutoSave.h"

#include <QDir>
#include <QFileInfo>

#include "Clock.h"

namespace qx3 {
namespace {

// True when both paths name the same file, through links and relative parts alike.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

} // namespace

QString BackupFilePath(const QString& claimPath, const QString& backupFolder) {
    // On Linux the file name is what follows the last "/".
    const QString name = claimPath.isEmpty() ? QString::fromUtf8(clsQX3Form::kNewFileName)
                                             : QFileInfo(claimPath).fileName();
    return QDir(backupFolder).absolutePath() + QLatin1Char('/') + name;
}

AutoSaveResult AutoSave(const clsQX3Form& claim, const QString& claimPath,
                        IShellEnvironment& environment) {
    if (!environment.AutoBackup())
        return AutoSaveResult::Off;
    environment.WriteLog("Begin Autosave");
    const QString folder = QString::fromStdString(environment.AutoBackupPath());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        environment.WriteLog("Autosave cancelled. Path not found");
        return AutoSaveResult::PathNotFound;
    }
    const QString target = BackupFilePath(claimPath, folder);
    // A backup folder that is the claim's own folder would overwrite the file the user last
    // saved with edits the user has not chosen to save.
    if (!claimPath.isEmpty() && SameFile(target, claimPath)) {
        environment.WriteLog("Autosave cancelled. Target is the open claim file");
        return AutoSaveResult::TargetIsClaimFile;
    }
    if (QFileInfo(target).fileName().isEmpty() || QFileInfo(target).isDir()) {
        environment.WriteLog("End Autosave - ERROR ENCOUNTERED");
        return AutoSaveResult::Failed;
    }
    // A name of the program's choosing in a folder others may share: a link planted there is
    // replaced, never written through. The copy is as private as the claim it copies. What it
    // leaves alone beside the copy is logged: no box interrupts the user every ten minutes.
    if (!claim.SaveXML(target.toStdString(), fileio::Links::Replace, claimPath.toStdString(),
                       SaveFor::kBackup)) {
        environment.WriteLog("End Autosave - ERROR ENCOUNTERED");
        return AutoSaveResult::Failed;
    }
    environment.WriteLog("End Autosave");
    return AutoSaveResult::Written;
}

AutoBackupTimer::AutoBackupTimer(ClaimSession& session, IShellEnvironment& environment,
                                 QObject* parent)
    : QObject(parent), m_session(session), m_environment(environment) {
    m_timer.setInterval(kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &AutoBackupTimer::Tick);
}

void AutoBackupTimer::Tick() {
    // A save's failure message may be open, with the claim still holding the path and version
    // it tried: a copy then would record a save that did not happen. It waits for the next tick.
    if (m_running || m_session.IsSaving())
        return;
    const QDateTime now = Clock().Now();
    // The wait is measured on the monotonic clock: a time of day set back would otherwise
    // stop the backups for as long as it went back.
    const qint64 seconds = Clock().MonotonicSeconds();
    if (m_stamp.isNull()) {
        m_stamp = now;
        m_stampSeconds = seconds;
        return;
    }
    if (seconds - m_stampSeconds < kIntervalSeconds)
        return;
    // Stamped before the attempt as well as after it: ticks that arrive while the writer's
    // message of a failed copy is open start no second copy, and the next attempt is ten
    // minutes after the message was closed.
    m_stamp = now;
    m_stampSeconds = seconds;
    const std::shared_ptr<clsQX3Form> claim = m_session.CurrentClaimShared();
    if (!claim)
        return;
    m_running = true;
    const AutoSaveResult result = AutoSave(*claim, m_session.FilePath(), m_environment);
    m_running = false;
    m_stamp = Clock().Now();
    m_stampSeconds = Clock().MonotonicSeconds();
    emit BackupAttempted(result);
}

} // namespace qx3
