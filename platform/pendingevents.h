#pragma once

#include <QEventLoop>

namespace platform {

// Lets a long loop on the interface thread hand control to the events that are waiting (timer
// ticks, clicks) before it goes on.
class PendingEvents
{
public:
    virtual ~PendingEvents() = default;

    // A caller that must not see a click in the middle of its work passes
    // QEventLoop::ExcludeUserInputEvents.
    void process(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
    {
        processEvents(flags);
    }

    // Handles the events that come within `ms` milliseconds, asleep while none is due: a wait
    // that lets the timers and clicks run without spinning.
    void waitFor(int ms) { waitForEvents(ms); }

protected:
    virtual void processEvents(QEventLoop::ProcessEventsFlags flags) = 0;
    virtual void waitForEvents(int ms) = 0;
};

} // namespace platform
