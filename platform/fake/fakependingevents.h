#pragma once

#include "platform/pendingevents.h"

#include <functional>

namespace platform {

// Counts the hand-overs and runs the test's own "event" at each, e.g. a clock tick in the
// middle of a loop.
class FakePendingEvents : public PendingEvents
{
public:
    int calls() const { return m_calls; }
    QEventLoop::ProcessEventsFlags lastFlags() const { return m_lastFlags; }
    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }

protected:
    void processEvents(QEventLoop::ProcessEventsFlags flags) override;

private:
    int m_calls = 0;
    QEventLoop::ProcessEventsFlags m_lastFlags = QEventLoop::AllEvents;
    std::function<void()> m_callback;
};

} // namespace platform
