#pragma once
// How the pickers select a drop-down entry by the item it stands for.
#include <cstdint>

class QComboBox;

namespace qx3 {

// Selects the first entry whose item data equals lItemData; with none, the selection stays.
void ComboboxSelectByItemData(QComboBox& combo, std::int32_t lItemData);

} // namespace qx3
