#pragma once
// The main window: the open claim's header, the section tabs, the preview and the footer, and
// the File, Tools, Preview and Help menus. It owns the claim session, the file commands and the
// backup timer; every other window is opened through its dispatcher.
#include <QMainWindow>

#include "ClaimSession.h"
#include "FileCommands.h"
#include "ShellEnvironment.h"
#include "WindowDispatcher.h"
#include "mdAutoSave.h"

class QAction;
class QMenu;

namespace qx3 {

class PreviewGrid;
class oFooterBar;
class oHeaderBar;
class oTabBar;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(IShellEnvironment& environment, QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load: prunes old backups, makes the first claim (the file named on the
    // command line, every double quote removed, or a new claim), builds the section tabs and
    // starts the backup timer.
    void Load(const QString& commandLine);

    ClaimSession& Session() { return m_session; }
    FileCommands& Commands() { return m_commands; }
    AutoBackupTimer& BackupTimer() { return m_backupTimer; }
    // Windows register here as they come; then UpdateAvailability enables their entries.
    WindowDispatcher& Dispatcher() { return m_dispatcher; }
    void UpdateAvailability();

    // The header and footer from the claim: its path with "*" while it has unsaved changes.
    void UpdateInfo();
    // The one refresh point: after the first show, after every modal window of the program has
    // closed, and after New, Open and Save; not while the window loads, since its first showing
    // refreshes it.
    void Form_Activate();
    // Opens the window of a section key (a sub-section tab, or a section editor's Previous or
    // Next) and every window that it chains to.
    void tbSubSection_Click(int index, const QString& key);
    // Rebuilds the sub-section tabs for the chosen group and the claim's form type.
    void tbSection_Click(int index, const QString& key);

    // 0 the schedule of time, 1 the additional information.
    int PreviewMode() const { return m_previewMode; }
    QString HeaderSubCaption() const;
    QStringList SubSectionCaptions() const;
    PreviewGrid* Preview() const { return m_sgPreview; }
    oFooterBar* Footer() const { return m_oFooter; }
    QMenu* PreviewMenu() const { return m_mnuPreview; }

    // The window keys of the menu entries that open other windows or previews.
    static constexpr const char* kExportToWord = "frmExportToWord";
    static constexpr const char* kPreferences = "frmPreferences";
    static constexpr const char* kCheckForBlankItems = "CheckForBlankItems";
    static constexpr const char* kPreviewScheduleOfTime = "PreviewScheduleOfTime";
    static constexpr const char* kPreviewAdditionalInformation = "PreviewAdditionalInformation";
    static constexpr const char* kUserGuide = "UserGuide";
    static constexpr const char* kKeyboardShortcutsList = "KeyboardShortcutsList";
    static constexpr const char* kMakeASuggestion = "MakeASuggestion";
    static constexpr const char* kAbout = "frmAbout";

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildLayout();
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut, std::function<void()> action,
                       const char* windowKey = nullptr);
    void ShowSubSections();
    void ShowPreview(int mode);
    void RefreshPreview();
    // The previews, the Help commands and the About box, which live in the shell itself.
    void RegisterOwnWindows();
    void mnuNew();
    void mnuOpen();

    IShellEnvironment& m_environment;
    ClaimSession m_session;
    FileCommands m_commands;
    AutoBackupTimer m_backupTimer;
    WindowDispatcher m_dispatcher;
    int m_previewMode = 0;
    bool m_shownOnce = false;
    bool m_loading = false;

    oHeaderBar* m_oHeader = nullptr;
    oTabBar* m_tbSection = nullptr;
    oTabBar* m_tbSubSection = nullptr;
    QWidget* m_pctPreview = nullptr;
    PreviewGrid* m_sgPreview = nullptr;
    oFooterBar* m_oFooter = nullptr;
    QMenu* m_mnuPreview = nullptr;

    // Menu entries that open a window, by the window's key.
    QList<QPair<QAction*, QString>> m_windowActions;
};

} // namespace qx3
