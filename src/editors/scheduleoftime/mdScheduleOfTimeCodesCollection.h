#pragma once
// The activity codes a schedule of time item may carry. Their first letter decides the time
// column the item is priced in, so no other code is accepted.
#include <QString>
#include <QStringList>

namespace qx3 {

// The 32 codes in list order; a fresh list at every call.
QStringList ScheduleOfTimeCodesCollection();

// True when the code is one of the list exactly (case counts). Otherwise tells the user "The code
// entered is invalid" and returns false.
bool ScheduleOfTimeCodeIsValid(const QString& code);

// The code a new item starts with.
inline const QString kNewItemCode = QStringLiteral("DOT");

} // namespace qx3
