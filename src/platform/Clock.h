#pragma once
// The time of day, replaceable so that timed behaviour (backups, the footer's clock, "today" in
// the date boxes) can be tested with a fake.
#include <QDateTime>

#include "Seam.h"

namespace qx3 {

class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() = 0;
    // Seconds on a clock that only moves forward, whatever is done to the time of day: for
    // measuring how long something has waited.
    virtual qint64 MonotonicSeconds() = 0;
};

template <>
IClock& DefaultOf<IClock>();

inline IClock& Clock() { return Seam<IClock>::Get(); }

} // namespace qx3
