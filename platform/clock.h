#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace platform {

// Wall-clock time for what the operator reads and the files store, and a monotonic count for
// measuring spans that must not jump when the PC's clock is set.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local time.
    virtual QDateTime now() const = 0;

    // Milliseconds from an arbitrary fixed start; never goes back.
    virtual qint64 tickCount() const = 0;
};

} // namespace platform
