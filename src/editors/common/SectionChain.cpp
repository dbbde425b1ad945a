/*
 * Builds the parts that every window of the section chain shares and wires them up by object name.
 * AddChainMenu and AddChainButtons create the menu entries and buttons and give them names derived
 * from each JumpEntry. ConnectJumps then finds those widgets by the same names, so it must run
 * after both, and it skips any it cannot find. ChainTarget asks the navigation for the
 * neighbouring key, using the current claim's form type.
 */
#include "SectionChain.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "ClaimSession.h"
#include "FileSaveMenu.h"
#include "Navigation.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

// Sizes are kept in twips and converted by TwipsToPixels at each use; the height is shared by the
// switcher and every jump button.
constexpr int kButtonHeightTwips = 495;
constexpr int kSwitcherWidthTwips = 1575;
// The button's caption margins, both sides, and a little air so the caption never wraps.
constexpr int kCaptionRoomTwips = 2 * 45 + 120;

// Drops the button name's first three characters and prefixes "mnuJumpTo", so "cmdScheduleOfTime"
// gives "mnuJumpToScheduleOfTime"; ConnectJumps rebuilds the same name to find the action.
QString JumpActionName(const JumpEntry& entry) {
    return QStringLiteral("mnuJumpTo") + entry.button.mid(3);
}

} // namespace

QMenuBar* AddChainMenu(QWidget* window, const std::vector<JumpEntry>& jumps) {
    QMenuBar* bar = AddFileSaveMenu(window, true, nullptr);
    // With no jumps the bar holds only the File menu, and no empty "Jump To" menu is added.
    if (jumps.empty())
        return bar;
    QMenu* jump = bar->addMenu(QStringLiteral("&Jump To"));
    jump->setObjectName(QStringLiteral("mnuJumpTo"));
    for (const JumpEntry& entry : jumps) {
        QAction* action = jump->addAction(entry.caption);
        action->setObjectName(JumpActionName(entry));
        action->setShortcut(entry.key);
    }
    return bar;
}

oLeftRightButton* AddChainButtons(QWidget* window, QHBoxLayout& row, const QString& key,
                                  const std::vector<JumpEntry>& jumps) {
    auto* switcher = new oLeftRightButton(window);
    switcher->setObjectName(QStringLiteral("oFormSwitcher"));
    switcher->SetLeftCaption(QStringLiteral("<< Prev"));
    switcher->SetRightCaption(QStringLiteral("Next >>"));
    // Each half is enabled only where the chain has a link from this key in that direction.
    switcher->SetLeftEnabled(HasNavigationLink(key, NavigationDirection::Previous));
    switcher->SetRightEnabled(HasNavigationLink(key, NavigationDirection::Next));
    // The designed width unless the installed font needs more to keep each caption on one line.
    switcher->setFixedSize(std::max(TwipsToPixels(kSwitcherWidthTwips), switcher->minimumWidth()),
                           TwipsToPixels(kButtonHeightTwips));
    row.addWidget(switcher);
    row.addStretch(1);

    std::vector<oCustomButton*> buttons;
    int width = 0;
    // Measures every caption before any button is sized, so the shared width is the largest of
    // each caption's advance plus the margin room and each button's own size hint.
    for (const JumpEntry& entry : jumps) {
        auto* button = new oCustomButton(entry.caption, window);
        button->setObjectName(entry.button);
        const int needed = button->fontMetrics().horizontalAdvance(entry.caption) +
                           TwipsToPixels(kCaptionRoomTwips);
        width = std::max({width, needed, button->sizeHint().width()});
        buttons.push_back(button);
    }
    // One width for all, so the row stays even.
    for (oCustomButton* button : buttons) {
        button->setFixedSize(width, TwipsToPixels(kButtonHeightTwips));
        row.addWidget(button);
    }
    return switcher;
}

void ConnectJumps(QWidget* window, const std::vector<JumpEntry>& jumps,
                  const std::function<void(const QString&)>& jump) {
    for (const JumpEntry& entry : jumps) {
        const QString key = entry.caption;
        // Both lookups may find nothing, and that jump is then left unconnected. The caption is
        // copied into each lambda, so jump receives the caption and not the button name.
        if (auto* button = window->findChild<oCustomButton*>(entry.button))
            QObject::connect(button, &oCustomButton::Click, window, [jump, key] { jump(key); });
        if (auto* action = window->findChild<QAction*>(JumpActionName(entry)))
            QObject::connect(action, &QAction::triggered, window, [jump, key] { jump(key); });
    }
}

QString ChainTarget(const QString& key, bool next) {
    // An empty result means there is no link that way.
    return NavigationTarget(key, next ? NavigationDirection::Next : NavigationDirection::Previous,
                            QString::fromStdString(CurrentClaim().FormType()));
}

} // namespace qx3
