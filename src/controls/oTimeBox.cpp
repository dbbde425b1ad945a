#include "oTimeBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

#include "Regional.h"
#include "TimeFormatting.h"

namespace qx3 {
namespace {

// A part of "h:m" as a whole number; a part that is no number (empty, blanks, a lone sign)
// counts as 0.
std::int64_t PartValue(const QString& part) {
    const auto value = ReadNumber(part);
    return value ? value->RoundHalfEven() : 0;
}

} // namespace

oTimeBox::oTimeBox(QWidget* parent) : ValidatedTextBox(QStringLiteral("00:00"), false, parent) {}

bool oTimeBox::ForceFormat() { return RunCheck(Cause::Asked); }

bool oTimeBox::Validate(Cause) {
    const QString text = ValidatedTextBox::Text();
    QString copy = text;
    copy.replace(QLatin1Char(':'), QLatin1Char('.'));
    const auto value = ReadNumber(copy);
    // A duration is never negative.
    if (!value || value->negative)
        return false;
    std::int64_t minutes = 0;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const std::int64_t hours = PartValue(text.left(colon));
        const std::int64_t rest = PartValue(text.mid(colon + 1));
        if (hours > std::numeric_limits<std::int32_t>::max() ||
            rest > std::numeric_limits<std::int32_t>::max())
            return false;
        minutes = hours * 60 + rest;
    } else if (text.contains(QLatin1Char('.'))) {
        // Decimal hours: whole hours and the fraction's minutes, halves to even (2.125 is 02:08).
        minutes = value->RoundHalfEven(60);
    } else {
        minutes = value->RoundHalfEven();
    }
    // Beyond 32-bit minutes the time could not be stored or counted.
    if (minutes < 0 || minutes > std::numeric_limits<std::int32_t>::max())
        return false;
    WriteText(QString::fromStdString(MinutesToTime(static_cast<std::int32_t>(minutes))));
    return true;
}

bool oTimeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextBox() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].unicode() < 0x8000) {
            short keyAscii = static_cast<short>(typed[0].unicode());
            const short before = keyAscii;
            emit KeyPress(keyAscii);
            if (keyAscii != before) {
                if (keyAscii >= 32)
                    TextBox()->insert(QString(QChar(static_cast<char16_t>(keyAscii))));
                return true; // dropped (0) or replaced
            }
        }
    }
    return ValidatedTextBox::eventFilter(watched, event);
}

} // namespace qx3
