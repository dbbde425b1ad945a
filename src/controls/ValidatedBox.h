#pragma once
// A box whose text must be valid before its window acts on Enter (date, amount, count, time).
// The window base asks the focused box before Enter clicks the default button.

namespace qx3 {

class IValidatedBox {
public:
    virtual ~IValidatedBox() = default;
    // Checks (and formats) the text now. False when it is invalid: the box then shows it as
    // invalid, keeps the focus, and the window clicks nothing.
    virtual bool CheckBeforeDefault() = 0;
};

} // namespace qx3
