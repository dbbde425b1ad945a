#pragma once
// The date field. Loose forms (5.3, 5 March, 05-03-26) are rewritten as dd/mm/yy, a day and
// month alone take the year remembered from the last date any date box checked, and an optional
// tick box in front switches the date off: an unticked box reads as the no-date value "31/12/29".
// The tick box comes before the date in the Tab order, as it stands on the screen; Tab and
// Shift+Tab into the box both land in the date, all of it selected, so what is typed next goes
// into the date. From the date Tab leaves the box and Shift+Tab reaches the tick box.
#include "ValidatedTextBox.h"

namespace qx3 {

class oCheckBox;

class oDateBox : public ValidatedTextBox {
    Q_OBJECT
public:
    explicit oDateBox(QWidget* parent = nullptr);

    // "31/12/29" for an empty box behind a shown tick box; else the inner text.
    QString Text() const override;
    // Checked at once unless the user is editing the box. "31/12/29" unticks a shown tick box;
    // a date ticks it again.
    void SetText(const QString& text) override;

    bool ShowTickBox() const { return m_showTickBox; }
    void SetShowTickBox(bool show);
    oCheckBox* TickBox() const { return m_chkShowDate; }

    // The year remembered by every date box: 0 until a date box first checks a text.
    static int DefaultYear();
    static void SetDefaultYear(int year);

protected:
    bool Validate(Cause cause) override;
    bool ColourDisabledInvalid() const override { return false; }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTick(bool ticked);
    void Layout();
    // The focus goes to the date while it can be typed in, else to the tick box.
    void PointFocus();

    oCheckBox* m_chkShowDate = nullptr;
    bool m_showTickBox = false;
    bool m_hostTicking = false;
};

} // namespace qx3
