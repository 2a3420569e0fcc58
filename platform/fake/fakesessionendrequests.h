#pragma once

#include "platform/sessionendrequests.h"

#include <utility>

namespace platform {

// A test ends the session by hand and sees whether the program kept it.
class FakeSessionEndRequests : public SessionEndRequests
{
public:
    void setHandler(std::function<bool(bool mayAsk)> handler) override
    {
        m_handler = std::move(handler);
    }

    // False when the program cancelled the session's end.
    bool request(bool mayAsk) { return !m_handler || m_handler(mayAsk); }

private:
    std::function<bool(bool mayAsk)> m_handler;
};

} // namespace platform
