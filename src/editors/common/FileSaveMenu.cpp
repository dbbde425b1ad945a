/*
 * Builds the File > Save menu bar the editors show and runs that save through the program's file
 * commands.
 */
#include "FileSaveMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "FileCommands.h"

namespace qx3 {

QMenuBar* AddFileSaveMenu(QWidget* window, bool withShortcut, QAction** mnuSave) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Kept inside the window rather than handed to a platform menu bar, so it shows across the top
    // of each window.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("mnuSave"));
    if (withShortcut)
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // mnuSave may be null when the caller needs no handle to the entry.
    if (mnuSave)
        *mnuSave = save;
    return bar;
}

void SaveClaimFromWindow() {
    if (FileCommands* commands = ProgramFileCommands())
        commands->SaveForm(false);
}

} // namespace qx3
