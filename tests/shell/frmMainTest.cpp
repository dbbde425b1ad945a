// The main window's skeleton: menus and shortcuts, the section tabs by form type, the window
// dispatcher's navigation loop, the header's unsaved-changes mark and the question on exit.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <utility>

#include "SectionTabs.h"
#include "ShellTestSupport.h"
#include "WindowDispatcher.h"
#include "frmMain.h"
#include "QX3Dialog.h"
#include "oFooterBar.h"
#include "oTabBar.h"
#include "oTimeBox.h"
#include "oTimeSpentBox.h"

namespace qx3::test {
namespace {

class frmMainTest : public ::testing::Test {
protected:
    QAction* Action(const char* name) { return window.findChild<QAction*>(name); }
    oTabBar* Tabs(const char* name) { return window.findChild<oTabBar*>(name); }

    RecordingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    TempDir dir;
    frmMain window{environment};
};

TEST_F(frmMainTest, MenusCarryTheirCaptionsAndShortcutsAndUnbuiltWindowsAreDisabled) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    const Entry entries[] = {
        {"mnuNew", "New", "Ctrl+N", true},
        {"mnuOpen", "Open", "Ctrl+O", true},
        {"mnuSave", "Save", "Ctrl+S", true},
        {"mnuSaveAs", "Save As...", "", true},
        {"mnuExportToWord", "Export to Word", "Ctrl+W", false},
        {"mnuExit", "Exit", "Ctrl+Q", true},
        {"mnuPreferences", "Preferences", "Ctrl+P", true},
        {"mnuCheckForBlankItems", "Check For Blank Time / Values", "", false},
        {"mnuPreviewScheduleOfTime", "Schedule of Time", "Ctrl+T", true},
        {"mnuPreviewAdditionalInformation", "Additional Information", "Ctrl+I", true},
        {"mnuUserGuide", "User Guide", "", true},
        {"mnuKeyboardShortcutsList", "Keyboard Shortcuts List", "", true},
        {"mnuMakeASuggestion", "Make a Suggestion", "", true},
        {"mnuAbout", "About Tolvex QX3", "", true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        QAction* a = Action(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut().toString(), e.shortcut);
        EXPECT_EQ(a->isEnabled(), e.enabled);
    }
    // A window registered later enables its entry, and the entry opens it.
    int opened = 0;
    window.Dispatcher().Register(frmMain::kExportToWord, [&] {
        ++opened;
        return QString();
    });
    window.UpdateAvailability();
    ASSERT_TRUE(Action("mnuExportToWord")->isEnabled());
    Action("mnuExportToWord")->trigger();
    EXPECT_EQ(opened, 1);
}

TEST(SectionTabs, SubSectionsFollowTheGroupAndTheFormType) {
    EXPECT_EQ(SectionGroups(),
              (QStringList{"Form Options", "Pre-Bill Sections", "Bill", "Post-Bill Sections"}));
    const QStringList options{"Form Setup", "Fee Earners / Rates", "Counsel", "Enhancements"};
    for (const char* type : {"Claim1", "Claim1A", "Other", ""})
        EXPECT_EQ(SubSectionKeys(1, type), options) << type;
    EXPECT_EQ(SubSectionKeys(2, "Claim1A"),
              (QStringList{"Client Details", "Solicitor Details", "Previous Advice",
                           "Outcome of Case", "Nature of Proceedings", "Actual Costs"}));
    EXPECT_EQ(SubSectionKeys(3, "Claim1"),
              (QStringList{"Counsel Outstanding Claims", "Details of Work", "Schedule of Time",
                           "Disbursements", "Communications"}));
    EXPECT_EQ(SubSectionKeys(4, "Claim1"), (QStringList{"Details of Costs Awarded",
                                                        "Details of Monies Awarded",
                                                        "Debtor's Details"}));
    EXPECT_EQ(SubSectionKeys(4, "Claim1A"),
              (QStringList{"Details of Costs Awarded", "Debtor's Details"}));
    for (int group : {2, 3, 4}) {
        EXPECT_TRUE(SubSectionKeys(group, "claim1").isEmpty()); // exact comparison
        EXPECT_TRUE(SubSectionKeys(group, "Other").isEmpty());
    }
}

TEST(WindowDispatcher, PreviousAndNextRunInOneLoopWithoutNesting) {
    WindowDispatcher dispatcher;
    QStringList opened;
    int depth = 0;
    int deepest = 0;
    // Each window, when closed with Next, asks for the following one; a long walk of them.
    const QStringList chain{"Client Details", "Solicitor Details", "Previous Advice"};
    int steps = 0;
    for (int i = 0; i < chain.size(); ++i) {
        dispatcher.Register(chain[i], [&, i] {
            ++depth;
            deepest = std::max(deepest, depth);
            opened.push_back(chain[i]);
            --depth;
            // Round and round for a while, then stop.
            return ++steps < 300 ? chain[(i + 1) % chain.size()] : QString();
        });
    }
    dispatcher.Open("Client Details");
    EXPECT_EQ(opened.size(), 300);
    EXPECT_EQ(deepest, 1);
    // An unknown key opens nothing; the empty key neither.
    dispatcher.Open("Nothing Here");
    dispatcher.Open("");
    EXPECT_EQ(opened.size(), 300);
}

TEST_F(frmMainTest, TheSubSectionTabsChangeWithTheFormTypeOnlyAtTheNextGroupClick) {
    window.Load("");
    oTabBar* groups = Tabs("tbSection");
    ASSERT_EQ(groups->ButtonCount(), 4);
    EXPECT_EQ(window.SubSectionCaptions(), SubSectionKeys(1, "Claim1"));
    groups->SwitchTo(2);
    EXPECT_EQ(window.SubSectionCaptions(), SubSectionKeys(2, "Claim1"));
    window.Session().CurrentClaim().SetFormType("Claim1A");
    EXPECT_EQ(window.SubSectionCaptions(), SubSectionKeys(2, "Claim1"));
    window.tbSection_Click(1, "Pre-Bill Sections");
    EXPECT_EQ(window.SubSectionCaptions(), SubSectionKeys(2, "Claim1A"));
    // Tabs of windows not yet built are disabled; a registered one is enabled and opens.
    oTabBar* sections = Tabs("tbSubSection");
    for (int i = 1; i <= sections->ButtonCount(); ++i)
        EXPECT_FALSE(sections->Button(i)->isEnabled()) << i;
    QString opened;
    window.Dispatcher().Register("Client Details", [&] {
        opened = "Client Details";
        return QString();
    });
    window.UpdateAvailability();
    EXPECT_TRUE(sections->Button(1)->isEnabled());
    sections->SwitchTo(1);
    EXPECT_EQ(opened, "Client Details");
    box.Answer(mrNo); // the form type changed: asked on close
    window.close();
}

TEST_F(frmMainTest, TheHeaderMarksUnsavedChangesAndExitAsks) {
    window.Load("");
    window.Form_Activate();
    EXPECT_EQ(window.HeaderSubCaption(), "New QX3 File");
    window.Session().CurrentClaim().ClientDetails()->SetSurname("Smith");
    window.Form_Activate();
    EXPECT_EQ(window.HeaderSubCaption(), "New QX3 File*");
    EXPECT_EQ(environment.log.back(), "frmMain Opened");

    window.show();
    box.Answer(mrCancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Session().CurrentClaim().ClientDetails()->Surname(), "Smith");
    box.Answer(mrNo);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(frmMainTest, ACommandLinePathInQuotesOpensThatClaim) {
    {
        ClaimSession session;
        FileCommands commands(session, environment);
        commands.NewForm(true);
        session.CurrentClaim().ClientDetails()->SetSurname("Jones");
        dialogs.Answer(QString::fromStdString(dir.file("My \"Claim\".qx3")));
        ASSERT_EQ(commands.SaveForm(true), SaveResult::Saved);
    }
    WriteRaw(dir.file("My Claim.qx3"), RawBytes(dir.file("My \"Claim\".qx3")));
    window.Load(QString::fromStdString("\"" + dir.file("My Claim.qx3") + "\""));
    EXPECT_EQ(window.Session().CurrentClaim().path(), dir.file("My Claim.qx3"));
    EXPECT_EQ(window.Session().CurrentClaim().ClientDetails()->Surname(), "Jones");
    EXPECT_EQ(window.PreviewMode(), 0);
    box.Answer(mrNo); // opened from another place than it was saved: shows as changed
    window.close();
}

// Started from the claim's own folder with its bare name, as a shortcut or a script does.
TEST_F(frmMainTest, AClaimStartedByItsNameInItsFolderIsUnchangedAndExitAsksNothing) {
    {
        ClaimSession session;
        FileCommands commands(session, environment);
        commands.NewForm(true);
        dialogs.Answer(QString::fromStdString(dir.file("Client.qx3")));
        ASSERT_EQ(commands.SaveForm(true), SaveResult::Saved);
    }
    const StartedIn started(dir.path());
    window.Load("\"Client.qx3\"");
    window.Form_Activate();
    EXPECT_EQ(window.Session().CurrentClaim().path(), dir.file("Client.qx3"));
    EXPECT_EQ(window.HeaderSubCaption(), QString::fromStdString(dir.file("Client.qx3")));
    window.show();
    EXPECT_TRUE(window.close()); // no "Save?" (an unscripted box fails)
}

} // namespace
} // namespace qx3::test

namespace qx3::test {
namespace {

TEST_F(frmMainTest, NewAndOpenTakeThePreviewBackToTheScheduleOfTime) {
    QStringList drawn;
    window.Dispatcher().Register(frmMain::kPreviewScheduleOfTime, [&] {
        drawn.push_back("time");
        return QString();
    });
    window.Dispatcher().Register(frmMain::kPreviewAdditionalInformation, [&] {
        drawn.push_back("info");
        return QString();
    });
    window.UpdateAvailability();
    window.Load("");
    Action("mnuPreviewAdditionalInformation")->trigger();
    EXPECT_EQ(window.PreviewMode(), 1);
    EXPECT_EQ(drawn.back(), "info");
    window.Form_Activate(); // the automatic refresh keeps the mode
    EXPECT_EQ(drawn.back(), "info");

    Action("mnuNew")->trigger();
    EXPECT_EQ(window.PreviewMode(), 0);
    EXPECT_EQ(drawn.back(), "time");

    Action("mnuPreviewAdditionalInformation")->trigger();
    dialogs.Answer(""); // even a cancelled Open redraws the schedule of time
    Action("mnuOpen")->trigger();
    EXPECT_EQ(window.PreviewMode(), 0);
    EXPECT_EQ(drawn.back(), "time");
}

} // namespace
} // namespace qx3::test

namespace qx3::test {
namespace {

TEST_F(frmMainTest, TheFooterShowsTheVersionAndItsStopwatchKeepsTheClaimsTimeSpent) {
    window.Load("");
    EXPECT_EQ(window.Footer()->ProgramInfo(), "Tolvex QX3 v3.0.0");
    oTimeSpentBox* stopwatch = window.Footer()->TimeSpentTimer();
    window.Session().CurrentClaim().SetTimeSpent("01:15");
    window.Form_Activate();
    EXPECT_EQ(stopwatch->TimeSpent(), "01:15");

    // A minute of the running stopwatch lands in the claim.
    FakeClock clock;
    clock.now = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    stopwatch->StartTimer();
    clock.now = clock.now.addSecs(61);
    stopwatch->PollClock();
    EXPECT_EQ(window.Session().CurrentClaim().TimeSpent(), "01:16");

    // A new claim stops it and shows the new claim's time.
    box.Answer(mrNo);
    window.findChild<QAction*>("mnuNew")->trigger();
    EXPECT_FALSE(stopwatch->Running());
    EXPECT_EQ(stopwatch->TimeSpent(), QString::fromStdString(
                                          window.Session().CurrentClaim().TimeSpent()));
}

TEST_F(frmMainTest, TheWindowRefreshesOnceWhenTheLastModalWindowHasClosed) {
    window.Load("");
    const auto refreshes = [&] {
        return std::count(environment.log.begin(), environment.log.end(), "frmMain Opened");
    };
    oTabBar* sections = Tabs("tbSubSection");
    sections->SwitchTo(2);
    ASSERT_EQ(sections->SelectedIndex(), 2);
    const auto before = refreshes();
    // An outer window that opens an inner one before it closes.
    QDialog outer;
    QDialog inner;
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, &QDialog::accept);
        ShowModal(inner);
        EXPECT_EQ(refreshes(), before) << "not while the outer window is open";
        outer.accept();
    });
    ShowModal(outer);
    EXPECT_EQ(refreshes(), before + 1);
    EXPECT_EQ(sections->SelectedIndex(), 0) << "no sub-section stays chosen";
}

