#pragma once

#include "platform/clock.h"

namespace platform {

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 tickCount() const override;
};

} // namespace platform
