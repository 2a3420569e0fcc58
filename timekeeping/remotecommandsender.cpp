/*
 * Sets a command byte on live stations and runs a 15-second single-shot timer whose timeout
 * signals that the commands are over.
 */
#include "timekeeping/remotecommandsender.h"

namespace timekeeping {

RemoteCommandSender::RemoteCommandSender(ConsoleState &estado, QObject *parent)
    : QObject(parent)
    , m_estado(estado)
{
    m_tmrMode.setInterval(15000);
    m_tmrMode.setSingleShot(true);
    connect(&m_tmrMode, &QTimer::timeout, this, &RemoteCommandSender::TmrMode_Timer);
}

void RemoteCommandSender::send(const QList<int> &stations, quint8 c)
{
    for (const int station : stations) {
        // Stations that are not live are skipped, yet the timer restarts even when none of them
        // was live.
        if (m_estado.isLive(station))
            m_estado.cronometro(station).Comando = c;
    }
    m_tmrMode.start();
}

void RemoteCommandSender::TmrMode_Timer()
{
    m_tmrMode.stop();
    emit expired();
}

} // namespace timekeeping
