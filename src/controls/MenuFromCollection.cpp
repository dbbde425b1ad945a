#include "MenuFromCollection.h"

#include <QAction>
#include <QMenu>

namespace qx3 {
namespace {
// Marks the entries of the menu array: 0 the template, 1.. the loaded entries.
constexpr const char* kElement = "qx3MenuElement";
} // namespace

QString FormatTextForMenu(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (shown == QStringLiteral("-"))
        shown = QString(QChar(0x2014));
    return shown;
}

QAction* MenuTemplate(QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions) {
        if (action->property(kElement).toInt() == 0 && action->property(kElement).isValid())
            return action;
    }
    QAction* element0 = actions.isEmpty() ? menu.addAction(QString()) : actions.first();
    element0->setProperty(kElement, 0);
    return element0;
}

QList<QAction*> LoadedMenuEntries(const QMenu& menu) {
    QList<QAction*> loaded;
    for (QAction* action : menu.actions()) {
        if (action->property(kElement).toInt() > 0)
            loaded.push_back(action);
    }
    return loaded;
}

void LoadMenuFromCaptions(QMenu& menu, const QStringList& captions) {
    QAction* element0 = MenuTemplate(menu);
    // A menu keeps at least one visible entry while the others go.
    element0->setVisible(true);
    for (QAction* action : LoadedMenuEntries(menu)) {
        menu.removeAction(action);
        delete action;
    }
    if (captions.isEmpty()) {
        element0->setText(QStringLiteral("No items available"));
        element0->setEnabled(false);
        return;
    }
    // The loaded entries follow the template, before any other entry of the menu.
    const QList<QAction*> actions = menu.actions();
    const qsizetype after = actions.indexOf(element0) + 1;
    QAction* before = after < actions.size() ? actions.at(after) : nullptr;
    int index = 0;
    for (const QString& caption : captions) {
        auto* entry = new QAction(FormatTextForMenu(caption), &menu);
        entry->setProperty(kElement, ++index);
        entry->setData(index);
        entry->setVisible(true);
        entry->setEnabled(true);
        menu.insertAction(before, entry);
    }
    element0->setVisible(false);
}

} // namespace qx3
