#pragma once

#include "commands/allstationactions.h"

#include <QObject>
#include <QString>

namespace platform {
class MessageBoxes;
class Pointer;
} // namespace platform

namespace timekeeping {
class Console;
}

namespace commands {

// Stopping and enabling every live station at once, through the same steps as the station
// commands and the free-time key, so that each station is charged and saved as it would be alone.
class AllStationCommands : public QObject, public AllStationActions
{
    Q_OBJECT

public:
    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        platform::Pointer &pointer;
    };

    AllStationCommands(timekeeping::Console &console, Services services);

    void DetenerCronometros() override;
    void HabilitarCronometros() override;

signals:
    // A key for the console's keyboard commands (see CommandBus): Ctrl+B, the free-time switch
    // of the selected station.
    void commandKey(int KeyCode, int Shift);

private:
    bool confirmar(const QString &pregunta, const QString &title) const;

    timekeeping::Console &m_console;
    Services m_services;
};

} // namespace commands
