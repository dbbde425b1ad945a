#pragma once
// The open claim and the snapshot of it as last created, opened or saved. This is the one place
// that answers "has the claim unsaved changes": the claim's XML differs from the snapshot. There
// is no changed flag anywhere else; windows ask here or listen to the signals.
#include <QObject>
#include <QString>

#include <memory>
#include <string>

#include "clsQX3Form.h"

namespace qx3 {

class ClaimSession : public QObject {
    Q_OBJECT
public:
    explicit ClaimSession(QObject* parent = nullptr);
    ~ClaimSession() override;

    bool HasClaim() const { return m_claim != nullptr; }
    // The current claim. Only valid once a claim has been made current.
    clsQX3Form& CurrentClaim() const { return *m_claim; }
    // A share of the current claim, for work that must keep it alive even if it is replaced
    // meanwhile (a load in progress, a backup being written).
    std::shared_ptr<clsQX3Form> CurrentClaimShared() const { return m_claim; }
    // Makes the claim current, with the file it was opened from (none for a new claim). The
    // previous claim lives on while anyone still holds a share.
    void Replace(std::shared_ptr<clsQX3Form> claim, QString filePath = {});

    // The file the current claim was opened from or last saved to; empty when it has none. Save
    // writes here, backups are named from it and the header shows it. The path stored in the
    // claim is only a record of it and may not name the same file.
    const QString& FilePath() const { return m_filePath; }
    void SetFilePath(const QString& path) { m_filePath = path; }

    const std::string& SavedSnapshot() const { return m_snapshot; }
    // The snapshot becomes the current claim's XML: the claim shows no unsaved changes.
    void TakeSnapshot();
    bool FormHasChanged() const;

    // The header text: the claim's file, or "New QX3 File" when it has none, followed by "*"
    // while it has unsaved changes.
    QString CaptionText() const;

    // True while the claim is being saved: its path may be the one being tried, not yet its own.
    bool IsSaving() const { return m_saving > 0; }
    class SavingScope {
    public:
        explicit SavingScope(ClaimSession& session) : m_session(session) { ++m_session.m_saving; }
        ~SavingScope() { --m_session.m_saving; }
        SavingScope(const SavingScope&) = delete;
        SavingScope& operator=(const SavingScope&) = delete;

    private:
        ClaimSession& m_session;
    };

    // Works the state out afresh and announces whatever differs from what was last announced.
    // Called after each command and whenever the main window refreshes.
    void Refresh();

signals:
    void ChangedStateChanged(bool changed);
    void CaptionChanged(const QString& caption);

private:
    QString CaptionFor(bool changed) const;

    std::shared_ptr<clsQX3Form> m_claim;
    QString m_filePath;
    std::string m_snapshot;
    int m_saving = 0;
    bool m_announcedChanged = false;
    QString m_announcedCaption;
};

// The program's session, set by the main window; editors reach the open claim through it.
ClaimSession* ProgramSession();
void SetProgramSession(ClaimSession* session);
// The program-wide current claim (the program's session must be set and hold one).
clsQX3Form& CurrentClaim();

} // namespace qx3
