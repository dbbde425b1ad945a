#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "Log.h"
#include "PreviewGrid.h"
#include "QX3Dialog.h"
#include "frmAbout.h"
#include "frmPreferences.h"
#include "oAllPurposeBox.h"
#include "SectionTabs.h"
#include "Units.h"
#include "mdAutoDeleteBackups.h"
#include "mdExportPreview.h"
#include "oFooterBar.h"
#include "oHeaderBar.h"
#include "oTabBar.h"
#include "oTimeSpentBox.h"

namespace qx3 {
namespace {

constexpr int kHeaderHeightTwips = 1200;
constexpr int kSectionTabsHeightTwips = 360;
constexpr int kSubSectionTabsHeightTwips = 615;
// The preview box's designed width; it stays this wide, centred, however wide the window is.
constexpr int kPreviewWidthTwips = 12600;

} // namespace

frmMain::frmMain(IShellEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), m_environment(environment), m_commands(m_session, environment),
      m_backupTimer(m_session, environment) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tolvex QX3"));
    m_commands.SetDialogOwner(this);
    BuildLayout();
    BuildMenus();
    RegisterOwnWindows();
    connect(&m_session, &ClaimSession::CaptionChanged, m_oHeader, &oHeaderBar::SetSubCaption);
    connect(&m_commands, &FileCommands::RefreshRequested, this, &frmMain::Form_Activate);
    // A new claim starts with the schedule-of-time preview and a stopped stopwatch showing its
    // own time, whatever the box held for the claim before.
    connect(&m_commands, &FileCommands::ClaimReplaced, this, [this] {
        m_previewMode = 0;
        oTimeSpentBox* stopwatch = m_oFooter->TimeSpentTimer();
        stopwatch->StopTimer();
        if (m_session.HasClaim())
            stopwatch->ShowClaimTime(QString::fromStdString(m_session.CurrentClaim().TimeSpent()));
    });
    // A time typed into the footer and not yet left goes with the claim it was typed for.
    connect(&m_commands, &FileCommands::CommitTyping, m_oFooter->TimeSpentTimer(),
            &oTimeSpentBox::WriteTypedTime);
    m_oFooter->SetVersionInfo(QString::fromStdString(m_environment.VersionInfo()));
    m_oFooter->TimeSpentTimer()->SetTimeSpentWriter([this](const QString& time) {
        if (m_session.HasClaim())
            m_session.CurrentClaim().SetTimeSpent(time.toStdString());
    });
    // The one refresh after modal windows: when the last one of the program has closed.
    SetModalsClosedHandler([this] { Form_Activate(); });
    UpdateAvailability();
}

frmMain::~frmMain() {
    SetModalsClosedHandler(nullptr);
    SetEditReplacementsOpener({});
    if (ProgramSession() == &m_session)
        SetProgramSession(nullptr);
    if (ProgramFileCommands() == &m_commands)
        SetProgramFileCommands(nullptr);
}

void frmMain::BuildLayout() {
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_oHeader = new oHeaderBar(central);
    m_oHeader->setObjectName(QStringLiteral("oHeader"));
    m_oHeader->SetCaption(QStringLiteral("Tolvex QX3"));
    m_oHeader->SetIconGroup(1);
    m_oHeader->setFixedHeight(TwipsToPixels(kHeaderHeightTwips));
    layout->addWidget(m_oHeader);

    m_tbSection = new oTabBar(central);
    m_tbSection->setObjectName(QStringLiteral("tbSection"));
    m_tbSection->setFixedHeight(TwipsToPixels(kSectionTabsHeightTwips));
    m_tbSubSection = new oTabBar(central);
    m_tbSubSection->setObjectName(QStringLiteral("tbSubSection"));
    m_tbSubSection->setFixedHeight(TwipsToPixels(kSubSectionTabsHeightTwips));
    layout->addWidget(m_tbSection);
    layout->addWidget(m_tbSubSection);
    connect(m_tbSection, &oTabBar::Click, this, [this](int index, const QString& key) {
        if (index > 0)
            tbSection_Click(index, key);
    });
    connect(m_tbSubSection, &oTabBar::Click, this, &frmMain::tbSubSection_Click);

    // The preview box keeps its designed width, centred, and reaches down to the footer.
    auto* previewRow = new QHBoxLayout();
    previewRow->setContentsMargins(0, 0, 0, 0);
    m_pctPreview = new QWidget(central);
    m_pctPreview->setObjectName(QStringLiteral("pctPreview"));
    m_pctPreview->setFixedWidth(TwipsToPixels(kPreviewWidthTwips));
    auto* previewLayout = new QVBoxLayout(m_pctPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_sgPreview = new PreviewGrid(m_pctPreview);
    m_sgPreview->setObjectName(QStringLiteral("sgPreview"));
    // Its width is known before the first layout: the preview's columns are measured from it.
    m_sgPreview->setFixedWidth(TwipsToPixels(kPreviewWidthTwips));
    previewLayout->addWidget(m_sgPreview);
    previewRow->addStretch(1);
    previewRow->addWidget(m_pctPreview);
    previewRow->addStretch(1);
    layout->addLayout(previewRow, 1);

    m_oFooter = new oFooterBar(central);
    m_oFooter->setObjectName(QStringLiteral("oFooter"));
    layout->addWidget(m_oFooter);

    setCentralWidget(central);
    // The tabs and the preview take no focus, so the window itself holds it (from the first
    // showing, and when its background is clicked): the footer's time-spent box is not where
    // typing goes.
    central->setFocusPolicy(Qt::ClickFocus);
}

QAction* frmMain::AddAction(QMenu* menu, const char* name, const QString& caption,
                            const QKeySequence& shortcut, std::function<void()> action,
                            const char* windowKey) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
    if (windowKey)
        m_windowActions.push_back({a, QString::fromLatin1(windowKey)});
    return a;
}