// Answers OK as the program's own message box does: through a modal window, whose closing the
// main window hears of.
class ModalMessageBox : public InstalledFake<IMessagePresenter> {
public:
    int Present(const MessageRequest& request) override {
        titles.push_back(request.Title);
        QDialog shown;
        QTimer::singleShot(0, &shown, &QDialog::accept);
        ShowModal(shown);
        return mrOK;
    }
    QStringList titles;
};

// The window's first activation comes once, after its showing, whatever was asked while it
// loaded: a new claim's refresh, or a message box's closing ("Version Error").
TEST_F(frmMainTest, TheFirstActivationComesOnceAfterAMessageBoxWhileLoading) {
    FakeShellEnvironment later;
    later.version = "9.0.0";
    for (auto [name, by] : {std::pair{"Now.qx3", &environment}, std::pair{"Later.qx3", &later}}) {
        ClaimSession session;
        FileCommands commands(session, *by);
        commands.NewForm(true);
        dialogs.Answer(QString::fromStdString(dir.file(name)));
        ASSERT_EQ(commands.SaveForm(true), SaveResult::Saved);
    }
    struct Case {
        const char* commandLine;
        const char* message;
    };
    for (const Case& c : {Case{"", ""}, Case{"Now.qx3", ""}, Case{"Later.qx3", "Version Error"}}) {
        SCOPED_TRACE(c.commandLine);
        ModalMessageBox messages;
        FakeShellEnvironment started;
        frmMain main(started);
        int previews = 0;
        main.Dispatcher().Register(frmMain::kPreviewScheduleOfTime, [&] {
            ++previews;
            return QString();
        });
        main.UpdateAvailability();
        main.Load(*c.commandLine ? QString::fromStdString(dir.file(c.commandLine)) : QString());
        EXPECT_EQ(messages.titles, *c.message ? QStringList{c.message} : QStringList{});
        main.show();
        QApplication::processEvents();
        EXPECT_EQ(std::count(started.log.begin(), started.log.end(), "frmMain Opened"), 1);
        EXPECT_EQ(previews, 2) << "the load's, and the first activation's refresh";
        main.hide();
    }
}

