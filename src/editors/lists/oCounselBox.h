#pragma once
// The counsel picker of the disbursement dialog: "Counsel:" with a tick box, a drop-down list of
// the claim's counsel in the counsel window's order, and Add and Edit buttons that open the
// counsel dialog on the spot.
#include <memory>
#include <string>

#include "Picker.h"

namespace qx3 {

class oCustomButton;

class oCounselBox : public PickerBase {
    Q_OBJECT
public:
    explicit oCounselBox(QWidget* parent = nullptr);

    bool Counsel() const { return Included(); }
    void SetCounsel(bool value) { SetIncluded(value); }
    // Empty while the tick is off; else the unique id of the selected counsel.
    std::string CounselUniqueID() const { return SelectedUniqueID(); }
    void SetCounselUniqueID(const std::string& id) { SelectUniqueID(id); }

    oCustomButton* cmdNew() const { return m_cmdNew; }
    oCustomButton* cmdEdit() const { return m_cmdEdit; }

    // The buttons: the counsel dialog, then the list filled again, the selection kept.
    void New();
    void EditSelected();

signals:
    void CounselSelected(std::shared_ptr<clsQX3Counsel> cCounsel);

protected:
    void TickChanged(bool ticked) override;
    void Filled() override;

private:
    oCustomButton* m_cmdNew = nullptr;
    oCustomButton* m_cmdEdit = nullptr;
};

} // namespace qx3
