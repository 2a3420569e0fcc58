#pragma once

#include "platform/terminationrequests.h"

#include <utility>

namespace platform {

// A test raises the request by hand.
class FakeTerminationRequests : public TerminationRequests
{
public:
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    void request()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

} // namespace platform
