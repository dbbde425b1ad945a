#pragma once
// The parts every window of the section chain shows, whatever its body: File > Save with, where
// it has them, "Jump To" entries; and along the bottom the Previous/Next switcher and a button
// per jump, of the same captions. Jump buttons are as wide as their widest caption needs.
#include <QKeySequence>
#include <QString>

#include <functional>
#include <vector>

class QHBoxLayout;
class QMenuBar;
class QWidget;

namespace qx3 {

class oLeftRightButton;

struct JumpEntry {
    QString caption;  // the key it opens, "Schedule of Time"
    QString button;   // the button's object name, "cmdScheduleOfTime"
    QKeySequence key; // the menu entry's shortcut
};

// The File menu (with Ctrl+S) and the "Jump To" menu (mnuJumpTo; an entry per jump, named after
// its button: "mnuJumpToScheduleOfTime"). The caller places the bar.
QMenuBar* AddChainMenu(QWidget* window, const std::vector<JumpEntry>& jumps);

// The switcher (oFormSwitcher), its halves enabled where the chain has a link that way, a
// stretch, then the jump buttons.
oLeftRightButton* AddChainButtons(QWidget* window, QHBoxLayout& row, const QString& key,
                                  const std::vector<JumpEntry>& jumps);

// Connects each jump's button and menu entry to jump(caption).
void ConnectJumps(QWidget* window, const std::vector<JumpEntry>& jumps,
                  const std::function<void(const QString&)>& jump);

// The key Previous or Next leads to on the current claim; empty where it leads nowhere (the
// window then stays open).
QString ChainTarget(const QString& key, bool next);

} // namespace qx3