// The tab last clicked must not come back greyed: not after a walk of windows that ends, nor
// after the preview is redrawn (the window is disabled meanwhile).
TEST_F(frmMainTest, TheClickedTabIsNotLeftGreyedAfterAWalkOrAPreview) {
    window.Load("");
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto step = [](const char* next) {
        return [next] {
            QDialog editor;
            QTimer::singleShot(0, &editor, &QDialog::accept);
            ShowModal(editor);
            return QString::fromLatin1(next);
        };
    };
    window.Dispatcher().Register("Client Details", step("Solicitor Details"));
    window.Dispatcher().Register("Solicitor Details", step(""));
    window.UpdateAvailability();
    oTabBar* sections = Tabs("tbSubSection");
    oTabBarButton* clicked = sections->Button(1);
    const auto expectNotGreyed = [&](const char* after) {
        for (int i = 1; i <= sections->ButtonCount(); ++i) {
            oTabBarButton* tab = sections->Button(i);
            if (!tab->isEnabled())
                continue;
            EXPECT_NE(tab->CurrentFace(), oTabBarButton::Face::Disabled) << after << " " << i;
            EXPECT_EQ(tab->findChild<QLabel*>()->palette().color(QPalette::WindowText),
                      QColor(Qt::white))
                << after << " " << i;
        }
    };
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    expectNotGreyed("the walk");
    clicked->setFocus(Qt::MouseFocusReason);
    Action("mnuPreviewScheduleOfTime")->trigger();
    expectNotGreyed("the preview");
}

