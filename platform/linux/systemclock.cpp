#include "platform/linux/systemclock.h"

#include <QElapsedTimer>

namespace platform {

QDateTime SystemClock::now() const
{
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = msecs / 1000;
    if (second != m_offsetSecond) {
        m_offsetFromUtc = QDateTime::fromMSecsSinceEpoch(msecs).offsetFromUtc();
        m_offsetSecond = second;
    }
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, m_offsetFromUtc);
}

qint64 SystemClock::tickCount() const
{
    // The monotonic clock counts from the machine's start, as the tick count always has.
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

} // namespace platform
