/*
 * Stands in for the power requests: each of the four calls appends its own Request value through
 * record, so a test can check which were asked and in what order.
 */
#pragma once

#include "platform/power.h"

#include <QList>

namespace platform {

// Records the requests in order; all of them succeed.
class FakePower : public Power
{
public:
    enum class Request { PowerOff, Reboot, Suspend, LogOff };

    bool powerOff() override { return record(Request::PowerOff); }
    bool reboot() override { return record(Request::Reboot); }
    bool suspend() override { return record(Request::Suspend); }
    bool logOff() override { return record(Request::LogOff); }

    const QList<Request> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    // Returning true lets each override record and answer in one expression.
    bool record(Request request)
    {
        m_requests.append(request);
        return true;
    }

    QList<Request> m_requests;
};

} // namespace platform
