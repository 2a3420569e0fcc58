#include "timekeeping/console.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"

#include <QScopedValueRollback>

#include <utility>

namespace timekeeping {

Console::Console(QString programFolder,
                 QString desktopFolder,
                 ConsoleServices services,
                 ConsoleParts parts,
                 QObject *parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
    , m_services(services)
    , m_parts(parts)
    , m_stationFile(m_estado, parts.avatars, m_programFolder)
    , m_tarifas(m_programFolder)
    , m_detalles(m_programFolder)
    , m_charges([this] {
        m_stationFile.CopiarCronometros(m_remoteCommands.isRunning());
        m_detalles.CopiarSesionTarjeta();
    })
    , m_historiales(m_estado,
                    m_detalles,
                    m_tarifas,
                    parts.cardSessionClosing,
                    m_charges,
                    services.clock,
                    m_programFolder)
    , m_firstRun(
          m_programFolder, std::move(desktopFolder), services.messageBoxes, services.launcher)
    , m_panel(m_estado,
              InformationPanel::Servicios {
                  services.clock, m_detalles, m_tarifas, parts.functionLocks, parts.panelReports })
    , m_comandos(m_estado,
                 StationCommands::Servicios { services.clock,
                                              services.messageBoxes,
                                              m_detalles,
                                              m_historiales,
                                              parts.cardSessionClosing,
                                              parts.functionLocks,
                                              parts.cardWindow,
                                              parts.avatars })
    , m_tiempoProgramado(m_estado,
                         ProgrammedTime::Servicios { services.clock,
                                                     services.beep,
                                                     m_detalles,
                                                     m_historiales,
                                                     parts.cardSessionClosing,
                                                     parts.functionLocks,
                                                     parts.cardWindow })
    , m_clockLoop(m_estado,
                  m_programFolder,
                  ClockLoop::Servicios { services.clock,
                                         services.pendingEvents,
                                         services.sound,
                                         m_historiales,
                                         m_detalles,
                                         parts.dailyLog,
                                         m_panel })
    , m_fondo(m_programFolder)
    , m_remoteCommands(m_estado)
{
    m_tmrContador.setInterval(10);
    m_tmrSeguridad.setInterval(5000);
    // Every tick counts: the coarse default could merge two 10 ms ticks across a second.
    m_tmrContador.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrContador, &QTimer::timeout, this, &Console::TmrContador_Timer);
    connect(&m_tmrSeguridad, &QTimer::timeout, this, &Console::TmrSeguridad_Timer);
}

void Console::showDateHint()
{
    m_estado.showDateHint(m_services.clock.now().date());
}

bool Console::Form_Load()
{
    // The steps run in this order; a step that fails is passed over and the next one runs.
    m_estado.UltimoSegundo = 60;
    if (shared::ContarProcesos(
            QStringLiteral("Kronel.exe"), m_services.processList, m_services.pendingEvents)
        > 1)
        return false;
    if (!m_firstRun.CrearLeame())
        return false;
    m_parts.dailyLog.ControlarAcumulado(-1);
    const QDateTime ahora = m_services.clock.now();
    m_estado.openDay = ahora.date();
    m_estado.HoraApertura = shared::shortClockText(ahora.time());
    m_estado.TiempoApertura = 0;

    for (const QString &carpeta : FirstRun::carpetas())
        m_firstRun.CrearCarpeta(shared::nativePath(carpeta, m_programFolder));
    m_firstRun.CrearAccesoDirecto();
    m_firstRun.CrearNotas();
    m_firstRun.CrearHistorialFacturas();
    m_tarifas.CargarMoneda();
    m_parts.alarm.CrearAlarma();
    m_tarifas.CrearTarifas();
    m_parts.avatars.CargarAvatares();
    m_parts.functionLocks.CargarContraseña();

    m_tarifas.CargarTarifas();
    m_stationFile.CargarCronometros();
    m_detalles.CargarDetalle();
    m_detalles.CargarSesionTarjeta();
    m_parts.invoices.CargarFactura();
    m_fondo.CargarImgFondo();
    m_tiempoProgramado.CargarListaTiempo();
    emit botonesCambiados();

    m_tmrSeguridad.start();
    m_tmrContador.start();
    shared::playConsoleCue(15, m_programFolder, m_services.sound);
    return true;
}

bool Console::Form_QueryUnload()
{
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

void Console::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The clock's pass hands control to pending events, so a close from outside can come in the
    // middle of it: the steps wait for its end, or the rest of the pass would count on after
    // every station had been stopped and the day closed.
    if (!m_inTick)
        finishUnload();
}

void Console::finishUnload()
{
    if (m_estado.UltimoSegundo < 60)
        exitSteps();
    emit ended();
}

bool Console::closeFromOutside(bool mayAsk)
{
    if (mayAsk && !Form_QueryUnload())
        return false;
    Form_Unload();
    return true;
}

void Console::watchOutsideCloses(platform::SessionEndRequests &sessionEnd,
                                 platform::TerminationRequests &signalRequests,
                                 platform::TerminationRequests &shutdownRequests)
{
    sessionEnd.setHandler([this](bool mayAsk) { return closeFromOutside(mayAsk); });
    signalRequests.setHandler([this] { closeFromOutside(false); });
    shutdownRequests.setHandler([this] { closeFromOutside(false); });
}

void Console::exitSteps()
{
    for (int i = 1; i <= m_estado.CronometrosCreados(); ++i) {
        if (!m_estado.isLive(i) || m_estado.cronometro(i).Detenido != 0)
            continue;
        m_historiales.RegistrarSesion(i);
        m_estado.boton(i).BackColor = colores::Detenido;
        m_estado.cronometro(i).Detenido = -1;
    }
    m_remoteCommands.stop();
    m_tmrSeguridad.stop();
    m_parts.avatars.CopiarAvatares();
    m_stationFile.CopiarCronometros(false);
    m_detalles.CopiarSesionTarjeta();
    // The saves above show every station stopped: the charges follow them.
    m_charges.writeSaved();
    if (m_estado.ImgAlarma[0] || m_estado.ImgAlarma[1])
        m_parts.alarm.stopAlarmProgram();
    if (m_parts.printerCounter.ImgImpresoraVisible())
        m_parts.printerCounter.removeMarker();
    m_clockLoop.closeDayIfChanged();
    // Under the open day's date: a clock set back since it opened has not reopened an earlier
    // date.
    m_parts.dailyLog.RegistrarAcumulado(m_estado.openDay.isValid() ? m_estado.openDay
                                                                   : m_services.clock.now().date());
    m_parts.dailyLog.ControlarAcumulado(0);
    m_tmrContador.stop();
    emit botonesCambiados();
}

void Console::TmrContador_Timer()
{
    if (m_unloaded)
        return;
    const bool changed = [this] {
        const QScopedValueRollback inTick(m_inTick, true);
        return m_clockLoop.TmrContador_Timer(m_tmrSeguridad.isActive());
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

void Console::TmrSeguridad_Timer()
{
    m_stationFile.CopiarCronometros(m_remoteCommands.isRunning());
    // Every charge commits itself once its station is set; none may wait past a save.
    m_charges.writeSaved();
    if (m_estado.ImgAlarma[0] || m_estado.ImgAlarma[1]) {
        m_parts.alarm.RevisarAlarma();
        emit botonesCambiados();
    }
    if (m_parts.printerCounter.ImgImpresoraVisible())
        m_parts.printerCounter.EjecutarImpresora();
}

} // namespace timekeeping
