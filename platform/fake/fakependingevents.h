#pragma once

#include "platform/pendingevents.h"

#include <QList>

#include <functional>

namespace platform {

// Counts the hand-overs and runs the test's own "event" at each, e.g. a clock tick in the
// middle of a loop. A wait is a hand-over too; it returns at once, so the test's event must move
// the clock on.
class FakePendingEvents : public PendingEvents
{
public:
    int calls() const { return m_calls; }
    QEventLoop::ProcessEventsFlags lastFlags() const { return m_lastFlags; }
    // The milliseconds that each wait asked for, in order.
    const QList<int> &waits() const { return m_waits; }
    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }

protected:
    void processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void waitForEvents(int ms) override;

private:
    int m_calls = 0;
    QEventLoop::ProcessEventsFlags m_lastFlags = QEventLoop::AllEvents;
    QList<int> m_waits;
    std::function<void()> m_callback;
};

} // namespace platform
