#include "ComboboxSelectByItemData.h"

#include <QComboBox>

#include "Services.h"

namespace qx3 {

// Scans the entries in order and selects the first whose item data converts to an int equal to
// lItemData, logging the start and end of the search.
void ComboboxSelectByItemData(QComboBox& combo, std::int32_t lItemData) {
    Services().WriteLog("Begin Combobox Select By Item Data");
    for (int i = 0; i < combo.count(); ++i) {
        bool ok = false;
        const int data = combo.itemData(i).toInt(&ok);
        // Entries without integer data fail the conversion and are skipped, so they never match an
        // lItemData of 0.
        if (ok && data == lItemData) {
            combo.setCurrentIndex(i);
            break;
        }
    }
    Services().WriteLog("End Combobox Select By Item Data");
}

} // namespace qx3
