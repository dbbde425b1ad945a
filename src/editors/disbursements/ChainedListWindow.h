#pragma once
// A list window that stands in the section chain: File > Save, the Previous/Next switcher and,
// where it has them, "Jump To" entries with buttons of the same captions. Every way out but the
// close box first stores what the window holds of its own, then leaves the key of the window
// to open next for the dispatcher's loop.
#include <QString>

#include <functional>
#include <vector>

#include "ListWindow.h"
#include "SectionChain.h"

class QAction;

namespace qx3 {

class oLeftRightButton;

struct ChainSpec {
    QString key; // the window's own key, "Disbursements"
    std::vector<JumpEntry> jumps;
    // What the window stores before it leaves by Close, Previous, Next or a jump.
    std::function<void(clsQX3Form&)> store;
};

class ChainedListWindow : public ListWindowBase {
    Q_OBJECT
public:
    ChainedListWindow(ListWindowSpec spec, ChainSpec chain);

    // The window's own key in the chain.
    const QString& Key() const { return m_chain.key; }
    // The key the window asked for when it closed; empty after Close and the close box.
    QString NextKey() const { return m_nextKey; }

    oLeftRightButton* FormSwitcher() const { return m_switcher; }
    QAction* mnuSave() const { return m_mnuSave; }
    QAction* JumpAction(const QString& caption) const;

    // Close stores what every other way out stores.
    void Close() override;
    void Previous() { Leave(false); }
    void Next() { Leave(true); }
    void JumpTo(const QString& key);

protected:
    // What the window stores before it leaves; set by a window whose controls it reads.
    void SetStore(std::function<void(clsQX3Form&)> store) { m_chain.store = std::move(store); }

private:
    static ListWindowSpec WithChain(ListWindowSpec spec, const ChainSpec& chain);
    void Store();
    void Leave(bool next);

    ChainSpec m_chain;
    QString m_nextKey;
    oLeftRightButton* m_switcher = nullptr;
    QAction* m_mnuSave = nullptr;
};

// Shows a window of the chain modally, as the main window's dispatch does, and returns the key
// it asked for.
template <class Window> QString OpenChainedWindow() {
    Window window;
    ShowModal(window);
    return window.NextKey();
}

} // namespace qx3
