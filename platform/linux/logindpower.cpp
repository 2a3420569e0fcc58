/*
 * Asks systemd-logind on the system bus to power off, reboot, suspend or end this process's
 * session. The three power requests go through callManager, which sends the call without waiting
 * for a reply, so true means only that the message left. Ending the session takes two asynchronous
 * steps: find the session object by this process's PID, then read that object's Id property. If
 * either step fails, the session id given at construction is used instead. Each refusal is logged
 * through noteRefusal.
 */
#include "platform/linux/logindpower.h"

#include "platform/linux/logging.h"
#include "platform/linux/logind.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <utility>

namespace platform {

LogindPower::LogindPower(QDBusConnection bus, QString sessionId, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_sessionId(std::move(sessionId))
{
}

// Returns false only when the bus is missing or the send fails; a refusal that logind sends back
// is never seen here.
bool LogindPower::callManager(const QString &method, const QVariantList &arguments)
{
    if (!m_bus.isConnected()) {
        noteRefusal(QStringLiteral("ask logind for ") + method, noBus());
        return false;
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(logind::kService, logind::kPath, logind::kManager, method);
    call.setArguments(arguments);
    // Not waited for: the answer may come late or never (the PC is going down), and the caller's
    // window must not freeze meanwhile.
    if (m_bus.send(call))
        return true;
    noteRefusal(QStringLiteral("ask logind for ") + method, m_bus.lastError().message());
    return false;
}

// The bus's last error may be empty, for instance when it never connected; a fixed text stands in
// then.
QString LogindPower::noBus() const
{
    const QString reason = m_bus.lastError().message();
    return reason.isEmpty() ? QStringLiteral("No system bus") : reason;
}

bool LogindPower::powerOff()
{
    // The single argument is logind's interactive flag: false, so polkit asks no one.
    return callManager(QStringLiteral("PowerOff"), { false });
}

bool LogindPower::reboot()
{
    return callManager(QStringLiteral("Reboot"), { false });
}

bool LogindPower::suspend()
{
    return callManager(QStringLiteral("Suspend"), { false });
}

bool LogindPower::logOff()
{
    if (!m_bus.isConnected()) {
        noteRefusal(QStringLiteral("ask logind to end the session"), noBus());
        return false;
    }
    // The session this process really runs in; the environment's may be inherited from another.
    const QDBusMessage lookup
        = QDBusMessage::createMethodCall(
              logind::kService, logind::kPath, logind::kManager, QStringLiteral("GetSessionByPID"))
        << uint(QCoreApplication::applicationPid());
    // Parented to this object, so a lookup that never answers is freed with it.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(lookup), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> session = *w;
        // An error reply falls back to the id given at construction.
        if (!session.isValid()) {
            terminateSession(m_sessionId);
            return;
        }
        QDBusMessage get
            = QDBusMessage::createMethodCall(logind::kService,
                                             session.value().path(),
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("Get"))
            << logind::kSession << QStringLiteral("Id");
        auto *idWatcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
        connect(idWatcher,
                &QDBusPendingCallWatcher::finished,
                this,
                [this](QDBusPendingCallWatcher *iw) {
                    iw->deleteLater();
                    const QDBusPendingReply<QDBusVariant> id = *iw;
                    // A failed Get falls back as well; an Id that is not a string converts to
                    // empty and ends nothing.
                    terminateSession(id.isValid() ? id.value().variant().toString() : m_sessionId);
                });
    });
    // True here means only that the lookup started, not that a session will end.
    return true;
}

void LogindPower::terminateSession(const QString &id)
{
    // An empty id sends nothing: with no session found and none given, logOff has no effect.
    if (!id.isEmpty())
        callManager(QStringLiteral("TerminateSession"), { id });
}

} // namespace platform
