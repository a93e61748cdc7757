#include "platform/Clock.h"

namespace kv {

double SystemClock::Timer() const
{
    const QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

}  // namespace kv
