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
};

template <>
IClock& DefaultOf<IClock>();

inline IClock& Clock() { return Seam<IClock>::Get(); }

} // namespace qx3
