#include "platform/linux/eventlooppendingevents.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace platform {

void EventLoopPendingEvents::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    // A hand-off that lets user input through follows one that did not.
    if (m_lastHandOff.isValid() && flags == m_lastFlags && m_lastHandOff.nsecsElapsed() < kQuietNs)
        return;
    QCoreApplication::processEvents(flags);
    // From its end: events handled in it may take longer than the moment.
    m_lastFlags = flags;
    m_lastHandOff.start();
}

void EventLoopPendingEvents::waitForEvents(int ms)
{
    QEventLoop loop;
    // Precise: a coarse timer may end the wait a little early.
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace platform
