#pragma once

#include "timekeeping/consolestate.h"

#include <QList>
#include <QObject>
#include <QTimer>

namespace timekeeping {

// The stations' remote commands as the console gives them: a command byte set in the station
// table lives while `TmrMode` runs, so that the saves of the next 15 s write it and a station
// client that reads every 6 s meets it at least once; the first save after the tick writes 0.
class RemoteCommandSender : public QObject
{
    Q_OBJECT

public:
    explicit RemoteCommandSender(ConsoleState &estado, QObject *parent = nullptr);

    // Command `c` to every live station among `stations`, then `TmrMode` starts (again).
    void send(const QList<int> &stations, quint8 c);
    // True while the saves keep the command bytes.
    bool isRunning() const { return m_tmrMode.isActive(); }
    // The saves clear the command bytes from now on.
    void stop() { m_tmrMode.stop(); }

    // The timer's work, called by its tick and directly by tests.
    void TmrMode_Timer();
    QTimer &TmrMode() { return m_tmrMode; }

signals:
    // `TmrMode` ticked and stopped: the commands are over, new ones may be sent.
    void expired();

private:
    ConsoleState &m_estado;
    QTimer m_tmrMode;
};

} // namespace timekeeping
