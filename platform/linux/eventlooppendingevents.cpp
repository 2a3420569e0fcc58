#include "platform/linux/eventlooppendingevents.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace platform {

void EventLoopPendingEvents::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
}

void EventLoopPendingEvents::waitForEvents(int ms)
{
    QEventLoop loop;
    // Precise: a coarse timer may end the wait a little early.
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace platform
