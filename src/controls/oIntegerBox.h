#pragma once
// The count field: blanks and thousands separators are dropped when the box is left; the number
// is otherwise kept as typed (1.5 stays 1.5, 007 stays 007). A negative count is invalid.
#include "ValidatedTextBox.h"

namespace qx3 {

class oIntegerBox : public ValidatedTextBox {
    Q_OBJECT
public:
    explicit oIntegerBox(QWidget* parent = nullptr);

protected:
    bool Validate(Cause cause) override;
};

} // namespace qx3
