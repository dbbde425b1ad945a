#pragma once
// The fee earner group picker: a drop-down list of the claim's groups by reference, in the order
// of the groups grid, read and written as the chosen group's unique id. It has no tick box of its
// own: the picker's include tick stands for the control's Enabled, so a disabled picker reads an
// empty link whatever it shows. With ShowNoneOption the list starts with "None", which reads as
// an empty link too.
#include <memory>
#include <string>

#include "Picker.h"

namespace qx3 {

class oFeeEarnerGroupCombo : public PickerBase {
    Q_OBJECT
public:
    // The design properties are given here; the list is filled from the claim as it is now.
    explicit oFeeEarnerGroupCombo(QWidget* parent = nullptr, bool showNoneOption = false,
                                  bool enabled = true);

    // Empty without a claim, while disabled, with "None" or with no entry selected.
    std::string SelectedFeeEarnerGroupUniqueID() const { return SelectedUniqueID(); }
    // Selects that group's entry and raises Change; an empty id does nothing, and one that no
    // group has selects no entry.
    void SetSelectedFeeEarnerGroupUniqueID(const std::string& sVal);

    bool Enabled() const;
    // Enabling selects the first entry, disabling clears the selection (while a claim is open).
    void SetEnabled(bool bVal);
    // Stored only: it takes effect the next time the list is filled.
    bool ShowNoneOption() const { return *m_showNone; }
    void SetShowNoneOption(bool bVal) { *m_showNone = bVal; }

    // Empties the list and fills it again from the claim, selecting the first entry.
    void Refill();

signals:
    void Change();

protected:
    void TickChanged(bool ticked) override;

private:
    oFeeEarnerGroupCombo(QWidget* parent, std::shared_ptr<bool> showNone, bool enabled);

    std::shared_ptr<bool> m_showNone;
};

} // namespace qx3
