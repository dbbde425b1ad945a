#pragma once
// The amount, rate and percentage field: drops pound and per-cent signs and shows the number with
// two decimals ("12.50"). A text the program sets is rewritten at once, a typed one on leaving.
#include "ValidatedTextBox.h"

namespace qx3 {

class oDecimalBox : public ValidatedTextBox {
    Q_OBJECT
public:
    explicit oDecimalBox(QWidget* parent = nullptr);

protected:
    bool Validate(Cause cause) override;
};

} // namespace qx3
