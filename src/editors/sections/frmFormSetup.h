#pragma once
// The claim's own settings: the form type, VAT and its rate, the boxes of the form's header, the
// pages to export, the panel membership sheet and free notes. Loaded from the claim when the
// window is made; only Close writes them back, every other way out discards the edits.
#include <array>

#include "QX3Dialog.h"

class QComboBox;

namespace qx3 {

class oAllPurposeBox;
class oCheckBox;
class oCustomButton;
class oDecimalBox;

class frmFormSetup : public QX3Dialog {
    Q_OBJECT
public:
    static constexpr int kPages = 13;

    explicit frmFormSetup(QWidget* parent = nullptr);

    QComboBox* cmbFormType() const { return m_cmbFormType; }
    oCheckBox* chkVAT() const { return m_chkVAT; }
    oDecimalBox* txtVATRate() const { return m_txtVATRate; }
    oCheckBox* chkIncludePage(int page) const { return m_chkIncludePage[page - 1]; }
    oCustomButton* cmdClose() const { return m_cmdClose; }

    // Writes every control into the claim and closes; refused while the VAT rate box holds a
    // text that is no rate.
    void cmdClose_Click();

private:
    void BuildLayout();
    void LoadFormTypes();
    void LoadFromClaim();
    void chkVAT_Click(bool bNewVal);
    void cmbFormType_Click();

    QComboBox* m_cmbFormType = nullptr;
    oCheckBox* m_chkVAT = nullptr;
    oDecimalBox* m_txtVATRate = nullptr;
    oCheckBox* m_chkIncludePanelMembershipContSheet = nullptr;
    oCheckBox* m_chkCostsAssessedByLSC = nullptr;
    oCheckBox* m_chkCostsAssessedByCourt = nullptr;
    oCheckBox* m_chkExceptionalCaseFunding = nullptr;
    oCheckBox* m_chkMentalHealth = nullptr;
    oCheckBox* m_chkVHCC = nullptr;
    oAllPurposeBox* m_txtStageNumber = nullptr;
    oAllPurposeBox* m_txtTypeOfCase = nullptr;
    std::array<oCheckBox*, kPages> m_chkIncludePage{};
    oAllPurposeBox* m_txtNotes = nullptr;
    oCustomButton* m_cmdClose = nullptr;
};

} // namespace qx3
