#pragma once
// The schedule of time: the claim's time items in date order, and the claim's setting that
// leaves non-advocacy items out of a Claim1A bill. The window stands in the section chain (File
// > Save, Previous/Next, Jump To Disbursements and Communications); every way out but the close
// box stores the setting first.
#include "ChainedListWindow.h"

namespace qx3 {

class oCheckBox;
class oCustomButton;

class frmScheduleOfTime : public ChainedListWindow {
    Q_OBJECT
public:
    frmScheduleOfTime();

    oCheckBox* chkExcludeNonAdvocacy() const { return m_chkExclude; }
    oCustomButton* cmdDisbursements() const;
    oCustomButton* cmdCommunications() const;

private:
    void StoreSetting(clsQX3Form& claim);

    oCheckBox* m_chkExclude = nullptr;
};

} // namespace qx3
