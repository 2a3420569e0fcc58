#pragma once

#include <functional>

namespace platform {

// Requests from outside to end the program (on Linux SIGTERM and SIGHUP: a logout, a shutdown,
// kill). The handler runs later on the interface thread, never inside the signal.
class TerminationRequests
{
public:
    virtual ~TerminationRequests() = default;

    // Replaces the handler; an empty one ignores the requests.
    virtual void setHandler(std::function<void()> handler) = 0;
};

} // namespace platform
