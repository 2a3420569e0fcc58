#include "platform/linux/eventlooppendingevents.h"

#include <QCoreApplication>

namespace platform {

void EventLoopPendingEvents::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
}

} // namespace platform
