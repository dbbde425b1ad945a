#include "ChainedListWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "FileSaveMenu.h"
#include "Navigation.h"
#include "Units.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {

ListWindowSpec ChainedListWindow::WithChain(ListWindowSpec spec, const ChainSpec& chain) {
    auto arrange = std::move(spec.arrange);
    spec.arrange = [arrange, chain](ListWindowBase& window, QVBoxLayout& body,
                                    const std::vector<QWidget*>& frames) {
        QMenuBar* bar = AddFileSaveMenu(&window, true, nullptr);
        if (!chain.jumps.empty()) {
            QMenu* jump = bar->addMenu(QStringLiteral("&Jump To"));
            jump->setObjectName(QStringLiteral("mnuJumpTo"));
            for (const JumpEntry& entry : chain.jumps) {
                QAction* action = jump->addAction(entry.caption);
                action->setObjectName(QStringLiteral("mnuJumpTo") + entry.button.mid(3));
                action->setShortcut(entry.key);
            }
        }
        body.setMenuBar(bar);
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
    spec.bottomRow = [bottomRow, chain](ListWindowBase& window, QHBoxLayout& row) {
        auto* switcher = new oLeftRightButton(&window);
        switcher->setObjectName(QStringLiteral("oFormSwitcher"));
        switcher->SetLeftCaption(QStringLiteral("<< Prev"));
        switcher->SetRightCaption(QStringLiteral("Next >>"));
        switcher->SetLeftEnabled(HasNavigationLink(chain.key, NavigationDirection::Previous));
        switcher->SetRightEnabled(HasNavigationLink(chain.key, NavigationDirection::Next));
        switcher->setFixedSize(TwipsToPixels(1575), TwipsToPixels(495));
        row.addWidget(switcher);
        row.addStretch(1);
        for (const JumpEntry& entry : chain.jumps) {
            auto* button = new oCustomButton(entry.caption, &window);
            button->setObjectName(entry.button);
            button->setFixedSize(TwipsToPixels(1575), TwipsToPixels(495));
            row.addWidget(button);
        }
        if (bottomRow)
            bottomRow(window, row);
    };
    return spec;
}

ChainedListWindow::ChainedListWindow(ListWindowSpec spec, ChainSpec chain)
    : ListWindowBase(WithChain(std::move(spec), chain)), m_chain(std::move(chain)) {
    m_switcher = findChild<oLeftRightButton*>(QStringLiteral("oFormSwitcher"));
    m_mnuSave = findChild<QAction*>(QStringLiteral("mnuSave"));
    connect(m_switcher, &oLeftRightButton::LeftClick, this, &ChainedListWindow::Previous);
    connect(m_switcher, &oLeftRightButton::RightClick, this, &ChainedListWindow::Next);
    connect(m_mnuSave, &QAction::triggered, this, [] { SaveClaimFromWindow(); });
    for (const JumpEntry& entry : m_chain.jumps) {
        const QString key = entry.caption;
        if (auto* button = findChild<oCustomButton*>(entry.button))
            connect(button, &oCustomButton::Click, this, [this, key] { JumpTo(key); });
        if (QAction* action = JumpAction(key))
            connect(action, &QAction::triggered, this, [this, key] { JumpTo(key); });
    }
}

QAction* ChainedListWindow::JumpAction(const QString& caption) const {
    for (const JumpEntry& entry : m_chain.jumps)
        if (entry.caption == caption)
            return findChild<QAction*>(QStringLiteral("mnuJumpTo") + entry.button.mid(3));
    return nullptr;
}

void ChainedListWindow::Close() {
    if (m_chain.store)
        m_chain.store(CurrentClaim());
    ListWindowBase::Close();
}

void ChainedListWindow::JumpTo(const QString& key) {
    if (m_chain.store)
        m_chain.store(CurrentClaim());
    m_nextKey = key;
    accept();
}

void ChainedListWindow::Leave(bool next) {
    if (m_chain.store)
        m_chain.store(CurrentClaim());
    const QString target = NavigationTarget(
        m_chain.key, next ? NavigationDirection::Next : NavigationDirection::Previous,
        QString::fromStdString(CurrentClaim().FormType()));
    // A form type the chain does not know: the fields are stored and the window stays open.
    if (target.isEmpty())
        return;
    m_nextKey = target;
    accept();
}

} // namespace qx3
