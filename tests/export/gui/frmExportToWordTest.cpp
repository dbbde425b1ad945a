// The export dialog: its folder box and the desktop fall-back, the questions before a run, one
// message after it, and opening the folder in the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

#include "BorderEdges.h"
#include "ExportFixture.h"
#include "FakeModals.h"
#include "Preferences.h"
#include "TextBoxFrame.h"
#include "Units.h"
#include "clsQX3PreferencesDatabase.h"
#include "frmAbout.h"
#include "frmExportToWord.h"
#include "frmMessageBox.h"
#include "oCustomButton.h"
#include "oFrame.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

// A home folder of the test's own, with a desktop folder unless asked otherwise.
class ScopedHome {
public:
    // Saves HOME, XDG_CONFIG_HOME and whether the latter was set, then points HOME at the
    // temporary folder and unsets XDG_CONFIG_HOME so that, by the XDG rules, the config folder
    // also falls under the new home.
    explicit ScopedHome(bool withDesktop = true)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("HOME", QByteArray::fromStdString(dir.path()));
        qunsetenv("XDG_CONFIG_HOME");
        if (withDesktop)
            fs::create_directory(Desktop());
    }
    // XDG_CONFIG_HOME is put back only if it was set before; otherwise it stays unset, as the
    // constructor left it.
    ~ScopedHome() {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    std::string Desktop() const { return dir.file("Desktop"); }
    // Declared before the saved values, so it is built first and its path is ready when the
    // constructor body runs.
    TempDir dir;

private:
    QByteArray m_home, m_config;
    bool m_hadConfig;
};

// home is the first member, so HOME is switched before the claim and dialog are built and restored
// only after they are destroyed; dialog is the last member, so it goes first, while the fake
// message box and opener still exist.
struct DialogFixture {
    explicit DialogFixture(const std::string& form, std::vector<int> pages = {},
                           fs::path templates = QX3_TEMPLATES_DIR)
        : f(form, std::move(pages)), templateFolder(std::move(templates)) {}

    // Builds a new dialog on the fixture's claim and template folder, replacing any earlier one;
    // it is not shown.
    frmExportToWord& Open() {
        dialog = std::make_unique<frmExportToWord>(f.claim, templateFolder);
        return *dialog;
    }
    // Opened and on the screen.
    frmExportToWord& Shown() {
        Open();
        dialog->show();
        // EXPECT rather than ASSERT because the function must still return the reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
    // Box and Button find children by object name through dialog, so they may be used only after
    // Open.
    QString Box() const { return dialog->findChild<QLineEdit*>("txtExportPath")->text(); }
    oCustomButton* Button(const char* name) const {
        return dialog->findChild<oCustomButton*>(name);
    }
    // Titles of every message box shown so far, in order, so a test can compare the whole sequence
    // at once.
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const MessageRequest& r : messages.shown)
            out.push_back(r.Title.toStdString());
        return out;
    }

    ScopedHome home;
    ExportFixture f;
    fs::path templateFolder;
    FakeMessageBox messages;
    FakeDesktopOpener opener;
    std::unique_ptr<frmExportToWord> dialog;
};

} // namespace

