#pragma once
// The enhancement picker: "Include in Enhancements:", a tick box and a drop-down list of the
// claim's enhancements as they were when the host window opened.
#include <string>

#include "Picker.h"

namespace qx3 {

class oEnhancementsBox : public PickerBase {
    Q_OBJECT
public:
    explicit oEnhancementsBox(QWidget* parent = nullptr);

    bool IncludeInEnhancements() const { return Included(); }
    void SetIncludeInEnhancements(bool value) { SetIncluded(value); }
    // Empty while the tick is off; else the unique id of the selected enhancement.
    std::string EnhancementUniqueID() const { return SelectedUniqueID(); }
    void SetEnhancementUniqueID(const std::string& id) { SelectUniqueID(id); }

protected:
    void TickChanged(bool ticked) override;
};

} // namespace qx3
