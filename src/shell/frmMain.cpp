#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Log.h"
#include "SectionTabs.h"
#include "Units.h"
#include "mdAutoDeleteBackups.h"

namespace qx3 {

frmMain::frmMain(IShellEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), m_environment(environment), m_commands(m_session, environment),
      m_backupTimer(m_session, environment) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tolvex QX3"));
    m_commands.SetDialogOwner(this);
    BuildLayout();
    BuildMenus();
    connect(&m_session, &ClaimSession::CaptionChanged, m_headerSubCaption, &QLabel::setText);
    connect(&m_commands, &FileCommands::RefreshRequested, this, &frmMain::Form_Activate);
    // A new claim starts with the schedule-of-time preview. (The footer's time-spent box
    // stops here too once it is merged.)
    connect(&m_commands, &FileCommands::ClaimReplaced, this, [this] { m_previewMode = 0; });
    UpdateAvailability();
}

frmMain::~frmMain() {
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

    // Stand-in for oHeaderBar (Caption, SubCaption): swap at merge.
    auto* header = new QWidget(central);
    header->setObjectName(QStringLiteral("oHeader"));
    header->setFixedHeight(TwipsToPixels(1200));
    auto* headerLayout = new QVBoxLayout(header);
    m_headerCaption = new QLabel(QStringLiteral("Tolvex QX3"), header);
    QFont captionFont(QStringLiteral("Tahoma"), 16, QFont::Bold);
    m_headerCaption->setFont(captionFont);
    m_headerSubCaption = new QLabel(header);
    headerLayout->addWidget(m_headerCaption);
    headerLayout->addWidget(m_headerSubCaption);
    layout->addWidget(header);

    // Stand-ins for the two oTabBar rows: swap at merge.
    m_tbSection = new QTabBar(central);
    m_tbSection->setObjectName(QStringLiteral("tbSection"));
    m_tbSection->setFixedHeight(TwipsToPixels(360));
    m_tbSection->setExpanding(false);
    m_tbSubSection = new QTabBar(central);
    m_tbSubSection->setObjectName(QStringLiteral("tbSubSection"));
    m_tbSubSection->setFixedHeight(TwipsToPixels(615));
    m_tbSubSection->setExpanding(false);
    layout->addWidget(m_tbSection);
    layout->addWidget(m_tbSubSection);
    connect(m_tbSection, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            tbSection_Click(index, m_tbSection->tabText(index));
    });
    // Clicked rather than changed: a click on the tab already chosen opens its window again.
    connect(m_tbSubSection, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && m_tbSubSection->isTabEnabled(index))
            tbSubSection_Click(index, m_tbSubSection->tabText(index));
    });

    // Stand-in for the preview box and its grid: swap when the preview is merged.
    m_pctPreview = new QWidget(central);
    m_pctPreview->setObjectName(QStringLiteral("pctPreview"));
    layout->addWidget(m_pctPreview, 1);

    // Stand-in for oFooterBar (version line, clock, progress, time spent): swap at merge.
    m_footer = new QLabel(central);
    m_footer->setObjectName(QStringLiteral("oFooter"));
    layout->addWidget(m_footer);

    setCentralWidget(central);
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
    for (int i = 0; i < m_tbSubSection->count(); ++i)
        m_tbSubSection->setTabEnabled(i, m_dispatcher.IsAvailable(m_tbSubSection->tabText(i)));
}

void frmMain::Load(const QString& commandLine) {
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
    const QSignalBlocker quiet(m_tbSection);
    while (m_tbSection->count() > 0)
        m_tbSection->removeTab(0);
    for (const QString& group : SectionGroups())
        m_tbSection->addTab(group);
    m_tbSection->setCurrentIndex(0);
    tbSection_Click(0, m_tbSection->tabText(0));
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
    if (m_session.HasClaim())
        m_footer->setText(QStringLiteral("Version %1    Time spent %2")
                              .arg(QString::fromStdString(m_environment.VersionInfo()),
                                   QString::fromStdString(m_session.CurrentClaim().TimeSpent())));
}

void frmMain::Form_Activate() {
    // A message box opened from here would start another refresh when it closes.
    const ActivationRefreshScope refresh;
    m_environment.WriteLog("frmMain Opened");
    UpdateInfo();
    // No sub-section is chosen after a refresh. (The stand-in tab bar always shows one.)
    RefreshPreview();
}

void frmMain::tbSubSection_Click(int, const QString& key) { m_dispatcher.Open(key); }

void frmMain::tbSection_Click(int, const QString&) { ShowSubSections(); }

void frmMain::ShowSubSections() {
    const QSignalBlocker quiet(m_tbSubSection);
    m_tbSubSection->setUpdatesEnabled(false);
    while (m_tbSubSection->count() > 0)
        m_tbSubSection->removeTab(0);
    const int group = m_tbSection->currentIndex() + 1;
    const std::string formType = m_session.HasClaim() ? m_session.CurrentClaim().FormType() : "";
    for (const QString& key : SubSectionKeys(group, formType))
        m_tbSubSection->addTab(key);
    UpdateAvailability();
    m_tbSubSection->setUpdatesEnabled(true);
}

void frmMain::ShowPreview(int mode) {
    m_previewMode = mode;
    // The preview's builder registers under these keys; until then nothing is drawn.
    setEnabled(false);
    m_dispatcher.Open(QString::fromLatin1(mode == 0 ? kPreviewScheduleOfTime
                                                    : kPreviewAdditionalInformation));
    setEnabled(true);
}

void frmMain::RefreshPreview() {
    if (m_environment.AutoRefreshPreview())
        ShowPreview(m_previewMode);
}

QString frmMain::HeaderSubCaption() const { return m_headerSubCaption->text(); }

QStringList frmMain::SubSectionCaptions() const {
    QStringList captions;
    for (int i = 0; i < m_tbSubSection->count(); ++i)
        captions.push_back(m_tbSubSection->tabText(i));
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
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
    }
}

} // namespace qx3
