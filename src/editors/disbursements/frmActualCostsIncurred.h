#pragma once
// The actual costs incurred section of a "Claim1A" claim: the profit costs and VAT of the care
// and supervision and the private law schemes, the answers that place the case in each scheme
// (each question an exclusive group of ticks), the reasons for not working at all levels, the
// exceptional case question and the fixed fee. "Load From Bill" fills a scheme's two amounts
// from the bill; nothing reaches the record before Save, Previous or Next.
#include <QString>

#include <vector>

#include "QX3Dialog.h"

class QAction;

namespace qx3 {

class oCustomButton;
class oLeftRightButton;

class frmActualCostsIncurred : public QX3Dialog {
    Q_OBJECT
public:
    frmActualCostsIncurred();

    // Copies the record into the controls, in the record's order.
    void Initialise();
    // The key Previous or Next asked for; empty after Save, Cancel and the close box.
    QString NextKey() const { return m_nextKey; }

    QWidget* Control(const QString& name) const;
    oCustomButton* cmdSave() const { return m_cmdSave; }
    oCustomButton* cmdCancel() const { return m_cmdCancel; }
    oCustomButton* cmdCASLoadFromScheduleOfTime() const { return m_casLoad; }
    oCustomButton* cmdPLCLoadFromScheduleOfTime() const { return m_plcLoad; }
    oLeftRightButton* FormSwitcher() const { return m_switcher; }
    QAction* mnuSave() const { return m_mnuSave; }

    // "Load From Bill" into one scheme's profit costs and VAT boxes.
    void LoadFromBill(const QString& costsBox, const QString& vatBox);

private:
    void SaveSection();
    void Leave(bool next);

    std::vector<QWidget*> m_controls; // in record order
    QString m_nextKey;
    oCustomButton* m_cmdSave = nullptr;
    oCustomButton* m_cmdCancel = nullptr;
    oCustomButton* m_casLoad = nullptr;
    oCustomButton* m_plcLoad = nullptr;
    oLeftRightButton* m_switcher = nullptr;
    QAction* m_mnuSave = nullptr;
};

// Opens the editor as the main window's dispatch does and returns the key it asked for.
QString OpenActualCostsIncurred();

} // namespace qx3
