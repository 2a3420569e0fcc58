/*
 * Builds the console's parts around one shared `m_estado`, runs the start-up steps, and drives the
 * clock through a 10 ms `m_tmrContador` that hands each tick to `m_reloj`, beside a 5 s save timer
 * and a 15 s single-shot mode timer. A close can come from the window or from outside (session
 * end, signals, shutdown). All of them meet in `Form_Unload`, which waits for a running tick to
 * end before the exit steps run. `UltimoSegundo` at 60 or more marks a console whose load did not
 * finish: it closes without asking and without exit steps.
 */
#include "timekeeping/consola.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"

#include <QScopedValueRollback>

#include <utility>

namespace timekeeping {

// Parts built earlier in the list, such as `m_detalles`, `m_tarifas`, `m_historiales` and
// `m_panel`, are handed by reference to the later ones' service bundles.
Consola::Consola(QString programFolder,
                 QString desktopFolder,
                 ConsoleServices services,
                 ConsoleParts parts,
                 QObject *parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
    , m_services(services)
    , m_parts(parts)
    , m_archivo(m_estado, m_programFolder)
    , m_tarifas(m_programFolder)
    , m_detalles(m_programFolder)
    , m_historiales(
          m_estado, m_detalles, m_tarifas, parts.cierreTarjeta, services.clock, m_programFolder)
    , m_primerUso(
          m_programFolder, std::move(desktopFolder), services.messageBoxes, services.launcher)
    , m_panel(m_estado,
              InformationPanel::Servicios {
                  services.clock, m_detalles, m_tarifas, parts.bloqueos, parts.informes })
    , m_comandos(m_estado,
                 StationCommands::Servicios { services.clock,
                                              services.messageBoxes,
                                              m_detalles,
                                              m_historiales,
                                              parts.cierreTarjeta,
                                              parts.bloqueos,
                                              parts.ventanaTarjeta,
                                              parts.avatares })
    , m_tiempoProgramado(m_estado,
                         ProgrammedTime::Servicios { services.clock,
                                                     services.beep,
                                                     m_detalles,
                                                     m_historiales,
                                                     parts.cierreTarjeta,
                                                     parts.bloqueos,
                                                     parts.ventanaTarjeta })
    , m_reloj(m_estado,
              m_programFolder,
              Reloj::Servicios { services.clock,
                                 services.pendingEvents,
                                 services.sound,
                                 m_historiales,
                                 m_detalles,
                                 parts.acumulado,
                                 m_panel })
{
    m_tmrContador.setInterval(10);
    m_tmrSeguridad.setInterval(5000);
    m_tmrMode.setInterval(15000);
    // `TmrSeguridad_Timer` passes whether this timer is still running to `CopiarCronometros`.
    m_tmrMode.setSingleShot(true);
    // Every tick counts: the coarse default could merge two 10 ms ticks across a second.
    m_tmrContador.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrContador, &QTimer::timeout, this, &Consola::TmrContador_Timer);
    connect(&m_tmrSeguridad, &QTimer::timeout, this, &Consola::TmrSeguridad_Timer);
    connect(&m_tmrMode, &QTimer::timeout, this, &Consola::TmrMode_Timer);
}

QString Consola::ruta(const QString &specPath) const
{
    return shared::nativePath(specPath, m_programFolder);
}

void Consola::showDateHint()
{
    m_estado.showDateHint(m_services.clock.now().date());
}

bool Consola::Form_Load()
{
    // The steps run in this order; a step that fails is passed over and the next one runs.
    m_estado.UltimoSegundo = 60;
    // Setting 60 first means an early return here or at `CrearLeame` leaves the console closable
    // unasked, and `finishUnload` skips the exit steps.
    if (shared::ContarProcesos(
            QStringLiteral("Kronel.exe"), m_services.processList, m_services.pendingEvents)
        > 1)
        return false;
    if (!m_primerUso.CrearLeame())
        return false;
    // The open time is taken only once no other copy runs and the readme step succeeded.
    m_estado.HoraApertura = shared::shortClockText(m_services.clock.now().time());
    m_estado.TiempoApertura = 0.0;

    for (const QString &carpeta : PrimerUso::carpetas())
        m_primerUso.CrearCarpeta(ruta(carpeta));
    m_primerUso.CrearAccesoDirecto();
    m_primerUso.CrearNotas();
    m_primerUso.CrearHistorialFacturas();
    m_tarifas.CargarMoneda();
    m_tarifas.CrearTarifas();

    m_tarifas.CargarTarifas();
    m_archivo.CargarCronometros();
    m_detalles.CargarDetalle();
    m_detalles.CargarSesionTarjeta();
    m_tiempoProgramado.CargarListaTiempo();
    emit botonesCambiados();

    // The timers start only after every load, so no tick counts stations that have not been read.
    m_tmrSeguridad.start();
    m_tmrContador.start();
    shared::MidiWav(ruta(shared::underMultimedia(shared::soundCue(15))), m_services.sound);
    return true;
}

bool Consola::Form_QueryUnload()
{
    // Nothing to lose before the load finishes or after an unload, so no question is asked.
    if (m_unloaded || m_estado.UltimoSegundo >= 60)
        return true;
    const bool yes
        = m_services.messageBoxes.ask(QStringLiteral("¿Desea realmente salir del programa?"),
                                      QStringLiteral("Kronel - Cerrar Aplicación"),
                                      platform::MessageBoxes::Icon::Exclamation,
                                      platform::MessageBoxes::Answer::No)
        == platform::MessageBoxes::Answer::Yes;
    // A close from outside while the question was open has already unloaded the console.
    return yes || m_unloaded;
}

void Consola::Form_Unload()
{
    // A window close after an outside close, or the reverse, runs the steps once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The clock's pass hands control to pending events, so a close from outside can come in the
    // middle of it: the steps wait for its end, or the rest of the pass would count on after
    // every station had been stopped and the day closed.
    if (!m_inTick)
        finishUnload();
}

void Consola::finishUnload()
{
    if (m_estado.UltimoSegundo < 60)
        exitSteps();
    emit ended();
}

// With `mayAsk` false the console unloads without a question. With it true, a "No" leaves the
// console running and returns false to the caller.
bool Consola::closeFromOutside(bool mayAsk)
{
    if (mayAsk && !Form_QueryUnload())
        return false;
    Form_Unload();
    return true;
}

void Consola::watchOutsideCloses(platform::SessionEndRequests &sessionEnd,
                                 platform::TerminationRequests &signalRequests,
                                 platform::TerminationRequests &shutdownRequests)
{
    // Only the session end may be refused; signals and shutdown always close.
    sessionEnd.setHandler([this](bool mayAsk) { return closeFromOutside(mayAsk); });
    signalRequests.setHandler([this] { closeFromOutside(false); });
    shutdownRequests.setHandler([this] { closeFromOutside(false); });
}

void Consola::exitSteps()
{
    // Only live stations that are still running (`Detenido` 0) get their session recorded and are
    // marked stopped. Live stations that are already stopped keep their state.
    for (int i = 1; i <= m_estado.CronometrosCreados(); ++i) {
        if (!m_estado.isLive(i) || m_estado.cronometro(i).Detenido != 0)
            continue;
        m_historiales.RegistrarSesion(i);
        m_estado.boton(i).BackColor = colores::Detenido;
        m_estado.cronometro(i).Detenido = -1;
    }
    // The stations are stopped before `CopiarCronometros`, so the saved table shows none running.
    // `m_tmrContador` stops last, after the day's totals are written.
    m_tmrMode.stop();
    m_tmrSeguridad.stop();
    m_archivo.CopiarCronometros(false);
    m_detalles.CopiarSesionTarjeta();
    m_parts.acumulado.RegistrarAcumulado(m_services.clock.now().date());
    m_parts.acumulado.ControlarAcumulado(0);
    m_tmrContador.stop();
    emit botonesCambiados();
}

void Consola::TmrContador_Timer()
{
    if (m_unloaded)
        return;
    // The rollback restores the earlier value, not false. Take a close that lands in a tick nested
    // inside the pass's event processing. The inner tick sees `m_inTick` still true from the outer
    // one and only returns. The outer tick, back at false, then calls `finishUnload`.
    const bool changed = [this] {
        const QScopedValueRollback inTick(m_inTick, true);
        return m_reloj.TmrContador_Timer(m_tmrSeguridad.isActive());
    }();
    if (m_unloaded) {
        if (!m_inTick)
            finishUnload();
        return;
    }
    if (changed)
        emit botonesCambiados();
    emit tickHecho();
}

void Consola::TmrSeguridad_Timer()
{
    m_archivo.CopiarCronometros(m_tmrMode.isActive());
}

void Consola::TmrMode_Timer()
{
    // Stopping a single-shot timer that has fired makes `isActive()` false for the next save.
    m_tmrMode.stop();
}

} // namespace timekeeping
