#pragma once
// The About box: the program's version, whether the export can run (its page templates are
// present) with the document engine's version, and the support e-mail and web addresses, which
// open when clicked.
#include <QString>

#include <functional>

#include "QX3Dialog.h"

class QLabel;

namespace qx3 {

class oCustomButton;
class oHeaderBar;

// What the export tells the About box; the export registers it at start-up (the shell does not
// know the export).
struct ExportStatus {
    bool templatesPresent = false;
    QString engineVersion;
    // Where the templates are there, or may be, but cannot be read: why ("13 - Permission
    // denied") and the folder they are in.
    QString templatesUnreadable;
    QString templateFolder;
};
void SetExportStatusProvider(std::function<ExportStatus()> provider);

// The company texts, embedded in the program.
QString SuggestionAddress();
QString SupportEmail();
QString WebAddress();

class frmAbout : public QX3Dialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return m_lblVersion; }
    QLabel* ExportStatusLabel() const { return m_lblWordStatus; }
    QLabel* SupportEmailLabel() const { return m_lblSupportEmail; }
    QLabel* WebAddressLabel() const { return m_lblWebAddress; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();

    oHeaderBar* m_oHeader = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblWordStatus = nullptr;
    QLabel* m_lblSupportEmail = nullptr;
    QLabel* m_lblWebAddress = nullptr;
    oCustomButton* m_cmdClose = nullptr;
};

// The Help menu's commands. A document or address that cannot be opened is reported to the
// user and logged.
QString UserGuidePath();
QString KeyboardShortcutsPath();
void OpenUserGuide();
void OpenKeyboardShortcutsList();
void OpenSuggestion();

} // namespace qx3
