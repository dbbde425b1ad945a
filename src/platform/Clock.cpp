#include "Clock.h"

namespace qx3 {
namespace {

class SystemClock : public IClock {
public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }
};

} // namespace

template <>
IClock& DefaultOf<IClock>() {
    static SystemClock clock;
    return clock;
}

} // namespace qx3
