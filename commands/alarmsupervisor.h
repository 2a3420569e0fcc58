#pragma once

#include "commands/alarmsupervision.h"

#include "timekeeping/alarmcheck.h"

#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/sound.h"
#include "shared/paths.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace timekeeping {
class ConsoleState;
}

namespace commands {

// The console's side of the network alarm: it writes the device list's template, starts the
// alarm program and paints the buttons of the stations that the program cannot reach.
class AlarmSupervisor : public QObject, public AlarmSupervision, public timekeeping::AlarmCheck
{
    Q_OBJECT

public:
    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        platform::Launcher &launcher;
        platform::Sound &sound;
    };

    // `estado` holds the buttons the alarm paints.
    AlarmSupervisor(QString programFolder, timekeeping::ConsoleState &estado, Services services);

    void ActivarAlarma() override;
    void CrearAlarma() override;
    void RevisarAlarma() override;
    void stopAlarmProgram() override;

    // The 23 lines of the device list's template.
    static QStringList alarmTemplate();

signals:
    // A station has become unreachable with the alarm's sound on: the main window takes the
    // focus.
    void focusWanted();

private:
    void applyStatusLine(QStringView line);

    shared::ProgramFolder m_programFolder;
    timekeeping::ConsoleState &m_estado;
    Services m_services;
};

} // namespace commands
