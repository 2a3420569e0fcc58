/*
 * Runs the two all-station commands. Each asks for confirmation first, keeps the busy pointer on
 * while it loops over the live stations, and clears the selection at the end.
 */
#include "commands/allstationcommands.h"

#include "timekeeping/console.h"

#include "platform/messageboxes.h"
#include "platform/pointer.h"

namespace commands {

using platform::MessageBoxes;

AllStationCommands::AllStationCommands(timekeeping::Console &console, Services services)
    : m_console(console)
    , m_services(services)
{
}

bool AllStationCommands::confirmar(const QString &pregunta, const QString &title) const
{
    const timekeeping::ConsoleState &estado = m_console.state();
    // When every created station has been deleted, there is nothing to act on, so no question is
    // asked. The default answer is No.
    if (estado.CronometrosCreados() == estado.CronometrosEliminados)
        return false;
    return m_services.messageBoxes.ask(
               pregunta, title, MessageBoxes::Icon::Exclamation, MessageBoxes::Answer::No)
        == MessageBoxes::Answer::Yes;
}

void AllStationCommands::DetenerCronometros()
{
    if (!confirmar(QStringLiteral("¿Desea realmente detener la medición del tiempo en TODOS los "
                                  "cronómetros?"),
                   QStringLiteral("Kronel - Detener Cronómetros")))
        return;
    timekeeping::ConsoleState &estado = m_console.state();
    m_services.pointer.setBusy(true);
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        shared::RegistroCronometro &r = estado.cronometro(i);
        // Stations that are already stopped (Detenido not 0) are skipped, so they are not charged
        // twice.
        if (r.Detenido != 0 || !estado.isLive(i))
            continue;
        m_console.histories().RegistrarSesion(i);
        estado.boton(i).BackColor = timekeeping::colores::Detenido;
        r.Detenido = -1;
    }
    // The charges recorded by RegistrarSesion are committed once, after the loop, rather than once
    // per station.
    m_console.histories().commitCharges();
    m_services.pointer.setBusy(false);
    estado.CronometroSeleccionado = 0;
}

void AllStationCommands::HabilitarCronometros()
{
    if (!confirmar(QStringLiteral("¿Desea realmente habilitar TODOS los cronómetros con tiempo "
                                  "ilimitado y gratuito?"),
                   QStringLiteral("Kronel - Habilitar Cronómetros")))
        return;
    timekeeping::ConsoleState &estado = m_console.state();
    m_services.pointer.setBusy(true);
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        if (!estado.isLive(i))
            continue;
        // Ctrl+B acts on the selected station, so each station is selected before its reset and
        // its key are sent.
        estado.CronometroSeleccionado = quint8(i);
        m_console.commands().CmdReset_Click();
        // The reset leaves free time off and no card on the station, so the switch turns it on.
        emit commandKey('B', 2);
    }
    m_services.pointer.setBusy(false);
    estado.CronometroSeleccionado = 0;
}

} // namespace commands
