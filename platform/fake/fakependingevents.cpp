/*
 * Both entry points end in the same counted hand-over and callback.
 */
#include "platform/fake/fakependingevents.h"

namespace platform {

void FakePendingEvents::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    ++m_calls;
    m_lastFlags = flags;
    if (m_callback)
        m_callback();
}

void FakePendingEvents::waitForEvents(int ms)
{
    m_waits.append(ms);
    // A wait passes AllEvents, so lastFlags reads AllEvents after any wait.
    processEvents(QEventLoop::AllEvents);
}

} // namespace platform
