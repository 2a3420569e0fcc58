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

protected:
    virtual void processEvents(QEventLoop::ProcessEventsFlags flags) = 0;
};

} // namespace platform
