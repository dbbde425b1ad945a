#pragma once
// The schedule of time: the claim's time items in date order, and the claim's setting that
// leaves non-advocacy items out of a Claim1A bill. The window stands in the section chain (File
// > Save, Previous/Next, Jump To Disbursements and Communications); every way out but the close
// box stores the setting first.
#include <QString>

#include "ListWindow.h"

class QAction;

namespace qx3 {

class oCheckBox;
class oCustomButton;
class oLeftRightButton;

class frmScheduleOfTime : public ListWindowBase {
    Q_OBJECT
public:
    frmScheduleOfTime();

    // The key the window asked for when it left; empty after Close and the close box.
    QString NextKey() const { return m_nextKey; }

    oCheckBox* chkExcludeNonAdvocacy() const { return m_chkExclude; }
    oLeftRightButton* FormSwitcher() const { return m_switcher; }
    oCustomButton* cmdDisbursements() const { return m_cmdDisbursements; }
    oCustomButton* cmdCommunications() const { return m_cmdCommunications; }
    QAction* mnuSave() const { return m_mnuSave; }
    QAction* mnuDisbursements() const { return m_mnuDisbursements; }
    QAction* mnuCommunications() const { return m_mnuCommunications; }

    void Previous() { Leave(false); }
    void Next() { Leave(true); }
    void JumpTo(const QString& key);

private:
    void StoreSetting();
    void Leave(bool next);

    oCheckBox* m_chkExclude = nullptr;
    oLeftRightButton* m_switcher = nullptr;
    oCustomButton* m_cmdDisbursements = nullptr;
    oCustomButton* m_cmdCommunications = nullptr;
    QAction* m_mnuSave = nullptr;
    QAction* m_mnuDisbursements = nullptr;
    QAction* m_mnuCommunications = nullptr;
    QString m_nextKey;
};

} // namespace qx3