TEST(frmExportToWordTest, TheFolderBoxFallsBackToTheDesktopAndWritesTheClaimsFolder) {
    {
        DialogFixture d("Claim1");
        // Four blocks, each with its own home and claim: empty path, trailing separators, a
        // missing folder, and an existing folder.
        d.f.claim.SetExportPath("");
        d.Open();
        // The settings sit in the program's own captioned frame, as in every other window.
        const oFrame* settings = d.dialog->findChild<oFrame*>("bxSettings");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->Caption(), "Export Settings");
        EXPECT_EQ(d.dialog->findChild<QLineEdit*>("txtExportPath")->parentWidget(), settings);
        EXPECT_EQ(d.Box().toStdString(), d.home.Desktop());
        // The desktop fallback is also written back into the claim, not just shown in the box.
        EXPECT_EQ(d.f.claim.ExportPath(), d.home.Desktop());
        // The dialog is expected to log its opening through the recording services.
        EXPECT_NE(
            std::find(d.f.services.log.begin(), d.f.services.log.end(), "frmExportToWord Opened"),
            d.f.services.log.end());
    }
    {
        DialogFixture d("Claim1");
        const std::string folder = d.f.folder.path();
        // Trailing separators are expected to be dropped in the box and the claim alike: a folder
        // "/tmp/x" given as "/tmp/x//" shows as "/tmp/x".
        d.f.claim.SetExportPath(folder + "//");
        d.Open();
        EXPECT_EQ(d.Box().toStdString(), folder);
        EXPECT_EQ(d.f.claim.ExportPath(), folder);
    }
    {
        DialogFixture d("Claim1");
        // A path inside the fixture folder that was never created counts as missing and falls back
        // to the desktop.
        d.f.claim.SetExportPath(d.f.folder.file("gone"));
        d.Open();
        EXPECT_EQ(d.Box().toStdString(), d.home.Desktop());
        EXPECT_EQ(d.f.claim.ExportPath(), d.home.Desktop());
    }
    {
        // An existing folder is shown as it is and the claim is left unchanged.
        DialogFixture d("Claim1");
        // The whole serialized claim is compared, so any write the dialog made to the claim, even
        // an unchanged value, would show.
        const std::string before = d.f.claim.XMLOutput();
        d.Open();
        EXPECT_EQ(d.Box().toStdString(), d.f.folder.path());
        EXPECT_EQ(d.f.claim.XMLOutput(), before);
    }
}

// As a screen at 100%, 125%, 150% and 200% shows it, every tick box, frame and button of the
// dialog shows all four edges of its border.
TEST(frmExportToWordTest, EveryBorderIsWholeAtEachScale) {
    for (const char* form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        DialogFixture d(form);
        frmExportToWord& dialog = d.Shown();
        // More than two bordered widgets must be found, so the check below cannot pass on an empty
        // list.
        EXPECT_GT(BordersIn(dialog).size(), 2u);
        // BrokenBorders returns one entry per broken border at that scale; joining them makes a
        // failure name each one, and an empty string means every border is whole.
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            EXPECT_EQ(BrokenBorders(dialog, scale).join(QStringLiteral("; ")).toStdString(), "")
                << "at " << scale;
        // Hidden before the fixture for the next form replaces it.
        dialog.hide();
    }
}

// The folder is chosen with Browse alone: the box looks like one that cannot be typed in (grey,
// no caret, no focus frame) and takes the focus neither by a click nor by Tab.
TEST(frmExportToWordTest, TheFolderBoxLooksLockedAndNeverTakesTheFocus) {
    DialogFixture d("Claim1");
    frmExportToWord& dialog = d.Open();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = dialog.findChild<QLineEdit*>("txtExportPath");
    // The box must be the program's own framed line edit class, not a plain one.
    ASSERT_NE(qobject_cast<FramedLineEdit*>(box), nullptr) << "the program's flat frame";
    EXPECT_TRUE(box->isReadOnly());
    const QImage shown = box->grab().toImage();
    // A pixel near the right edge at mid height must be the uneditable fill, converted from its
    // BGR value.
    EXPECT_EQ(shown.pixelColor(shown.width() - 4, shown.height() / 2),
              ColourFromBGR(kUneditableFill));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->hasFocus());
    // Twelve Tabs from whatever holds the focus walk the dialog's focus chain, and the box must be
    // skipped each time.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
    }
    const QString folder = box->text();
    // Keys sent straight to the box must leave its text unchanged.
    QTest::keyClicks(box, "typed");
    EXPECT_EQ(box->text(), folder);
    dialog.hide();
}

// Without a Desktop folder in the home, DesktopFolder is expected to return the home folder
// itself.
TEST(frmExportToWordTest, WithoutADesktopFolderTheHomeFolderIsOffered) {
    ScopedHome home(false);
    EXPECT_EQ(DesktopFolder().toStdString(), home.dir.path());
}

