#pragma once

#include "platform/power.h"

#include <QDBusConnection>
#include <QObject>

namespace platform {

// Power and session through systemd-logind on the system bus. Nothing is interactive: where
// polkit would have to ask, logind refuses, and the request has no effect.
class LogindPower : public QObject, public Power
{
    Q_OBJECT

public:
    // `sessionId` is the session to end when logind cannot tell which one this process belongs
    // to (XDG_SESSION_ID); empty for none.
    LogindPower(QDBusConnection bus, QString sessionId, QObject *parent = nullptr);

    bool powerOff() override;
    bool reboot() override;
    bool suspend() override;
    bool logOff() override;

private:
    bool callManager(const QString &method, const QVariantList &arguments);
    void terminateSession(const QString &id);
    // Why the system bus is not there to call.
    QString noBus() const;

    QDBusConnection m_bus;
    QString m_sessionId;
};

} // namespace platform
