#pragma once
// Popup menus filled from a list: a menu array is a template entry (element 0) followed by the
// entries 1, 2, ... loaded at run time. Each loaded entry's data is its index, so a handler of
// QMenu::triggered knows which item was chosen.
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemCollection.h"

class QAction;
class QMenu;

namespace qx3 {

// The text as a menu shows it: every "&" doubled, and a lone "-" (a separator line otherwise)
// turned into an em dash.
QString FormatTextForMenu(const QString& text);

// Element 0 of the menu array (made when the menu has no entries) and the loaded entries 1..n.
QAction* MenuTemplate(QMenu& menu);
QList<QAction*> LoadedMenuEntries(const QMenu& menu);

// Replaces the loaded entries by one per caption, in order, each formatted for the menu, visible
// and enabled, and hides element 0. With no captions element 0 alone shows "No items available",
// disabled.
void LoadMenuFromCaptions(QMenu& menu, const QStringList& captions);

// The same over the items of a list, each captioned by its property named captionProperty. With
// a sort property the entries are ordered by that property's text (descending with sortFlag);
// without one they keep the collection's order.
template <class T>
void LoadMenuFromCollection(QMenu& menu, const ItemCollection<T>& items,
                            const QString& captionProperty, const QString& sortProperty = {},
                            bool sortFlag = false) {
    auto textOf = [](const T& item, const QString& name) {
        return QString::fromStdString(item.PropertyByName(name.toStdString()).value_or(""));
    };
    std::vector<const T*> ordered;
    for (const auto& item : items)
        ordered.push_back(item.get());
    if (!sortProperty.isEmpty()) {
        std::stable_sort(ordered.begin(), ordered.end(), [&](const T* a, const T* b) {
            const int order = QString::compare(textOf(*a, sortProperty), textOf(*b, sortProperty),
                                               Qt::CaseInsensitive);
            return sortFlag ? order > 0 : order < 0;
        });
    }
    QStringList captions;
    for (const T* item : ordered)
        captions.push_back(textOf(*item, captionProperty));
    LoadMenuFromCaptions(menu, captions);
}

} // namespace qx3
