// File > Save behind another program's lock on the claim: while it waits, the footer says what it
// waits for and the pointer is busy; what arrives meanwhile (the user's input, timers, an
// opener's failure) waits for the save.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "FileWait.h"
#include "Progress.h"
#include "ShellExecute.h"
#include "ShellTestSupport.h"
#include "frmMain.h"

namespace qx3::test {
namespace {

// Counts the key presses the program's windows are given (each reaches its widgets after).
class KeyPresses : public QObject {
public:
    KeyPresses() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched) ? 1 : 0;
        return false;
    }
};

// A claim saved where it lies, open in the shown main window with an edit not yet saved; the
// writer's watcher of waits is the shell's, followed by the test's look (`during`).
class FileWaitTest : public ::testing::Test {
protected:
    FileWaitTest() {
        window.Load("");
        dialogs.Answer(QString::fromStdString(file));
        EXPECT_EQ(window.Commands().SaveForm(true), SaveResult::Saved);
        window.Session().CurrentClaim().ClientDetails()->SetSurname("Waited");
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        s_test = this;
        fileio::SetWaitWatcher(&Watch);
    }
    ~FileWaitTest() override {
        fileio::SetWaitWatcher(nullptr);
        s_test = nullptr;
    }

    // File > Save, while another program holds the claim's write lock until the test's look
    // has seen the wait `calls` times.
    void SaveBehindALock(int calls) {
        lock.emplace(file, HeldLock::kOfdWriteLock);
        ASSERT_TRUE(lock->held());
        seen = 0;
        window.findChild<QAction*>("mnuSave")->trigger();
        EXPECT_GE(seen, calls) << "the save did not wait";
        lock.reset();
        clsQX3Form saved;
        ASSERT_TRUE(saved.LoadXML(file));
        EXPECT_EQ(saved.ClientDetails()->Surname(), "Waited");
        EXPECT_FALSE(window.Session().FormHasChanged());
    }
    void ReleaseAfter(int calls) {
        if (++seen == calls)
            lock.reset();
    }

    static void Watch(const fileio::Holder* holder) {
        ShowFileWait(holder);
        if (s_test->during)
            s_test->during(holder);
    }
    static bool BusyPointer() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    }

    static inline FileWaitTest* s_test = nullptr;
    RecordingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    TempDir dir;
    std::string file = dir.file("Claim.qx3");
    frmMain window{environment};
    std::optional<HeldLock> lock;
    int seen = 0;
    std::function<void(const fileio::Holder*)> during; // nullptr: the wait is over
};

TEST_F(FileWaitTest, TheFooterSaysWhatTheSaveWaitsForUnderABusyPointerUntilItEnds) {
    // The footer's text before the wait (a long operation's, or none) is back once it is over.
    for (const QString& before : {QString(), QStringLiteral("Combining Documents")}) {
        SCOPED_TRACE(before.toStdString());
        SetProgress(2, 5, before);
        std::vector<std::string> shown, expected;
        std::vector<bool> busy;
        std::string textAfter = "(not over)";
        bool busyAfter = true;
        during = [&](const fileio::Holder* holder) {
            if (holder == nullptr) {
                textAfter = CurrentProgressBar()->Text().toStdString();
                busyAfter = QGuiApplication::overrideCursor() != nullptr;
                return;
            }
            shown.push_back(CurrentProgressBar()->Text().toStdString());
            expected.push_back(WaitingText(*holder));
            busy.push_back(BusyPointer());
            ReleaseAfter(3);
        };
        SaveBehindALock(3);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown[0].starts_with("Waiting for ")) << shown[0];
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(busy, std::vector<bool>(busy.size(), true));
        EXPECT_EQ(textAfter, before.toStdString());
        EXPECT_FALSE(busyAfter);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ClearProgress();
    }
}

TEST_F(FileWaitTest, InputTimersAndAnOpenersFailureWaitForTheSave) {
    KeyPresses keys;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The user guide was asked for just before the save; its opener fails while the save waits.
    FakeDesktopOpener opener;
    ASSERT_TRUE(OpenOrSayWhy(QStringLiteral("https://example.invalid/guide")));
    box.Answer(mrOK);
    // What the program had been given at each look: key presses, ticks and message boxes.
    std::vector<std::string> heard;
    during = [&](const fileio::Holder* holder) {
        if (holder == nullptr)
            return;
        if (seen == 0) {
            // A key typed into the window, and the opener's failure told from the event loop.
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                QStringLiteral("a"), false, 1);
            QMetaObject::invokeMethod(qApp, opener.failures.back(), Qt::QueuedConnection);
        }
        heard.push_back(std::to_string(keys.count) + " " + std::to_string(ticks) + " " +
                        std::to_string(box.shown.size()));
        ReleaseAfter(4);
    };
    timer.start();
    SaveBehindALock(4);
    EXPECT_EQ(heard, std::vector<std::string>(heard.size(), "0 0 0"));
    EXPECT_EQ(keys.count, 0);
    EXPECT_TRUE(box.shown.empty());
    // Once the save is over, all of it arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.count == 1 && box.shown.size() == 1; }));
    EXPECT_GT(ticks, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Title, "Open Failed");
}

} // namespace
} // namespace qx3::test
