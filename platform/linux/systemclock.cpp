#include "platform/linux/systemclock.h"

#include <QElapsedTimer>

namespace platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::tickCount() const
{
    // The monotonic clock counts from the machine's start, as the tick count always has.
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

} // namespace platform
