/*
 * Supplies the process-wide clock: system wall time and whole seconds since the clock was made.
 */
#include "Clock.h"

#include <QElapsedTimer>

namespace qx3 {
namespace {

class SystemClock : public IClock {
public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    // Integer division truncates, so 1999 ms gives 1 second.
    qint64 MonotonicSeconds() override { return m_since.elapsed() / 1000; }

private:
    QElapsedTimer m_since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

} // namespace

template <>
IClock& DefaultOf<IClock>() {
    static SystemClock clock;
    return clock;
}

} // namespace qx3
