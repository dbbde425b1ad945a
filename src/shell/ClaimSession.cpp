/*
 * Keeps the open claim, its file path and the XML snapshot taken at the last create, open or save,
 * and judges unsaved changes by comparing the claim's XML with that snapshot. Refresh sends each
 * signal only when its value differs from the one last sent. A file-scope pointer holds the
 * program's session for the free functions.
 */
#include "ClaimSession.h"

namespace qx3 {
namespace {
ClaimSession* g_programSession = nullptr;
} // namespace

ClaimSession::ClaimSession(QObject* parent) : QObject(parent) {}

// Clears the program pointer only if it names this session, so another session that was set stays
// in place.
ClaimSession::~ClaimSession() {
    if (g_programSession == this)
        g_programSession = nullptr;
}

void ClaimSession::Replace(std::shared_ptr<clsQX3Form> claim, QString filePath) {
    m_claim = std::move(claim);
    m_filePath = std::move(filePath);
}

void ClaimSession::TakeSnapshot() { m_snapshot = m_claim ? m_claim->XMLOutput() : std::string(); }

bool ClaimSession::FormHasChanged() const { return m_claim && m_claim->XMLOutput() != m_snapshot; }

QString ClaimSession::CaptionText() const { return CaptionFor(FormHasChanged()); }

QString ClaimSession::CaptionFor(bool changed) const {
    // Without a claim the path is ignored, so the caption reads "New QX3 File".
    QString text = m_claim ? m_filePath : QString();
    if (text.isEmpty())
        text = QStringLiteral("New QX3 File");
    if (changed)
        text += QLatin1Char('*');
    return text;
}

void ClaimSession::Refresh() {
    const bool changed = FormHasChanged();
    const QString caption = CaptionFor(changed);
    if (changed != m_announcedChanged) {
        m_announcedChanged = changed;
        emit ChangedStateChanged(changed);
    }
    if (caption != m_announcedCaption) {
        m_announcedCaption = caption;
        emit CaptionChanged(caption);
    }
}

ClaimSession* ProgramSession() { return g_programSession; }

void SetProgramSession(ClaimSession* session) { g_programSession = session; }

clsQX3Form& CurrentClaim() { return g_programSession->CurrentClaim(); }

} // namespace qx3
