#pragma once
// Edits one rate set of the preferences, or makes a new one on Save. Calculate fills the other
// rates from the hourly rate.
#include <QString>

#include <memory>

#include "QX3Dialog.h"

namespace qx3 {

class clsQX3RateSet;
class oAllPurposeBox;
class oCustomButton;
class oDecimalBox;

// The Calculate rule: the hourly rate divided by denominator, exact, rounded to pence with halves
// away from zero. The hourly rate is the number at the start of its text (0 when there is
// none), kept to four places.
QString RateShare(const QString& hourly, int denominator);

class frmPreferencesRateSetEdit : public QX3Dialog {
    Q_OBJECT
public:
    explicit frmPreferencesRateSetEdit(QWidget* parent = nullptr);

    // The rate set to edit, or none for a new one.
    void Initialise(std::shared_ptr<clsQX3RateSet> rateSet);

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdCalculate_Click();

private:
    std::shared_ptr<clsQX3RateSet> m_rateSet;
    oAllPurposeBox* m_txtName = nullptr;
    oDecimalBox* m_txtHourly = nullptr;
    oDecimalBox* m_txtCalls = nullptr;
    oDecimalBox* m_txtLettersIn = nullptr;
    oDecimalBox* m_txtLettersOut = nullptr;
    oDecimalBox* m_txtAdvocacy = nullptr;
    oDecimalBox* m_txtCounsel = nullptr;
    oDecimalBox* m_txtTravelAndWaiting = nullptr;
    oCustomButton* m_cmdCalculate = nullptr;
    oCustomButton* m_cmdSave = nullptr;
    oCustomButton* m_cmdCancel = nullptr;
};

} // namespace qx3