void frmMain::BuildMenus() {
    const auto open = [this](const char* key) {
        return [this, key] { m_dispatcher.Open(QString::fromLatin1(key)); };
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddAction(file, "mnuNew", "New", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { mnuNew(); });
    file->addSeparator();
    AddAction(file, "mnuOpen", "Open", QKeySequence(Qt::CTRL | Qt::Key_O),
              [this] { mnuOpen(); });
    file->addSeparator();
    AddAction(file, "mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        m_commands.SaveForm(false);
        UpdateInfo();
    });
    AddAction(file, "mnuSaveAs", "Save As...", QKeySequence(), [this] {
        m_commands.SaveForm(true);
        UpdateInfo();
    });
    file->addSeparator();
    AddAction(file, "mnuExportToWord", "Export to Word", QKeySequence(Qt::CTRL | Qt::Key_W),
              open(kExportToWord), kExportToWord);
    file->addSeparator();
    AddAction(file, "mnuExit", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    AddAction(tools, "mnuPreferences", "Preferences", QKeySequence(Qt::CTRL | Qt::Key_P),
              open(kPreferences), kPreferences);
    tools->addSeparator();
    AddAction(tools, "mnuCheckForBlankItems", "Check For Blank Time / Values", QKeySequence(),
              open(kCheckForBlankItems), kCheckForBlankItems);

    QMenu* preview = menuBar()->addMenu(QStringLiteral("Preview"));
    preview->setObjectName(QStringLiteral("mnuPreview"));
    m_mnuPreview = preview;
    AddAction(preview, "mnuPreviewScheduleOfTime", "Schedule of Time",
              QKeySequence(Qt::CTRL | Qt::Key_T), [this] { ShowPreview(0); },
              kPreviewScheduleOfTime);
    AddAction(preview, "mnuPreviewAdditionalInformation", "Additional Information",
              QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ShowPreview(1); },
              kPreviewAdditionalInformation);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    AddAction(help, "mnuUserGuide", "User Guide", QKeySequence(), open(kUserGuide), kUserGuide);
    AddAction(help, "mnuKeyboardShortcutsList", "Keyboard Shortcuts List", QKeySequence(),
              open(kKeyboardShortcutsList), kKeyboardShortcutsList);
    help->addSeparator();
    AddAction(help, "mnuMakeASuggestion", "Make a Suggestion", QKeySequence(),
              open(kMakeASuggestion), kMakeASuggestion);
    help->addSeparator();
    AddAction(help, "mnuAbout", "About Tolvex QX3", QKeySequence(), open(kAbout), kAbout);
}

void frmMain::UpdateAvailability() {
    for (const auto& [action, key] : m_windowActions)
        action->setEnabled(m_dispatcher.IsAvailable(key));
    for (int i = 1; i <= m_tbSubSection->ButtonCount(); ++i)
        m_tbSubSection->Button(i)->SetTabEnabled(m_dispatcher.IsAvailable(m_tbSubSection->Tag(i)));
}

void frmMain::RegisterOwnWindows() {
    m_dispatcher.Register(QString::fromLatin1(kPreviewScheduleOfTime), [this] {
        if (m_session.HasClaim())
            DrawScheduleOfTimePreview(*m_sgPreview, m_session.CurrentClaim());
        return QString();
    });
    m_dispatcher.Register(QString::fromLatin1(kPreviewAdditionalInformation), [this] {
        if (m_session.HasClaim())
            DrawAdditionalInformationPreview(*m_sgPreview, m_session.CurrentClaim());
        return QString();
    });
    // The Help menu: the installed documents, the suggestion address and the About box.
    const auto command = [this](const char* key, void (*run)()) {
        m_dispatcher.Register(QString::fromLatin1(key), [run] {
            run();
            return QString();
        });
    };
    command(kUserGuide, &OpenUserGuide);
    command(kKeyboardShortcutsList, &OpenKeyboardShortcutsList);
    command(kMakeASuggestion, &OpenSuggestion);
    m_dispatcher.Register(QString::fromLatin1(kAbout), [] {
        frmAbout about;
        ShowModal(about);
        return QString();
    });
    // The preferences: from the Tools menu at their general page, from a text box's "Edit
    // Replacements..." at the replacements.
    m_dispatcher.Register(QString::fromLatin1(kPreferences), [] {
        OpenPreferences(frmPreferences::pgGeneral);
        return QString();
    });
    SetEditReplacementsOpener([] { OpenPreferences(frmPreferences::pgReplacements); });
    // The right button over the preview offers the Preview menu there.
    connect(m_sgPreview, &PreviewGrid::RightButtonReleased, this,
            [this](const QPoint& at) { m_mnuPreview->popup(at); });
}