TEST(frmExportToWordTest, BrowseSetsTheFolderAndOpenShowsTheFolderInTheBox) {
    // Page 1 is set up so the later export has something to write.
    DialogFixture d("Claim1", {1});
    FakeFolderChooser chooser;
    TempDir other;
    d.Open();
    // Before any run, Open shows the folder the box holds.
    d.Button("cmdOpenExportFolder")->click();
    // Before any Browse, Open passes the fixture folder, the claim's current path, to the desktop
    // opener as a local file URL.
    EXPECT_EQ(d.opener.opened,
              std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(d.f.folder.path()))});
    // Two queued answers: a folder for the first Browse, then an empty string, which the second
    // Browse treats as a cancel.
    chooser.Answer(QString::fromStdString(other.path())).Answer(QString());
    d.Button("cmdExportPathBrowse")->click();
    EXPECT_EQ(d.Box().toStdString(), other.path());
    d.Button("cmdExportPathBrowse")->click(); // a cancel keeps the folder
    EXPECT_EQ(d.f.claim.ExportPath(), other.path());
    // The first queued prompt carries the folder chooser's title.
    EXPECT_EQ(chooser.titles.front(), "Please select a folder to export to...");

    // OK for the single completion message; the run writes Claim1.docx into the newly browsed
    // folder, and the dialog is enabled again afterwards.
    d.messages.Answer(mrOK);
    d.Button("cmdExport")->click();
    EXPECT_EQ(d.Titles(), (std::vector<std::string>{"Export Complete"}));
    EXPECT_EQ(d.messages.shown[0].Message, "Exporting is complete.");
    EXPECT_EQ(d.dialog->Written(), fs::path(other.path()) / "Claim1.docx");
    EXPECT_TRUE(d.dialog->isEnabled());
    // The second Open uses the browsed folder, so the opener now holds two URLs.
    d.Button("cmdOpenExportFolder")->click();
    ASSERT_EQ(d.opener.opened.size(), 2u);
    EXPECT_EQ(d.opener.opened[1], QUrl::fromLocalFile(QString::fromStdString(other.path())));
}

TEST(frmExportToWordTest, OpenRefusesAFolderThatHasGoneAndOpensNothing) {
    DialogFixture d("Claim1");
    TempDir other;
    const std::string gone = other.file("gone");
    // The folder exists while the dialog opens, so the box shows it; it is removed only
    // afterwards, so Open meets a folder that has gone.
    fs::create_directory(gone);
    d.f.claim.SetExportPath(gone);
    d.Open();
    ASSERT_EQ(d.Box().toStdString(), gone);
    fs::remove(gone);
    d.messages.Answer(mrOK);
    d.Button("cmdOpenExportFolder")->click();
    EXPECT_EQ(d.Titles(), (std::vector<std::string>{"Export Path"}));
    EXPECT_EQ(d.messages.shown[0].Message, "The selected Export Path does not exist. Please "
                                           "select a valid folder and try again.");
    EXPECT_TRUE(d.opener.opened.empty());
}

