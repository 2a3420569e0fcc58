#pragma once

#include "commands/alarmsupervision.h"

#include "timekeeping/alarmcheck.h"

#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/sound.h"
#include "shared/paths.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace timekeeping {
class ConsoleState;
}

namespace commands {

// The console's side of the network alarm: it writes the device list's template, starts the
// alarm program and paints the buttons of the stations that the program cannot reach.
class AlarmSupervisor : public AlarmSupervision, public timekeeping::AlarmCheck
{
public:
    struct Servicios
    {
        platform::MessageBoxes &messageBoxes;
        platform::Launcher &launcher;
        platform::Sound &sound;
    };

    AlarmSupervisor(QString programFolder, Servicios servicios);

    // The console whose buttons the alarm paints; it is built after its parts, and nothing
    // reaches the alarm before it exists.
    void bind(timekeeping::ConsoleState &estado) { m_estado = &estado; }
    // How the main window takes the focus when a station becomes unreachable.
    void setDarFoco(std::function<void()> darFoco) { m_darFoco = std::move(darFoco); }

    void ActivarAlarma() override;
    void CrearAlarma() override;
    void RevisarAlarma() override;
    void stopAlarmProgram() override;

    // The 23 lines of the device list's template.
    static QStringList alarmTemplate();

private:
    void applyStatusLine(QStringView line);

    shared::ProgramFolder m_programFolder;
    Servicios m_servicios;
    timekeeping::ConsoleState *m_estado = nullptr;
    std::function<void()> m_darFoco;
};

} // namespace commands
