#pragma once

#include "platform/pendingevents.h"

namespace platform {

class EventLoopPendingEvents : public PendingEvents
{
protected:
    void processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void waitForEvents(int ms) override;
};

} // namespace platform