// Whatever the desktop cannot open, the user is told which path or link it was, and it is logged,
// whether no opener starts or one starts and then fails.
TEST(OpenWithTest, AFailedOpenSaysWhatCouldNotBeOpenedAndLogsIt) {
    // Each entry names the action, how to trigger it, the path or link the message must name, and
    // the kind word the message uses.
    struct Caller {
        const char* name;
        std::function<void(DialogFixture&)> open;
        std::function<QString(DialogFixture&)> target;
        const char* kind;
    };
    const std::vector<Caller> callers{
        {"User Guide", [](DialogFixture&) { OpenUserGuide(); },
         [](DialogFixture&) { return UserGuidePath(); }, "file"},
        {"Keyboard Shortcuts", [](DialogFixture&) { OpenKeyboardShortcutsList(); },
         [](DialogFixture&) { return KeyboardShortcutsPath(); }, "file"},
        {"Make a Suggestion", [](DialogFixture&) { OpenSuggestion(); },
         [](DialogFixture&) { return SuggestionAddress(); }, "link"},
        {"export folder", [](DialogFixture& d) { d.Button("cmdOpenExportFolder")->click(); },
         [](DialogFixture& d) { return d.Box(); }, "folder"},
    };
    // Every action runs twice: with later false the opener reports failure at once; with later
    // true it reports a start and fails only when FailLast is called.
    for (const Caller& c : callers)
        for (const bool later : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (later ? ": the opener fails later" : ": no opener"));
            DialogFixture d("Claim1");
            d.Open();
            d.opener.result = later; // no opener at all, or one that starts and then fails
            // A message is due only in the immediate case, so the answer is queued before the
            // action there.
            if (!later)
                d.messages.Answer(mrOK);
            c.open(d);
            // Read after the action, so the export folder case takes the box as it stood when
            // opened.
            const QString target = c.target(d);
            if (later) {
                EXPECT_TRUE(d.messages.shown.empty()) << "its start is not taken as a failure";
                // The answer is queued only now, after checking that a successful start showed
                // nothing.
                d.messages.Answer(mrOK);
                d.opener.FailLast();
            }
            ASSERT_EQ(d.Titles(), (std::vector<std::string>{"Open Failed"}));
            const QString message = d.messages.shown[0].Message;
            EXPECT_TRUE(message.startsWith(
                QStringLiteral("The following %1 could not be opened:").arg(QLatin1String(c.kind))))
                << message.toStdString();
            // The target stands on its own between blank lines in the message.
            EXPECT_TRUE(message.contains("\n\n" + target + "\n\n")) << message.toStdString();
            // The log line joins "Open Failed - " with the same target.
            EXPECT_NE(std::find(d.f.services.log.begin(), d.f.services.log.end(),
                                "Open Failed - " + target.toStdString()),
                      d.f.services.log.end());
        }
}

TEST(frmExportToWordTest, TheQuestionsBeforeARunCanStopIt) {
    DialogFixture d("Claim1A", {1});
    // An existing output file makes the run ask the overwrite question.
    std::ofstream(d.f.Output()) << "earlier";
    d.Open();
    // The overwrite question names the document; Cancel exports nothing and says no more.
    d.messages.Answer(mrCancel);
    d.Button("cmdExport")->click();
    ASSERT_EQ(d.Titles(), (std::vector<std::string>{"Overwrite?"}));
    EXPECT_EQ(d.messages.shown[0].Message,
              "The following file will be overwritten:\n\nClaim1A.docx\n");
    EXPECT_EQ(d.messages.shown[0].Buttons, mbOKCancel);

    // A lock file: the warning first; Cancel ends it there.
    std::ofstream(d.f.folder.file(".~lock.Claim1A.docx#")) << "";
    d.messages.Answer(mrCancel);
    d.Button("cmdExport")->click();
    EXPECT_EQ(d.Titles().back(), "Document Open");
    EXPECT_NE(d.messages.shown.back().Message.indexOf("Claim1A.docx"), -1);

    // OK goes on to the overwrite question, then the run.
    d.messages.Answer(mrOK).Answer(mrOK).Answer(mrOK);
    d.Button("cmdExport")->click();
    EXPECT_EQ(d.Titles().back(), "Export Complete");
    EXPECT_EQ(d.Titles().size(), 5u);
    // The first sheet of the written document carries tags from the "Claim1A P1" template.
    EXPECT_NE(ReadTags(d.f.Read().sheets.at(0), "Claim1A P1").size(), 0u);
}

// The page ticks stand in the program's captioned frame "Pages", below its caption, and the
// frame ends above the buttons.
TEST(frmExportToWordTest, ThePageTicksStandInTheCaptionedFramePages) {
    for (const char* form : {"Claim1", "Claim1A"}) {
        SCOPED_TRACE(form);
        DialogFixture d(form);
        frmExportToWord& dialog = d.Shown();
        auto* frame = dialog.findChild<oFrame*>("bxPages");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Caption(), "Pages");
        const QList<QCheckBox*> ticks = dialog.findChildren<QCheckBox*>();
        ASSERT_FALSE(ticks.isEmpty());
        for (const QCheckBox* tick : ticks) {
            EXPECT_EQ(tick->parentWidget(), frame) << tick->text().toStdString();
            // Each tick must lie below the caption label and inside the frame, above its bottom
            // border.
            EXPECT_GT(tick->y(), frame->CaptionLabel()->geometry().bottom());
            EXPECT_LE(tick->geometry().bottom(), frame->height() - oFrame::kBottomBorder);
        }
        // The frame must end above the Close button.
        EXPECT_LT(frame->geometry().bottom(), d.Button("cmdClose")->y());
    }
}

