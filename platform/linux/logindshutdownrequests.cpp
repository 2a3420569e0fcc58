#include "platform/linux/logindshutdownrequests.h"

#include "platform/linux/logind.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace platform {

LogindShutdownRequests::LogindShutdownRequests(QDBusConnection bus,
                                               const QString &who,
                                               const QString &why,
                                               QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    // Naming the service lets through only the signals that logind itself sends: anyone on the
    // bus may send a signal with its path and interface.
    m_bus.connect(logind::kService,
                  logind::kPath,
                  logind::kManager,
                  QStringLiteral("PrepareForShutdown"),
                  this,
                  SLOT(prepareForShutdown(bool)));
    if (!m_bus.connectionCapabilities().testFlag(QDBusConnection::UnixFileDescriptorPassing))
        return;

    // Asynchronous: a bus that is slow to answer must not hold up the start.
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        logind::kService, logind::kPath, logind::kManager, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("shutdown") << who << why << QStringLiteral("delay");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isValid())
            m_lock = reply.value();
        w->deleteLater();
    });
}

void LogindShutdownRequests::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void LogindShutdownRequests::prepareForShutdown(bool starting)
{
    // Without the lock (logind refused it, or has not answered yet) the handler still gets
    // what time the shutdown leaves.
    if (!starting)
        return;
    if (m_handler)
        m_handler();
    // Closing our copy of the descriptor tells logind that the shutdown may go on.
    m_lock = QDBusUnixFileDescriptor();
}

} // namespace platform
