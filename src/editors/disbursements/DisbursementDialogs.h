#pragma once
// The item dialogs of the disbursements window: an other disbursement (a counsel's fee among
// them) with its counsel picker, an expert's invoice, and a joint instruction. The first two
// work their VAT out from the claim's VAT rate on "Calculate".
#include "ItemDialog.h"
#include "clsQX3Disbursement.h"
#include "clsQX3ExpertInvoice.h"
#include "clsQX3JointInstruction.h"

namespace qx3 {

class oCounselBox;

// VAT at the claim's rate on the amount a box shows: the leading number of its text (none
// reads as 0), to four places. The claim's VAT switch plays no part.
QString VATOnAmountText(const QString& amountText);

class frmDisbursementEdit : public ItemDialogOf<clsQX3Disbursement> {
    Q_OBJECT
public:
    frmDisbursementEdit();
    oCustomButton* cmdCalculate() const { return m_cmdCalculate; }
    oCounselBox* Counsel() const;
    // "VAT" from "Amount".
    void Calculate();

private:
    oCustomButton* m_cmdCalculate = nullptr;
};

class frmExpertInvoiceEdit : public ItemDialogOf<clsQX3ExpertInvoice> {
    Q_OBJECT
public:
    frmExpertInvoiceEdit();
    oCustomButton* cmdCalculate() const { return m_cmdCalculate; }
    // "VAT Amount" from "Net Amount".
    void Calculate();

private:
    oCustomButton* m_cmdCalculate = nullptr;
};

class frmJointInstructionEdit : public ItemDialogOf<clsQX3JointInstruction> {
    Q_OBJECT
public:
    frmJointInstructionEdit();
};

} // namespace qx3