TEST(frmExportToWordTest, NoTickedPageExportsNothing) {
    DialogFixture d("Claim1");
    d.Open();
    for (QCheckBox* tick : d.dialog->findChildren<QCheckBox*>())
        tick->setChecked(false);
    // Unticking changes the claim's own page settings at once, for the first and the tenth page
    // alike.
    EXPECT_FALSE(d.f.claim.IncludePage1()); // the ticks are the claim's own page settings
    EXPECT_FALSE(d.f.claim.IncludePage10());
    // One tick for each page of Claim1, so every page was unticked.
    EXPECT_EQ(d.dialog->findChildren<QCheckBox*>().size(), Claim1Pages().size());
    d.messages.Answer(mrOK);
    d.Button("cmdExport")->click();
    EXPECT_EQ(d.messages.shown.at(0).Message, "No pages are selected for export.");
    // Neither leftover files nor the output document may remain.
    EXPECT_TRUE(d.f.Leftovers().empty());
    EXPECT_FALSE(fs::exists(d.f.Output()));
}

TEST(frmExportToWordTest, AFailedRunSaysSoOnceAndNeverThatExportingIsComplete) {
    TempDir templates;
    // The template copies leave out those whose name without extension is "Claim1 P1" or "Claim1
    // P9".
    for (const auto& e : fs::directory_iterator(QX3_TEMPLATES_DIR))
        if (e.path().stem() != "Claim1 P1" && e.path().stem() != "Claim1 P9")
            fs::copy_file(e.path(), fs::path(templates.path()) / e.path().filename());
    DialogFixture d("Claim1", {}, templates.path());
    // Without those two templates Claim1 cannot be exported, but Claim1A still can, so it does not
    // need them.
    EXPECT_FALSE(ExportAvailable("Claim1", templates.path()));
    EXPECT_TRUE(ExportAvailable("Claim1A", templates.path()));
    EXPECT_TRUE(ExportAvailable("Claim1", QX3_TEMPLATES_DIR));
    d.Open();
    d.messages.Answer(mrOK);
    d.Button("cmdExport")->click();
    ASSERT_EQ(d.Titles(), (std::vector<std::string>{"Export Problems"}));
    const QString message = d.messages.shown[0].Message;
    EXPECT_TRUE(message.startsWith("The document was not exported."));
    // Each missing template is named with its sheet label, "Sheet 1(1)" and "Sheet 9(1)".
    EXPECT_NE(message.indexOf("Sheet 1(1): The page template \"Claim1 P1\" is missing"), -1);
    EXPECT_NE(message.indexOf("Sheet 9(1): The page template \"Claim1 P9\" is missing"), -1);
    // After a failed run the dialog is enabled again and no files are left behind.
    EXPECT_TRUE(d.dialog->isEnabled());
    EXPECT_TRUE(d.f.Leftovers().empty());
    EXPECT_FALSE(fs::exists(d.f.Output()));
}

