#pragma once
// The exact counts of one fee earner's calls, letters in and letters out, opened from the
// communications grid with the focus in the box of the column that was opened.
#include "ItemDialog.h"
#include "clsQX3FeeEarner.h"

namespace qx3 {

class frmCorrespondences : public ItemDialogOf<clsQX3FeeEarner> {
    Q_OBJECT
public:
    frmCorrespondences();

    // Keeps the fee earner and the box (0 calls, 1 letters in, 2 letters out) that takes the
    // focus whenever the dialog becomes active.
    void Initialise(std::shared_ptr<clsQX3FeeEarner> feeEarner, int focusIndex);
    int FocusIndex() const { return m_focusIndex; }

protected:
    bool event(QEvent* event) override;
    // Nothing to write into without a fee earner.
    bool FieldsAcceptable() override { return HasItem(); }

private:
    void FocusKeptBox();

    int m_focusIndex = 0;
    // The line written when the dialog was made stands for its first activation.
    bool m_activatedBefore = false;
};

} // namespace qx3
