#include "commands/allstationcommands.h"

#include "timekeeping/console.h"

#include "platform/messageboxes.h"
#include "platform/pointer.h"

namespace commands {

using platform::MessageBoxes;

AllStationCommands::AllStationCommands(timekeeping::Console &consola, Servicios servicios)
    : m_consola(consola)
    , m_servicios(servicios)
{
}

bool AllStationCommands::confirmar(const QString &pregunta, const QString &titulo) const
{
    const timekeeping::ConsoleState &estado = m_consola.estado();
    if (estado.CronometrosCreados() == estado.CronometrosEliminados)
        return false;
    return m_servicios.messageBoxes.ask(
               pregunta, titulo, MessageBoxes::Icon::Exclamation, MessageBoxes::Answer::No)
        == MessageBoxes::Answer::Yes;
}

void AllStationCommands::DetenerCronometros()
{
    if (!confirmar(QStringLiteral("¿Desea realmente detener la medición del tiempo en TODOS los "
                                  "cronómetros?"),
                   QStringLiteral("Kronel - Detener Cronómetros")))
        return;
    timekeeping::ConsoleState &estado = m_consola.estado();
    m_servicios.pointer.setBusy(true);
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        shared::RegistroCronometro &r = estado.cronometro(i);
        if (r.Detenido != 0 || !estado.isLive(i))
            continue;
        m_consola.historiales().RegistrarSesion(i);
        estado.boton(i).BackColor = timekeeping::colores::Detenido;
        r.Detenido = -1;
    }
    m_consola.historiales().commitCharges();
    m_servicios.pointer.setBusy(false);
    estado.CronometroSeleccionado = 0;
}

void AllStationCommands::HabilitarCronometros()
{
    if (!confirmar(QStringLiteral("¿Desea realmente habilitar TODOS los cronómetros con tiempo "
                                  "ilimitado y gratuito?"),
                   QStringLiteral("Kronel - Habilitar Cronómetros")))
        return;
    timekeeping::ConsoleState &estado = m_consola.estado();
    m_servicios.pointer.setBusy(true);
    for (int i = 1; i <= estado.CronometrosCreados(); ++i) {
        if (!estado.isLive(i))
            continue;
        estado.CronometroSeleccionado = quint8(i);
        m_consola.comandos().CmdReset_Click();
        // The reset leaves free time off and no card on the station, so the switch turns it on.
        emit commandKey('B', 2);
    }
    m_servicios.pointer.setBusy(false);
    estado.CronometroSeleccionado = 0;
}

} // namespace commands
