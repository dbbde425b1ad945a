/*
 * Builds a list window that sits in the section chain by wrapping the layout hooks of its spec, so
 * the chain's menu and buttons are added around whatever the caller arranges. It then wires
 * Previous, Next, the jump entries and File > Save. Previous, Next and the jumps first store what
 * the window holds, then accept with the key of the window to open next; Close only stores.
 */
#include "ChainedListWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "FileSaveMenu.h"
#include "Units.h"
#include "oLeftRightButton.h"

namespace qx3 {

ListWindowSpec ChainedListWindow::WithChain(ListWindowSpec spec, const ChainSpec& chain) {
    auto arrange = std::move(spec.arrange);
    // The chain's menu bar is set before the caller's arrange runs. With no arrange, each frame
    // gets its own row with 120-twip side margins and equal stretch.
    spec.arrange = [arrange, chain](ListWindowBase& window, QVBoxLayout& body,
                                    const std::vector<QWidget*>& frames) {
        body.setMenuBar(AddChainMenu(&window, chain.jumps));
        if (arrange) {
            arrange(window, body, frames);
            return;
        }
        for (QWidget* frame : frames) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(TwipsToPixels(120), 0, TwipsToPixels(120), 0);
            row->addWidget(frame);
            body.addLayout(row, 1);
        }
    };
    auto bottomRow = std::move(spec.bottomRow);
    // The chain's buttons go into the bottom row before any buttons the caller adds.
    spec.bottomRow = [bottomRow, chain](ListWindowBase& window, QHBoxLayout& row) {
        AddChainButtons(&window, row, chain.key, chain.jumps);
        if (bottomRow)
            bottomRow(window, row);
    };
    return spec;
}

ChainedListWindow::ChainedListWindow(ListWindowSpec spec, ChainSpec chain)
    : ListWindowBase(WithChain(std::move(spec), chain)), m_chain(std::move(chain)) {
    // Both are found by object name among the window's children.
    m_switcher = findChild<oLeftRightButton*>(QStringLiteral("oFormSwitcher"));
    m_mnuSave = findChild<QAction*>(QStringLiteral("mnuSave"));
    connect(m_switcher, &oLeftRightButton::LeftClick, this, &ChainedListWindow::Previous);
    connect(m_switcher, &oLeftRightButton::RightClick, this, &ChainedListWindow::Next);
    connect(m_mnuSave, &QAction::triggered, this, [] { SaveClaimFromWindow(); });
    ConnectJumps(this, m_chain.jumps, [this](const QString& key) { JumpTo(key); });
}

QAction* ChainedListWindow::JumpAction(const QString& caption) const {
    for (const JumpEntry& entry : m_chain.jumps)
        if (entry.caption == caption)
            return findChild<QAction*>(QStringLiteral("mnuJumpTo") + entry.button.mid(3));
    return nullptr;
}

void ChainedListWindow::Store() {
    // A window that sets no store function stores nothing on the way out.
    if (m_chain.store)
        m_chain.store(CurrentClaim());
}

void ChainedListWindow::Close() {
    Store();
    // m_nextKey is not touched here, so the caller reads an empty key after Close.
    ListWindowBase::Close();
}

void ChainedListWindow::JumpTo(const QString& key) {
    Store();
    m_nextKey = key;
    accept();
}

void ChainedListWindow::Leave(bool next) {
    Store();
    const QString target = ChainTarget(m_chain.key, next);
    // A form type the chain does not know: the fields are stored and the window stays open.
    if (target.isEmpty())
        return;
    m_nextKey = target;
    accept();
}

} // namespace qx3
