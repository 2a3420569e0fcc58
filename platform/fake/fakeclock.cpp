/*
 * Moves wall time and tick count by the same milliseconds, so the two stay in step.
 */
#include "platform/fake/fakeclock.h"

#include <utility>

namespace platform {

FakeClock::FakeClock(QDateTime now, qint64 tickCount)
    : m_now(std::move(now))
    , m_tickCount(tickCount)
{
}

void FakeClock::advanceMs(qint64 ms)
{
    m_now = m_now.addMSecs(ms);
    m_tickCount += ms;
}

} // namespace platform
