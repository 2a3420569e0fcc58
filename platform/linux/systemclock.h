#pragma once

#include "platform/clock.h"

namespace platform {

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 tickCount() const override;

private:
    // The console reads the clock every 10 ms. Working out the local time asks the C library,
    // which looks at the time-zone file each time; the offset is therefore worked out once per
    // second and reused within it.
    mutable qint64 m_offsetSecond = -1;
    mutable int m_offsetFromUtc = 0;
};

} // namespace platform
