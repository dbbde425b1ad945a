// The About box and the Help menu's documents and addresses.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "DesktopOpener.h"
#include "ShellSetupFixture.h"
#include "ShellTestSupport.h"
#include "Version.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace qx3::test {
namespace {

// Fixture for the About box and Help menu tests. It adds a fake desktop opener to the shell setup,
// and its opened list records, in call order, each URL the box or menu asked to open.
class AboutTest : public ShellSetupTest {
protected:
    // Clears the export status provider after each test, so a provider set by one test cannot
    // carry into the next; the first test depends on none being set.
    ~AboutTest() override { SetExportStatusProvider({}); }
    FakeDesktopOpener opener;
};

// With no provider set, the box reports the templates as missing in red. The web address is also
// checked to be styled as a link: blue and underlined.
TEST_F(AboutTest, WithoutTheExportTemplatesTheStatusReadsNotFoundInRed) {
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "Tolvex QX3 : About");
    EXPECT_EQ(about.VersionLabel()->text(), "Tolvex QX3 " + GetVersionInfo());
    EXPECT_EQ(about.ExportStatusLabel()->text(), "Not Found");
    EXPECT_EQ(about.ExportStatusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(about.SupportEmailLabel()->text(), SupportEmail());
    EXPECT_EQ(about.WebAddressLabel()->text(), WebAddress());
    EXPECT_EQ(about.WebAddressLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(about.WebAddressLabel()->font().underline());
}

TEST_F(AboutTest, WithTheTemplatesTheStatusNamesTheEngineVersion) {
    // A status with its first field true and version "1.0" yields the "Found" line naming that
    // version, in a colour other than red.
    SetExportStatusProvider([] { return ExportStatus{true, "1.0", {}, {}}; });
    frmAbout about;
    EXPECT_EQ(about.ExportStatusLabel()->text(),
              "Found - export templates present, document engine 1.0");
    EXPECT_NE(about.ExportStatusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Installed templates this user may not read are not "Not Found", which would call for
// installing the program again: the line says why, and where they are.
TEST_F(AboutTest, TemplatesThatCannotBeReadSayWhyInRed) {
    SetExportStatusProvider([] {
        // A status with its first field false but carrying an error text and a folder reads
        // "Cannot Be Read - " plus the error, and the folder appears only in the tooltip.
        return ExportStatus{false, "1.0", "13 - Permission denied", "/opt/qx3/Templates"};
    });
    frmAbout about;
    EXPECT_EQ(about.ExportStatusLabel()->text(), "Cannot Be Read - 13 - Permission denied");
    EXPECT_TRUE(about.ExportStatusLabel()->toolTip().contains("/opt/qx3/Templates"));
    EXPECT_EQ(about.ExportStatusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(AboutTest, TheAddressesOpenWhenClicked) {
    // Guards the later comparisons: an empty support address would make the expected "mailto:" URL
    // meaningless.
    ASSERT_FALSE(SupportEmail().isEmpty());
    ASSERT_TRUE(WebAddress().startsWith("https://"));
    frmAbout about;
    QTest::mouseClick(about.SupportEmailLabel(), Qt::LeftButton);
    QTest::mouseClick(about.WebAddressLabel(), Qt::LeftButton);
    // Clicking the version label must open nothing, so the count stays at two and the opened list
    // keeps the click order.
    QTest::mouseClick(about.VersionLabel(), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], QUrl("mailto:" + SupportEmail()));
    EXPECT_EQ(opener.opened[1], QUrl(WebAddress()));
}

TEST_F(AboutTest, TheHelpMenuOpensTheInstalledDocumentsAndSaysWhichOneIsMissing) {
    RecordingServices services;
    FakeShellEnvironment environment;
    frmMain window(environment);
    // Only the user guide is written, with just a PDF header; the keyboard shortcuts document is
    // left absent so its menu entry fails.
    std::filesystem::create_directories(app + "/Documentation");
    WriteRaw(app + "/Documentation/Tolvex QX3 User Guide.pdf", "%PDF-1.4");
    window.findChild<QAction*>("mnuUserGuide")->trigger();
    // The answer is queued before the failing entry is triggered, so the one expected box is
    // closed at once.
    messageBox.Answer(mrOK);
    window.findChild<QAction*>("mnuKeyboardShortcutsList")->trigger(); // not installed here
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].Title, "Open Failed");
    EXPECT_TRUE(messageBox.shown[0].Message.contains(KeyboardShortcutsPath()));
    window.findChild<QAction*>("mnuMakeASuggestion")->trigger();
    // The missing document never reaches the opener, so only the guide and the suggestion address
    // are recorded.
    ASSERT_EQ(opener.opened.size(), 2u);
    // Compared in absolute form, since the menu opens the guide by its absolute local path.
    EXPECT_EQ(opener.opened[0].toLocalFile(),
              QFileInfo(UserGuidePath()).absoluteFilePath());
    EXPECT_EQ(opener.opened[1], QUrl(SuggestionAddress()));

    // The About entry shows the box modally; closing it ends the command.
    QString shown;
    // Triggering the About entry blocks inside the modal box's own event loop. This zero-delay
    // timer runs inside that loop, records which widget is modal and closes it. Without it, the
    // trigger would never return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    window.findChild<QAction*>("mnuAbout")->trigger();
    EXPECT_EQ(shown, "frmAbout");
}

// The real opener with "false" for the desktop's: it starts, then exits with an error, as the
// desktop's opener does where nothing is set up for the kind of file.
using RealOpenerTest = ShellSetupTest;

TEST_F(RealOpenerTest, AUserGuideTheDesktopsOpenerFailsOnIsReportedOnceItHasFailed) {
    FakeShellEnvironment environment;
    frmMain window(environment);
    std::filesystem::create_directories(app + "/Documentation");
    WriteRaw(app + "/Documentation/Tolvex QX3 User Guide.pdf", "%PDF-1.4");
    // Swaps the desktop's opener for a program that starts and then exits with a failure status.
    test_hooks::SetOpenerCommand(QStandardPaths::findExecutable("false"));
    window.findChild<QAction*>("mnuUserGuide")->trigger();
    // The failure is reported only after the process exits, not when it starts.
    EXPECT_TRUE(messageBox.shown.empty()) << "the start is not taken as the outcome";
    messageBox.Answer(mrOK);
    // Processes events for up to ten seconds until the report box appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messageBox.shown.empty(); }, 10000));
    // The opener is restored before the assertions, since a failing ASSERT would return early and
    // leave it set for later tests.
    test_hooks::SetOpenerCommand({});
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].Title, "Open Failed");
    EXPECT_TRUE(messageBox.shown[0].Message.contains(UserGuidePath()));
}

} // namespace
} // namespace qx3::test
