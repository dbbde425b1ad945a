#include "FileWait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include "Progress.h"
#include "TextDocument.h"

namespace qx3 {
namespace {

// Only what draws the windows and answers the window system. The user's input stays queued, as
// during any save; no timer runs (the automatic backup would start a save inside this one), nor
// a socket notifier where the event dispatcher can leave them out.
constexpr QEventLoop::ProcessEventsFlags kDrawOnly = QEventLoop::ExcludeUserInputEvents |
                                                     QEventLoop::X11ExcludeTimers |
                                                     QEventLoop::ExcludeSocketNotifiers;

bool g_shown = false;
// Inside the event processing below.
bool g_drawing = false;
// The progress bar's text before the wait: a wait in the middle of a long operation (an
// export) gives it back.
QString g_textBefore;

} // namespace

void ShowFileWait(const fileio::Holder* holder) {
    // The windows belong to the interface thread: a wait elsewhere shows nothing.
    const QCoreApplication* app = QCoreApplication::instance();
    if (qobject_cast<const QGuiApplication*>(app) == nullptr ||
        QThread::currentThread() != app->thread())
        return;
    IProgressBar* bar = CurrentProgressBar();
    if (holder == nullptr) {
        // The end of a wait begun inside this one's drawing (nothing there should save or
        // open): this one goes on.
        if (!g_shown || g_drawing)
            return;
        g_shown = false;
        QGuiApplication::restoreOverrideCursor();
        if (bar != nullptr)
            bar->SetText(g_textBefore);
        g_textBefore.clear();
        return;
    }
    if (!g_shown) {
        g_shown = true;
        g_textBefore = bar != nullptr ? bar->Text() : QString();
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    const QString text = QString::fromStdString(WaitingText(*holder));
    if (bar != nullptr && bar->Text() != text)
        bar->SetText(text);
    if (g_drawing)
        return;
    g_drawing = true;
    QCoreApplication::processEvents(kDrawOnly);
    g_drawing = false;
}

bool FileWaitShown() { return g_shown; }

} // namespace qx3
