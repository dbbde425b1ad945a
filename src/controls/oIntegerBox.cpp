#include "oIntegerBox.h"

#include "Regional.h"

namespace qx3 {

oIntegerBox::oIntegerBox(QWidget* parent) : ValidatedTextBox(QStringLiteral("0"), false, parent) {}

bool oIntegerBox::Validate(Cause) {
    QString copy = ValidatedTextBox::Text();
    copy.remove(QLatin1Char(' '));
    if (copy.isEmpty())
        copy = QStringLiteral("0");
    // Counts are read up to the first comma, so "1,000" must be stored as "1000"; a count must
    // also fit the 32 bits every reader of it has. Calls, letters, minutes and units are never
    // fewer than none.
    const auto value = ReadNumber(copy);
    if (!value || !WholeNumber(*value) || (value->negative && !value->IsZero()))
        return false;
    copy.remove(QLatin1Char(','));
    WriteText(copy);
    return true;
}

} // namespace qx3
