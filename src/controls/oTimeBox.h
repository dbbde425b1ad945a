#pragma once
// The duration field: 1:30, 1.5 (hours) and 90 (minutes) all become 01:30 when the box is left
// or ForceFormat is called. A text the program sets is left alone until then.
#include "ValidatedTextBox.h"

namespace qx3 {

class oTimeBox : public ValidatedTextBox {
    Q_OBJECT
public:
    explicit oTimeBox(QWidget* parent = nullptr);

    // Runs the check now: true when the text was a duration and is now hours and minutes.
    bool ForceFormat();

signals:
    // Every character typed, before the box takes it: the host may change it, 0 drops it.
    void KeyPress(short& KeyAscii);

protected:
    bool Validate(Cause cause) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qx3
