#pragma once
// The dialog that edits one schedule of time item: fee earner, date (which may be switched off),
// activity code, description, time and the flags that price it. Counsel, travel and waiting
// exclude one another; the hourly rate is offered only for advocacy. Save refuses an activity
// code outside the list and a time that is not a duration, whatever the focus did before.
#include "ItemDialog.h"
#include "clsQX3ScheduleOfTimeItem.h"

class QComboBox;

namespace qx3 {

class oCheckBox;
class oDateBox;
class oEnhancementsBox;
class oFeeEarnerCombo;
class oTimeBox;

class frmScheduleOfTimeItemEdit : public ItemDialogOf<clsQX3ScheduleOfTimeItem> {
    Q_OBJECT
public:
    frmScheduleOfTimeItemEdit();

    oFeeEarnerCombo* cmbFeeEarner() const;
    oDateBox* txtDate() const;
    QComboBox* cmbCode() const;
    oTimeBox* txtTime() const;
    oCheckBox* Check(const char* name) const;
    oEnhancementsBox* oEnhancement() const;

    // The code box's check as it runs when the box is left: the text upper-cased, then the
    // list's check (which tells the user). False leaves the focus in the box.
    bool CheckCode();

protected:
    bool FieldsAcceptable() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CodeLeft(QWidget* goingTo);

    bool m_codeCheckPending = false;
};

} // namespace qx3
