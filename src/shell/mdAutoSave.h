#pragma once
// Automatic backups: every ten minutes a copy of the open claim is written into the backup
// folder of the preferences. A copy never touches the claim, its path or the snapshot.
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include "ClaimSession.h"
#include "ShellEnvironment.h"

namespace qx3 {

enum class AutoSaveResult {
    Off,               // the automatic-backup switch is off
    PathNotFound,      // the backup folder does not exist
    TargetIsClaimFile, // the copy would overwrite the open claim's own file
    Written,
    Failed,            // the writer could not write the copy and has told the user why
};

// Writes one backup copy of the claim, whose own file is `claimPath` (empty when it has none),
// when the switch is on and the folder exists.
AutoSaveResult AutoSave(const clsQX3Form& claim, const QString& claimPath,
                        IShellEnvironment& environment);

// The file a backup goes to: the backup folder and the name of the claim's own file, or the
// name a claim never saved has.
QString BackupFilePath(const QString& claimPath, const QString& backupFolder);

// The main window's backup timer. Ticks every ten seconds; the first tick only starts the
// count, and from then on a backup is attempted whenever ten minutes have passed since the
// last attempt. The clock is the replaceable one, so tests move time by hand.
class AutoBackupTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMilliseconds = 10'000;
    static constexpr qint64 kIntervalSeconds = 600;

    AutoBackupTimer(ClaimSession& session, IShellEnvironment& environment,
                    QObject* parent = nullptr);

    void Start() { m_timer.start(); }
    void Stop() { m_timer.stop(); }
    bool IsActive() const { return m_timer.isActive(); }

    // One tick. Safe to re-enter: while a backup is running (its writer may be showing a
    // message, during which timers go on firing) further ticks do nothing.
    void Tick();

    // When the last attempt ended (or the count began); null before the first tick.
    const QDateTime& Stamp() const { return m_stamp; }

signals:
    void BackupAttempted(qx3::AutoSaveResult result);

private:
    ClaimSession& m_session;
    IShellEnvironment& m_environment;
    QTimer m_timer;
    QDateTime m_stamp;
    qint64 m_stampSeconds = 0; // the stamp on the monotonic clock
    bool m_running = false;
};

} // namespace qx3
