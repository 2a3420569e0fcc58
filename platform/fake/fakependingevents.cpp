#include "platform/fake/fakependingevents.h"

namespace platform {

void FakePendingEvents::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    ++m_calls;
    m_lastFlags = flags;
    if (m_callback)
        m_callback();
}

} // namespace platform
