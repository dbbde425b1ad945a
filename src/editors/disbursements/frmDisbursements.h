#pragma once
// The disbursements section: an accordion of the expert invoices, the experts' standard
// answers, the joint instructions and the other disbursements (counsel's fees among them). The
// answers are the window's working copy until Close, Previous, Next or a jump stores them; the
// close box and File > Save leave them as they were. Every change of the other disbursements,
// moves included, re-separates counsel's fees from the rest.
#include "ChainedListWindow.h"

namespace qx3 {

class oAllPurposeBox;
class oCheckBox;
class oContentSwitcher;

class frmDisbursements : public ChainedListWindow {
    Q_OBJECT
public:
    frmDisbursements();

    // The grids by position: 0 expert invoices, 1 joint instructions, 2 other disbursements.
    static constexpr std::size_t kExpertInvoices = 0;
    static constexpr std::size_t kJointInstructions = 1;
    static constexpr std::size_t kOtherDisbursements = 2;

    oContentSwitcher* Switcher() const { return m_switcher; }
    oCheckBox* chkYes() const { return m_yes; }
    oCheckBox* chkNo() const { return m_no; }
    oAllPurposeBox* txtReasons() const { return m_reasons; }

    // The answers into the claim.
    void StoreAnswers();

private:
    oContentSwitcher* m_switcher = nullptr;
    oCheckBox* m_yes = nullptr;
    oCheckBox* m_no = nullptr;
    oAllPurposeBox* m_reasons = nullptr;
};

} // namespace qx3
