#pragma once

#include "platform/pendingevents.h"

#include <QElapsedTimer>

namespace platform {

class EventLoopPendingEvents : public PendingEvents
{
public:
    // How soon after one hand-off another is let pass: the clock's pass hands off once per
    // station, fifteen times within a fraction of a millisecond, and each hand-off is a system
    // call that finds nothing new. An event that comes in that moment waits for the next hand-off
    // or the end of the loop, at most this long.
    static constexpr qint64 kQuietNs = 1000000;

protected:
    void processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void waitForEvents(int ms) override;

private:
    QElapsedTimer m_lastHandOff;
    QEventLoop::ProcessEventsFlags m_lastFlags;
};

} // namespace platform
