/*
 * SystemClock reads the machine's wall clock and steady clock. Timer is milliseconds since local
 * midnight over 1000, so 01:00:00.500 gives 3600.5.
 */
#include "platform/Clock.h"

#include <chrono>

namespace kv {

double SystemClock::Timer() const
{
    const QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::MonotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kv