void frmMain::Load(const QString& commandLine) {
    // The refreshes asked for while loading (a new claim's, or a message box's closing, such as
    // "Version Error") are the first activation's, which follows the load.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    SetProgramSession(&m_session);
    SetProgramFileCommands(&m_commands);
    DeleteOldBackups(m_environment);
    QString path = commandLine;
    path.remove(QLatin1Char('"'));
    if (path.isEmpty()) {
        mnuNew();
    } else {
        m_commands.LoadFormFromFile(path);
        ShowPreview(0);
    }
    // The section groups; choosing the first builds its sub-section tabs.
    m_tbSection->SetDoRedraw(false);
    m_tbSection->Clear();
    for (const QString& group : SectionGroups())
        m_tbSection->AddButton(group, group);
    m_tbSection->SwitchTo(1);
    m_tbSection->SetDoRedraw(true);
    m_backupTimer.Start();
}

void frmMain::mnuNew() {
    m_commands.NewForm(false);
    UpdateInfo();
    ShowPreview(0);
}

void frmMain::mnuOpen() {
    m_commands.OpenForm();
    UpdateInfo();
    ShowPreview(0);
}

void frmMain::UpdateInfo() {
    m_session.Refresh();
    if (windowTitle() != QStringLiteral("Tolvex QX3"))
        setWindowTitle(QStringLiteral("Tolvex QX3"));
    if (!m_session.HasClaim())
        return;
    if (m_oHeader->SubCaption() != m_session.CaptionText())
        m_oHeader->SetSubCaption(m_session.CaptionText());
    m_oFooter->TimeSpentTimer()->SetTimeSpent(
        QString::fromStdString(m_session.CurrentClaim().TimeSpent()));
}

void frmMain::Form_Activate() {
    if (m_loading)
        return;
    // A message box opened from here would start another refresh when it closes.
    const ActivationRefreshScope refresh;
    m_environment.WriteLog("frmMain Opened");
    UpdateInfo();
    m_tbSubSection->SwitchTo(0);
    RefreshPreview();
}

void frmMain::tbSubSection_Click(int, const QString& key) { m_dispatcher.Open(key); }

void frmMain::tbSection_Click(int, const QString&) { ShowSubSections(); }

void frmMain::ShowSubSections() {
    m_tbSubSection->SetDoRedraw(false);
    m_tbSubSection->Clear();
    const int group = m_tbSection->SelectedIndex();
    const std::string formType = m_session.HasClaim() ? m_session.CurrentClaim().FormType() : "";
    for (const QString& key : SubSectionKeys(group, formType))
        m_tbSubSection->AddButton(key, key);
    UpdateAvailability();
    m_tbSubSection->SetDoRedraw(true);
}

void frmMain::ShowPreview(int mode) {
    m_previewMode = mode;
    // Disabling the window takes the focus from the control that held it, and the desktop would
    // later hand it to the first control in line, the footer's time box: it goes back instead.
    const QPointer<QWidget> focused = focusWidget();
    setEnabled(false);
    m_dispatcher.Open(QString::fromLatin1(mode == 0 ? kPreviewScheduleOfTime
                                                    : kPreviewAdditionalInformation));
    setEnabled(true);
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

void frmMain::RefreshPreview() {
    if (!m_environment.AutoRefreshPreview())
        return;
    // The rows in view before, brought back into view after, where the grid still has them.
    const int top = m_sgPreview->TopRow();
    const int bottom = m_sgPreview->BottomRow();
    ShowPreview(m_previewMode);
    for (int row : {bottom, top})
        if (row >= 1 && row <= m_sgPreview->Rows())
            m_sgPreview->EnsureVisible(row);
}

QString frmMain::HeaderSubCaption() const { return m_oHeader->SubCaption(); }

QStringList frmMain::SubSectionCaptions() const {
    QStringList captions;
    for (int i = 1; i <= m_tbSubSection->ButtonCount(); ++i)
        captions.push_back(m_tbSubSection->Button(i)->Caption());
    return captions;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Yes saves, No goes on, Cancel (or a save that did not happen) keeps the program running.
    if (!m_commands.ConfirmExit()) {
        event->ignore();
        return;
    }
    m_backupTimer.Stop();
    event->accept();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The window's first focus is the window itself, never the footer's time box, which
        // would count as being edited and refuse the claim's time. Given here, not when the
        // window is built: the first preview, before the showing, disables the window, which
        // drops the focus its hidden controls were given.
        centralWidget()->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
    }
}

} // namespace qx3
