#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "MinimisedModal.h"

namespace qx3 {
namespace {

bool Eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 3000);
}

// Stands for a window manager that will not minimise some windows (ones that offer no minimise
// box): the window system never reports them minimised, and they stay on screen.
class RefusesToMinimise : public QObject {
public:
    explicit RefusesToMinimise(std::vector<QWindow*> windows) : m_windows(std::move(windows)) {
        qApp->installEventFilter(this); // seen before the program's own watch, installed earlier
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        return window && std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end() &&
               event->type() == QEvent::WindowStateChange && event->spontaneous() &&
               window->windowStates().testFlag(Qt::WindowMinimized);
    }

private:
    std::vector<QWindow*> m_windows;
};

// What the user and the window manager do while the top modal window is open.
enum class Way {
    ModalDownOwnerBack, // the modal window minimised, then the owner brought back (task bar)
    ModalDownModalBack, // the modal window minimised, then brought back alone (Alt+Tab)
    ModalDownAllBack,   // the modal window minimised, then the window manager shows all
    AllDownOtherBack,   // the window manager minimises every window, then brings one back
    RestStaysUp,        // the modal window minimised, and the rest will not go down
};

// A modal window, minimised in any way, comes back on top and active with every window of the
// program as it was, whatever kind it is: with an owner (the desktop's message box, the file
// dialogs), without one (the program's own windows), or opened from another modal window.
TEST(MinimisedModalTest, AMinimisedModalWindowComesBackWithEveryWindowAsItWas) {
    InstallMinimisedModalReturn();
    enum class Kind { Owned, Ownerless, Nested };
    for (const Kind kind : {Kind::Owned, Kind::Ownerless, Kind::Nested}) {
        for (const Way way : {Way::ModalDownOwnerBack, Way::ModalDownModalBack,
                              Way::ModalDownAllBack, Way::AllDownOtherBack, Way::RestStaysUp}) {
            static const char* const kinds[] = {"owned", "ownerless", "nested"};
            static const char* const ways[] = {"modal down, owner back", "modal down, modal back",
                                               "modal down, all back", "all down, other back",
                                               "rest stays up"};
            SCOPED_TRACE(testing::Message()
                         << kinds[static_cast<int>(kind)] << ": " << ways[static_cast<int>(way)]);
            QWidget owner, other;
            other.show();
            owner.showMaximized();
            owner.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
            QDialog outer(kind == Kind::Owned ? &owner : nullptr);
            QDialog inner(kind == Kind::Nested ? &outer : nullptr);
            QDialog& top = kind == Kind::Nested ? inner : outer;
            std::unique_ptr<RefusesToMinimise> refusal;
            bool wentDown = true, cameBack = false;

            const auto run = [&] {
                const std::vector<QWidget*> rest = {&owner, &other, &outer};
                const auto restDown = [&] {
                    for (QWidget* w : rest) {
                        if (w != &top && !w->isMinimized())
                            return false;
                    }
                    return true;
                };
                switch (way) {
                case Way::ModalDownOwnerBack:
                    top.setWindowState(Qt::WindowMinimized);
                    wentDown = Eventually(restDown);
                    // As a window manager brings it back: without the maximising it lost.
                    owner.setWindowState(Qt::WindowNoState);
                    break;
                case Way::ModalDownModalBack:
                case Way::ModalDownAllBack:
                    top.setWindowState(Qt::WindowMinimized);
                    wentDown = Eventually(restDown);
                    if (way == Way::ModalDownAllBack) {
                        for (QWidget* w : rest)
                            w->setWindowState(Qt::WindowNoState); // the owner unmaximised
                    }
                    top.setWindowState(Qt::WindowNoState);
                    break;
                case Way::AllDownOtherBack:
                    for (QWidget* w :
                         std::initializer_list<QWidget*>{&owner, &other, &outer, &inner}) {
                        if (w->isVisible())
                            w->setWindowState(w->windowState() | Qt::WindowMinimized);
                    }
                    QTest::qWait(400); // what the program does meanwhile settles
                    other.setWindowState(Qt::WindowNoState);
                    break;
                case Way::RestStaysUp:
                    refusal = std::make_unique<RefusesToMinimise>(std::vector<QWindow*>{
                        owner.windowHandle(), other.windowHandle(),
                        kind == Kind::Nested ? outer.windowHandle() : nullptr});
                    top.setWindowState(Qt::WindowMinimized);
                    break;
                }
                cameBack = Eventually([&] {
                    return !top.isMinimized() && top.isActiveWindow() &&
                           owner.windowState() == Qt::WindowMaximized && !other.isMinimized() &&
                           !outer.isMinimized();
                });
                top.hide();
            };
            QTimer::singleShot(15000, &top, [&] {
                ADD_FAILURE() << "the modal window was left open";
                top.hide();
            });
            if (kind == Kind::Nested) {
                QTimer::singleShot(0, &outer, [&] {
                    QTimer::singleShot(0, &inner, run);
                    inner.exec();
                    outer.hide();
                });
            } else {
                QTimer::singleShot(0, &top, run);
            }
            outer.exec();
            EXPECT_TRUE(wentDown);
            EXPECT_TRUE(cameBack);
        }
    }
}

} // namespace
} // namespace qx3