// A section opened with the mouse: once its window has closed, no sub-section tab looks chosen
// (neither selected nor focused), and the focus is neither on a tab nor in the footer's
// time-spent box.
TEST_F(frmMainTest, NoSubSectionTabLooksChosenAfterItsWindowHasClosed) {
    window.Load("");
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto focusIsHarmless = [&](const char* when) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_FALSE(window.Footer()->isAncestorOf(focus))
            << when << ": " << (focus ? focus->objectName().toStdString() : "none");
        EXPECT_EQ(qobject_cast<oTabBarButton*>(focus), nullptr) << when;
    };
    focusIsHarmless("at first");
    window.Dispatcher().Register("Counsel", [] {
        QDialog list;
        QTimer::singleShot(0, &list, &QDialog::accept);
        ShowModal(list);
        return QString();
    });
    window.UpdateAvailability();
    oTabBar* sections = Tabs("tbSubSection");
    oTabBarButton* counsel = sections->Button(3);
    ASSERT_EQ(counsel->Caption(), "Counsel");
    QTest::mouseClick(counsel, Qt::LeftButton, {}, QPoint(5, 5));
    // The desktop gives the window back its activation, and with it the focus it had.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseMove(window.Footer());
    focusIsHarmless("after the window closed");
    EXPECT_EQ(sections->SelectedIndex(), 0);
    for (int i = 1; i <= sections->ButtonCount(); ++i) {
        const oTabBarButton::Face face = sections->Button(i)->CurrentFace();
        EXPECT_NE(face, oTabBarButton::Face::Selected) << i;
        EXPECT_NE(face, oTabBarButton::Face::Over) << i;
    }
    EXPECT_EQ(counsel->CurrentFace(), oTabBarButton::Face::Up);
}

} // namespace
} // namespace qx3::test

