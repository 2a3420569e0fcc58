#pragma once

#include "platform/clock.h"

namespace platform {

// A clock that stands still until a test moves it. Advancing moves both clocks together.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0)),
                       qint64 tickCount = 0);

    QDateTime now() const override { return m_now; }
    qint64 tickCount() const override { return m_tickCount; }

    void setNow(const QDateTime &now) { m_now = now; }
    void setTickCount(qint64 tickCount) { m_tickCount = tickCount; }
    void advanceMs(qint64 ms);
    void advanceSeconds(qint64 seconds) { advanceMs(seconds * 1000); }

private:
    QDateTime m_now;
    qint64 m_tickCount;
};

} // namespace platform
