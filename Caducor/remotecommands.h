#pragma once

#include "Caducor/clsexitwindows.h"
#include "Caducor/stationclient.h"
#include "platform/power.h"

#include <QObject>
#include <QString>

namespace caducor {

// The console's commands to this station, read from its record at each read: the operator's
// message while the station runs; while it is stopped, a power command announced for 5 s and
// then carried out, or the lock picture read again. Answers the client's command, announce and
// execute steps for as long as it lives.
class RemoteCommands : public QObject
{
    Q_OBJECT

public:
    RemoteCommands(StationClient &client, platform::Power &power);

    // After each read of the shared station file.
    void commandStep();
    // Lock state 8.
    void announce();
    // Lock state 9, the state already back at 2.
    void execute();
    // Record 1 of the message file into MensajeActual and the message window.
    void LeerMensaje();

    // The message last shown for the command held; all blanks when none has been shown since
    // the command byte was last 0.
    const QString &MensajeActual() const { return m_mensajeActual; }

private:
    StationClient &m_client;
    platform::Power &m_power;
    clsExitWindows m_exitWindows;
    // Blank at start: a message already pending when the client starts is shown.
    QString m_mensajeActual;
};

} // namespace caducor
