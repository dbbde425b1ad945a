#pragma once
// The one way the main window opens the windows of its tabs and menus. A window is known by a
// key (a sub-section tab's caption, or a menu entry's window name); until a window is
// registered under its key, the entries that would open it are disabled rather than dead.
#include <QHash>
#include <QString>

#include <functional>

namespace qx3 {

class WindowDispatcher {
public:
    // Shows the window modally and returns, once it has closed, the key of the window that
    // should open next (a section editor's Previous or Next), or an empty text.
    using Opener = std::function<QString()>;

    void Register(const QString& key, Opener opener) { m_openers.insert(key, std::move(opener)); }
    bool IsAvailable(const QString& key) const { return m_openers.contains(key); }

    // Opens the window of the key, then whatever window each closing window asks for, one
    // after another in this loop: a long walk through the sections never nests modal windows.
    // An unknown key (the empty one included) opens nothing and ends the walk.
    void Open(QString key) const {
        while (!key.isEmpty()) {
            const auto it = m_openers.constFind(key);
            if (it == m_openers.constEnd())
                return;
            key = (*it)();
        }
    }

private:
    QHash<QString, Opener> m_openers;
};

} // namespace qx3
