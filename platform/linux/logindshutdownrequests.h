#pragma once

#include "platform/terminationrequests.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace platform {

// The system's shutdown, seen through logind: a "delay" inhibitor lock holds the shutdown back
// while the handler runs (logind waits at most its InhibitDelayMaxSec), then the lock is
// released. Without a system bus or without logind no request ever comes.
class LogindShutdownRequests : public QObject, public TerminationRequests
{
    Q_OBJECT

public:
    // `who` and `why` are what the desktop shows about the lock.
    LogindShutdownRequests(QDBusConnection bus,
                           const QString &who,
                           const QString &why,
                           QObject *parent = nullptr);

    // True from logind's answer until the shutdown has been handled.
    bool holdsLock() const { return m_lock.isValid(); }

    void setHandler(std::function<void()> handler) override;

private slots:
    void prepareForShutdown(bool starting);

private:
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    std::function<void()> m_handler;
};

} // namespace platform
