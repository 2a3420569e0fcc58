#pragma once

#include <functional>

namespace platform {

// The desktop's session is ending (a logout, or a shutdown chosen on the desktop). The session
// manager may let the program ask the user first, and the program may then keep the session.
class SessionEndRequests
{
public:
    virtual ~SessionEndRequests() = default;

    // Replaces the handler. It gets whether the user may be asked, and returns false to keep
    // the session going. Without a handler the session ends.
    virtual void setHandler(std::function<bool(bool mayAsk)> handler) = 0;
};

} // namespace platform
