#include "oDecimalBox.h"

#include "Regional.h"

namespace qx3 {

oDecimalBox::oDecimalBox(QWidget* parent)
    : ValidatedTextBox(QStringLiteral("0.00"), true, parent) {}

bool oDecimalBox::Validate(Cause) {
    QString text = ValidatedTextBox::Text();
    text.remove(QLatin1Char('%'));
    text.remove(QChar(0x00A3)); // the pound sign
    WriteText(text);
    if (text.isEmpty())
        text = QStringLiteral("0");
    // The whole number, thousands included: "1,234.5" is 1234.50, not the 1 before the comma.
    // A number beyond the money range is refused rather than saturated into another amount.
    const auto value = ReadNumber(text);
    const auto shown = value ? TwoDecimalText(*value) : std::nullopt;
    if (!shown)
        return false;
    WriteText(*shown);
    return true;
}

} // namespace qx3
