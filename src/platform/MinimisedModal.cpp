#include "MinimisedModal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qx3 {
namespace {

// A window the user sees and can bring back: not a menu, tooltip or list that pops up.
bool IsProgramWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(w) && w->isVisible())
            shown.push_back(w);
    }
    return shown;
}

class MinimisedModalReturn : public QObject {
    // A window manager may report a window's states one property at a time, so a window going
    // down can seem shown for a moment: the program acts on what still holds a little later.
    static constexpr int kSettleMs = 250;

public:
    MinimisedModalReturn() {
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        connect(&m_settle, &QTimer::timeout, this, &MinimisedModalReturn::Settled);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Expose:
            // The window system's reports reach the window's handle first, then the widget.
            if (auto* handle = qobject_cast<QWindow*>(watched); handle && event->spontaneous())
                Reported(*handle);
            break;
        case QEvent::WindowActivate:
            if (QApplication::activeModalWidget())
                m_settle.start();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            // The program's own showing and hiding, not the window system's on minimising.
            if (watched->isWidgetType() && !event->spontaneous())
                Track(static_cast<QWidget*>(watched), event->type() == QEvent::Show);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // What the window system last told of a window. Qt's own state says what was asked, and a
    // window manager may refuse: icewm will not minimise a window that offers no minimise box.
    struct Told {
        bool minimised = false;
        bool exposed = false;
        qulonglong shownAt = 0; // when last shown again, in the order of all reports
        qulonglong downAt = 0;  // when last minimised
    };

    Told TellOf(const QWidget* w) const {
        const auto entry = m_told.find(w->windowHandle());
        return entry == m_told.end() ? Told{} : entry->second;
    }
    bool Down(const QWidget* w) const { return TellOf(w).minimised; }

    void Reported(QWindow& handle) {
        auto [entry, added] = m_told.try_emplace(&handle);
        if (added)
            connect(&handle, &QObject::destroyed, this,
                    [this, key = &handle] { m_told.erase(key); });
        Told& told = entry->second;
        const bool minimised = handle.windowStates().testFlag(Qt::WindowMinimized);
        const bool exposed = handle.isExposed();
        ++m_reports;
        if (minimised && !told.minimised)
            told.downAt = m_reports;
        // Shown again: no longer minimised, or back on screen (a window manager may hide the
        // windows without minimising them, to show the desktop).
        if (!minimised && (told.minimised || (exposed && !told.exposed)))
            told.shownAt = m_reports;
        told.minimised = minimised;
        told.exposed = exposed;
        if (QApplication::activeModalWidget() || !m_down.empty())
            m_settle.start();
    }

    void Track(QWidget* w, bool shown) {
        if (!w->isWindow() || !w->isModal())
            return;
        std::erase_if(m_modals,
                      [w](const QPointer<QWidget>& modal) { return !modal || modal == w; });
        if (shown)
            m_modals.emplace_back(w);
        else if (!m_down.empty())
            m_settle.start(); // answered while the rest was down (closed from the task bar, say)
    }

    // While the top modal window is down, a window of the program shown since it went down is
    // the user's return (the task bar, Alt+Tab, an activation; a window manager may minimise the
    // modal window as it shows the other), and one taken down here but still shown would not
    // go down: the program comes back. The windows left shown are the user's minimising of the
    // modal window alone: they go down with it. With the modal window shown again, or closed,
    // what went down with it comes back.
    void Settled() {
        QWidget* top = QApplication::activeModalWidget();
        const std::vector<QWidget*> shown = ShownWindows();
        if (!top || !Down(top)) {
            // Also when the window manager brought them back too, maybe without the maximising
            // they lost on the way down.
            if (!m_down.empty())
                BringBack(top, shown);
            return;
        }
        std::vector<QWidget*> leftShown;
        for (QWidget* w : shown) {
            if (w == top || Down(w))
                continue;
            if (TellOf(w).shownAt > TellOf(top).downAt || WentDown(w)) {
                BringBack(top, shown);
                return;
            }
            leftShown.push_back(w);
        }
        for (QWidget* w : leftShown) {
            m_down.emplace_back(w, w->windowState());
            // Minimised alone: Qt sets a maximised window's state again after minimising it,
            // and some window managers then bring it straight back.
            w->setWindowState(Qt::WindowMinimized);
        }
        if (!leftShown.empty())
            m_settle.start(); // to see that they went
    }

    void BringBack(QWidget* top, const std::vector<QWidget*>& shown) {
        // Each as it was (maximised, say): one taken down here as it was before, also when the
        // window manager has already brought it back (without its maximising, lost on the way
        // down); one the window manager took down keeps its state beside the minimising.
        for (QWidget* w : shown) {
            if (const std::optional<Qt::WindowStates> before = WentDown(w))
                w->setWindowState(*before);
            else if (Down(w) || w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        }
        m_down.clear();
        // Stacked as the user left them: the windows behind, then the modal windows in the order
        // they opened, the top one last.
        for (QWidget* w : shown) {
            if (!w->isModal())
                w->raise();
        }
        for (const QPointer<QWidget>& modal : m_modals) {
            if (modal && modal != top && modal->isVisible())
                modal->raise();
        }
        if (top) {
            top->raise();
            top->activateWindow();
        }
    }

    // The state before of a window taken down with the top modal window.
    std::optional<Qt::WindowStates> WentDown(const QWidget* w) const {
        for (const auto& [down, state] : m_down) {
            if (down == w)
                return state;
        }
        return std::nullopt;
    }

    QTimer m_settle;
    std::unordered_map<const QWindow*, Told> m_told;
    qulonglong m_reports = 0;
    std::vector<QPointer<QWidget>> m_modals; // the modal windows shown, in the order they opened
    // The windows taken down with the top modal window, with their states before.
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowStates>> m_down;
};

} // namespace

void InstallMinimisedModalReturn() {
    static QPointer<MinimisedModalReturn> installed;
    if (!installed) {
        installed = new MinimisedModalReturn;
        installed->setParent(qApp); // lives as long as the application
    }
}

} // namespace qx3