// Many problems: with the log kept, the message lists the first and says how many more there
// are, and the log has every one, in order; without it, the message lists them all.
TEST(frmExportToWordTest, AMessageListsTheFirstProblemsAndTheLogHasThemAll) {
    // Runs once with the log kept and once without, each time with a new preferences database in
    // its own temporary folder.
    for (const bool logKept : {true, false}) {
        SCOPED_TRACE(logKept ? "log kept" : "no log");
        TempDir database;
        SetPreferences(std::make_unique<clsQX3PreferencesDatabase>(
            [&](DatabaseFolderUse) { return database.path(); }));
        Preferences()->SetLog(logKept);
        DialogFixture d("Claim1A", {5});
        // Sixty fees name a counsel the claim does not have, so the run meets sixty problems.
        for (int i = 0; i < 60; ++i) {
            const auto fee = d.f.claim.AddDisbursement();
            fee->SetCounsel(true);
            fee->SetCounselUniqueID("ID99"); // no such counsel: each fee is one problem
            fee->SetAmount("50.00");
        }
        d.Open();
        d.messages.Answer(mrOK);
        d.Button("cmdExport")->click();
        ASSERT_EQ(d.Titles(), (std::vector<std::string>{"Export Problems"}));
        const QString message = d.messages.shown[0].Message;
        // The fees run on over continuation sheets: "Sheet 5(1): ", "Sheet 5(2): " and so on.
        auto problem = [](int n) {
            return QStringLiteral(
                       "Counsel's fee %1: no counsel of the claim has the id \"ID99\", so "
                       "the counsel's name was left empty.")
                .arg(n);
        };
        EXPECT_TRUE(message.startsWith("Claim1A.docx was exported, but the following problems were "
                                       "found:\n\nSheet 5(1): " +
                                       problem(1) + "\n"))
            << message.toStdString();
        if (logKept) {
            // With the log kept, 20 problems are listed and the rest are counted: 60 - 20 = 40
            // more.
            EXPECT_TRUE(message.endsWith(problem(20) +
                                         "\n\u2026and 40 more.\n\nThe log lists every problem."))
                << message.toStdString();
            EXPECT_FALSE(message.contains(problem(21)));
        } else {
            EXPECT_TRUE(message.endsWith(problem(60) + "\n")) << message.toStdString();
            EXPECT_FALSE(message.contains("more."));
        }
        // The log gets all sixty problem lines whether or not the log preference is set.
        std::vector<std::string> logged;
        for (const std::string& line : d.f.services.log)
            if (line.rfind("Export Problem - ", 0) == 0)
                logged.push_back(line);
        ASSERT_EQ(logged.size(), 60u);
        for (int n = 1; n <= 60; ++n) {
            // Every logged line starts at a sheet 5 label, whatever continuation number follows,
            // and ends with the problems in order.
            EXPECT_EQ(logged[n - 1].rfind("Export Problem - Sheet 5(", 0), 0u) << logged[n - 1];
            EXPECT_TRUE(logged[n - 1].ends_with("): " + problem(n).toStdString())) << logged[n - 1];
        }
        // Preferences are dropped before the database folder is removed at the end of the
        // iteration.
        SetPreferences(nullptr);
    }
}

// However many problems a run meets, the program's own box shows them on the screen at once.
TEST(frmExportToWordTest, NinetyThousandProblemsFitOnTheScreenAndAllGoToTheLog) {
    RecordingServices services;
    FakeSoundPlayer sound;
    TempDir database;
    SetPreferences(std::make_unique<clsQX3PreferencesDatabase>(
        [&](DatabaseFolderUse) { return database.path(); }));
    Preferences()->SetLog(true);
    ExportResult result;
    // 90,001 problems, all on sheet "6(1)".
    for (int i = 1; i <= 90001; ++i)
        result.problems.push_back({"6(1)", "Item " + std::to_string(i) + " was cut short."});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QString shown;
    bool onScreen = false;
    // Runs once the box's modal loop is running: it checks that the box frame fits the available
    // screen area, copies the label text, and clicks OK so ShowExportProblems returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        onScreen = screen.contains(box->frameGeometry());
        shown = box->findChild<QLabel*>("lblText")->text();
        box->findChild<oCustomButton*>("cmdOK")->click();
    });
    ShowExportProblems(result, "Claim1.docx");
    // Preferences are dropped while the database folder still exists.
    SetPreferences(nullptr);
    EXPECT_TRUE(onScreen);
    // 20 are listed, so 90,001 - 20 = 89,981 more, shown with a thousands separator.
    EXPECT_TRUE(shown.contains("\u2026and 89,981 more.\n\nThe log lists every problem."))
        << shown.toStdString();
    EXPECT_EQ(std::count_if(services.log.begin(), services.log.end(),
                            [](const std::string& line) {
                                return line.rfind("Export Problem - Sheet 6(1): Item ", 0) == 0;
                            }),
              90001);
    // The box's own opening is the last log entry, so every problem was logged before the box
    // opened.
    EXPECT_EQ(services.log.back(), "frmMessageBox Opened");
}
