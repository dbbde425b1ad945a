#pragma once
// The list window "Fee Earners / Rates": the claim's fee earner groups and, beside them, its fee
// earners. A fee earner can be added only while a group exists; after a group is edited both
// grids are drawn again, as the fee earners show their group's reference. The groups' menu also
// creates a fee earner for every group that has none.
#include "ListWindow.h"

class QAction;

namespace qx3 {

class frmFeeEarnerGroups : public ListWindowBase {
    Q_OBJECT
public:
    frmFeeEarnerGroups();

    oSGrid* sgFeeEarnerGroups() const { return Grid(0); }
    oSGrid* sgFeeEarners() const { return Grid(1); }
    QAction* mnuCreateForEmptyGroups() const { return m_mnuCreateForEmptyGroups; }

    // "Create Fee Earners for Empty Groups".
    void mnuCreateForEmptyGroups_Click();
    // Draws the fee earners from the claim's list as it is now.
    void RedrawFeeEarners();

private:
    void Arrange();

    QAction* m_mnuCreateForEmptyGroups = nullptr;
};

} // namespace qx3