namespace qx3::test {
namespace {

// The claim's recorded time spent, opened into the real window, survives the user's first steps
// (a click on a section group, then Save), whatever held the focus meanwhile.
class frmMainTimeSpentTest : public frmMainTest {
protected:
    // A claim file, saved where it lies, recording 05:00 spent.
    std::string ClaimSpentFiveHours() {
        const std::string file = dir.file("Five Hours.qx3");
        ClaimSession session;
        FileCommands commands(session, environment);
        commands.NewForm(true);
        session.CurrentClaim().SetTimeSpent("05:00");
        dialogs.Answer(QString::fromStdString(file));
        EXPECT_EQ(commands.SaveForm(true), SaveResult::Saved);
        return file;
    }
    void ShowWindow() {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents(); // the first refresh after the show
    }
    QLineEdit* TimeBox() { return window.Footer()->TimeSpentTimer()->TimeBox()->TextBox(); }
    // Clicks a section group with the mouse, saves with File > Save and reads the file back.
    std::string TimeSavedAfterATabClick(const std::string& file) {
        QTest::mouseClick(Tabs("tbSection")->Button(2), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(window.SubSectionCaptions(), SubSectionKeys(2, "Claim1"));
        Action("mnuSave")->trigger();
        clsQX3Form saved;
        EXPECT_TRUE(saved.LoadXML(file));
        return saved.TimeSpent();
    }
};

TEST_F(frmMainTimeSpentTest, NamedOnTheCommandLine) {
    const std::string file = ClaimSpentFiveHours();
    window.Load(QString::fromStdString(file));
    ShowWindow();
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(window.Footer()->isAncestorOf(first)) << "the first focus is not the footer's";
    EXPECT_EQ(window.Footer()->TimeSpentTimer()->TimeSpent(), "05:00");
    EXPECT_EQ(TimeSavedAfterATabClick(file), "05:00");
}

TEST_F(frmMainTimeSpentTest, OpenedWithTheFocusInTheTimeBox) {
    const std::string file = ClaimSpentFiveHours();
    window.Load("");
    ShowWindow();
    // The user has clicked into the box without typing, then opens the claim.
    QTest::mouseClick(TimeBox(), Qt::LeftButton);
    ASSERT_TRUE(TimeBox()->hasFocus());
    dialogs.Answer(QString::fromStdString(file));
    Action("mnuOpen")->trigger();
    EXPECT_EQ(window.Footer()->TimeSpentTimer()->TimeSpent(), "05:00");
    EXPECT_EQ(TimeSavedAfterATabClick(file), "05:00");

    // A time the user types there is the one kept.
    QTest::mouseClick(TimeBox(), Qt::LeftButton);
    TimeBox()->selectAll();
    QTest::keyClicks(TimeBox(), "6:15");
    EXPECT_EQ(TimeSavedAfterATabClick(file), "06:15");
}

// A time typed into the box reaches the claim when the box is left. Save, and the question
// before the claim is left, do not wait for that: a time typed just before a command, with the
// focus still in the box, is saved, or asked about, with the rest of the claim.
TEST_F(frmMainTimeSpentTest, ATimeTypedJustBeforeACommandIsNeverLost) {
    const std::string file = ClaimSpentFiveHours();
    const std::string other = dir.file("Other.qx3");
    std::filesystem::copy_file(file, other);
    window.Load(QString::fromStdString(file));
    ShowWindow();
    const auto type = [&](const char* time) {
        QTest::mouseClick(TimeBox(), Qt::LeftButton);
        TimeBox()->selectAll();
        QTest::keyClicks(TimeBox(), time);
        ASSERT_TRUE(TimeBox()->hasFocus());
    };
    const auto saved = [&] {
        clsQX3Form claim;
        EXPECT_TRUE(claim.LoadXML(file));
        return claim.TimeSpent();
    };

    type("6:15");
    Action("mnuSave")->trigger();
    EXPECT_EQ(saved(), "06:15");

    // Open asks first, and Yes saves the time typed.
    type("7:30");
    box.Answer(mrYes);
    dialogs.Answer(QString::fromStdString(other));
    Action("mnuOpen")->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Title, "Save?");
    EXPECT_EQ(saved(), "07:30");
    EXPECT_EQ(window.Footer()->TimeSpentTimer()->TimeSpent(), "05:00") << "the claim opened";

    // A text that is no time is not written; the box says so and keeps the focus.
    type("abc");
    Action("mnuSave")->trigger();
    clsQX3Form opened;
    ASSERT_TRUE(opened.LoadXML(other));
    EXPECT_EQ(opened.TimeSpent(), "05:00");
    EXPECT_TRUE(window.Footer()->TimeSpentTimer()->TimeBox()->ShownInvalid());
    EXPECT_TRUE(TimeBox()->hasFocus());
}

} // namespace
} // namespace qx3::test
