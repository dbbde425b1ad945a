#pragma once
// The dialog that edits one fee earner group: reference and name (both required), the group's
// own enhancement and its seven rates. The name box offers the names of the claim's groups as
// the user types; "Load" copies the rates of one of the preferences' rate sets, and "Edit Rate
// Sets" opens the preferences at their rate sets.
#include <QStringList>

#include <memory>

#include "ItemDialog.h"
#include "clsQX3FeeEarnerGroup.h"

class QMenu;
class INimbletypeTypeAheadBox;

namespace qx3 {

class oCheckBox;
class oCustomButton;
class oDecimalBox;

class frmFeeEarnerGroupEdit : public ItemDialogOf<clsQX3FeeEarnerGroup> {
    Q_OBJECT
public:
    frmFeeEarnerGroupEdit();

    // The type-ahead box behind the name box; nullptr when the plain box stands in for it.
    INimbletypeTypeAheadBox* NameSuggestions() const;
    // The names the name box offers, each once, in the order of the groups grid.
    const QStringList& SuggestedNames() const { return m_suggested; }

    QMenu* mnuRateSets() const { return m_mnuRateSets; }
    oCustomButton* cmdLoad() const { return m_cmdLoad; }
    oCustomButton* cmdEditRateSets() const { return m_cmdEditRateSets; }

    // The operations, as the buttons and the menu run them.
    void cmdLoad_Click();
    void cmdEditRateSets_Click();
    // Copies the seven rates of the preferences' rate set at this position (1..count).
    void mnuRateSet_Click(int index);

private:
    void Arrange();
    void FillNameSuggestions();
    void LoadRateSetMenu();
    void chkEnhance_Click(bool bNewVal);

    oCheckBox* m_chkEnhance = nullptr;
    oDecimalBox* m_txtEnhancementRate = nullptr;
    oCheckBox* m_chkEnhanceComms = nullptr;
    oCustomButton* m_cmdLoad = nullptr;
    oCustomButton* m_cmdEditRateSets = nullptr;
    QMenu* m_mnuRateSets = nullptr;
    QStringList m_suggested;
};

} // namespace qx3
