#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace qx3 {
namespace {

// An opener still running after this long has opened something: it is running the viewer.
constexpr int kWatchMs = 10000;

QString g_program;
int g_watchMs = kWatchMs;
int g_watched = 0;

// The openers' processes belong here, never to a window: a process object that goes kills its
// process, and the viewer an opener runs must outlive the window that asked, and the program.
QObject& Keeper() {
    static auto* keeper = new QObject;
    return *keeper;
}

// Runs the desktop's opener and waits for its exit status without blocking: the status, not
// the start, tells whether anything opened.
class ProcessOpener : public IDesktopOpener {
public:
    bool Open(const QUrl& url, std::function<void()> failed) override {
        const QString program = g_program.isEmpty()
                                    ? QStandardPaths::findExecutable(QStringLiteral("xdg-open"))
                                    : g_program;
        // Without the desktop's opener Qt finds what it can; only its start can be known.
        if (program.isEmpty())
            return QDesktopServices::openUrl(url);

        auto* process = new QProcess(&Keeper());
        process->setProgram(program);
        process->setArguments(
            {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
        // Its output is not ours to read: left in a pipe it could fill and stall the viewer.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());

        // Called once: when the opener ends, fails to start, or has run for the whole watch.
        auto watching = std::make_shared<bool>(true);
        ++g_watched;
        auto settle = [watching, failed = std::move(failed)](bool opened) {
            if (!*watching)
                return;
            *watching = false;
            --g_watched;
            // Told from the event loop, not from inside the process object's signal.
            if (!opened && failed)
                QMetaObject::invokeMethod(QCoreApplication::instance(), failed,
                                          Qt::QueuedConnection);
        };
        auto* watch = new QTimer(process);
        watch->setSingleShot(true);
        QObject::connect(watch, &QTimer::timeout, process, [settle] { settle(true); });
        QObject::connect(process, &QProcess::finished, process,
                         [process, settle](int code, QProcess::ExitStatus status) {
                             settle(status == QProcess::NormalExit && code == 0);
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, settle](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return; // a crash also ends as finished
                             settle(false);
                             process->deleteLater();
                         });
        watch->start(g_watchMs);
        process->start();
        return true;
    }
};

} // namespace

template <>
IDesktopOpener& DefaultOf<IDesktopOpener>() {
    static ProcessOpener opener;
    return opener;
}

namespace test_hooks {
void SetOpenerCommand(const QString& program, int watchMs) {
    g_program = program;
    g_watchMs = watchMs < 0 ? kWatchMs : watchMs;
}
int OpenersWatched() {
    return g_watched;
}
} // namespace test_hooks

} // namespace qx3
