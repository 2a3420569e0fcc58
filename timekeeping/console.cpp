#include "timekeeping/console.h"

#include "timekeeping/logging.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/values.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <optional>
#include <utility>

namespace timekeeping {

Console::Console(ConsoleTables &tables,
                 QString programFolder,
                 QString desktopFolder,
                 ConsoleServices services,
                 ConsoleParts parts,
                 QObject *parent)
    : QObject(parent)
    , m_tables(tables)
    , m_programFolder(std::move(programFolder))
    , m_services(services)
    , m_parts(parts)
    , m_stationFile(tables.state, parts.avatars, m_programFolder)
    , m_histories(
          tables.state,
          tables.details,
          tables.rates,
          parts.cardSessionClosing,
          tables.charges,
          [this] { saveStations(); },
          services.clock,
          m_programFolder)
    , m_firstRun(
          m_programFolder, std::move(desktopFolder), services.messageBoxes, services.launcher)
    , m_panel(tables.state,
              InformationPanel::Services { services.clock,
                                           tables.details,
                                           tables.rates,
                                           parts.functionLocks,
                                           parts.panelReports })
    , m_commands(tables.state,
                 StationCommands::Services { services.clock,
                                             services.messageBoxes,
                                             tables.details,
                                             m_histories,
                                             parts.cardSessionClosing,
                                             parts.functionLocks,
                                             parts.cardWindow,
                                             parts.avatars })
    , m_programmedTime(tables.state,
                       ProgrammedTime::Services { services.clock,
                                                  services.beep,
                                                  services.messageBoxes,
                                                  tables.details,
                                                  m_histories,
                                                  parts.cardSessionClosing,
                                                  parts.functionLocks,
                                                  parts.cardWindow })
    , m_clockLoop(tables.state,
                  m_programFolder,
                  ClockLoop::Services { services.clock,
                                        services.pendingEvents,
                                        services.sound,
                                        m_histories,
                                        tables.details,
                                        parts.dailyLog,
                                        m_panel })
    , m_remoteCommands(tables.state)
{
    m_tmrContador.setInterval(ClockLoop::kTickMs);
    m_tmrSeguridad.setInterval(5000);
    // Every tick counts: the coarse default could merge two 10 ms ticks across a second.
    m_tmrContador.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrContador, &QTimer::timeout, this, &Console::TmrContador_Timer);
    connect(&m_tmrSeguridad, &QTimer::timeout, this, &Console::TmrSeguridad_Timer);
    // Once the start-up is over and the window shows.
    m_setAsideNotice.setSingleShot(true);
    connect(&m_setAsideNotice, &QTimer::timeout, this, &Console::tellSetAsideStations);
    m_chargesNotice.setSingleShot(true);
    connect(&m_chargesNotice, &QTimer::timeout, this, &Console::tellCharges);
}

void Console::showDateHint()
{
    m_tables.state.showDateHint(m_services.clock.now().date());
}

void Console::saveStations()
{
    ChargeWrites &charges = m_tables.charges;
    if (charges.commit({ m_stationFile.path(),
                         m_stationFile.tableData(m_remoteCommands.isRunning()),
                         m_tables.details.cardSessionPath(),
                         m_tables.details.cardSessionBytes() })) {
        m_chargesWaitTold = false;
        return;
    }
    // Nothing tells the operator otherwise that the histories and the cards lag behind the
    // buttons, and only the operator can make the file writable again.
    if (charges.pending() && !m_unloaded && !std::exchange(m_chargesWaitTold, true))
        tellChargesWait();
}

bool Console::Form_Load()
{
    // The steps run in this order; a step that fails is passed over and the next one runs.
    m_tables.state.UltimoSegundo = 60;
    m_anotherCopyRuns = shared::ContarProcesos(QStringLiteral("Kronel.exe"),
                                               m_services.processList,
                                               m_services.pendingEvents)
        > 1;
    if (m_anotherCopyRuns)
        return false;
    if (!m_firstRun.CrearLeame())
        return false;
    // Before anything reads the stations, the histories or the cards: the charges that a console
    // left unwritten (killed, or closed while the station file could not be saved) land now, or go
    // when the station file holds a table that is not the console's.
    const ChargeWrites::Recovery recovery = m_tables.charges.recover(m_stationFile.path());
    if (!recovery.droppedStations.isEmpty())
        tellChargesDropped(recovery.droppedStations);
    m_parts.dailyLog.ControlarAcumulado(-1);
    const QDateTime now = m_services.clock.now();
    m_tables.state.openDay = now.date();
    m_tables.state.HoraApertura = shared::shortClockText(now.time());
    m_tables.state.TiempoApertura = 0;

    for (const QString &carpeta : FirstRun::folders())
        m_firstRun.CrearCarpeta(shared::nativePath(carpeta, m_programFolder));
    m_firstRun.CrearAccesoDirecto();
    m_firstRun.CrearNotas();
    m_firstRun.CrearHistorialFacturas();
    m_tables.rates.CargarMoneda();
    m_parts.alarm.CrearAlarma();
    m_tables.rates.CrearTarifas();
    m_parts.avatars.CargarAvatares();
    m_parts.functionLocks.CargarContraseña();

    m_tables.rates.CargarTarifas();
    m_stationFile.CargarCronometros();
    m_tables.details.CargarDetalle();
    m_tables.details.CargarSesionTarjeta();
    setAsideUnreadStations();
    m_parts.invoices.CargarFactura();
    m_tables.roomBackground.CargarImgFondo();
    m_programmedTime.CargarListaTiempo();
    emit buttonsChanged();

    m_tmrSeguridad.start();
    m_tmrContador.start();
    shared::playConsoleCue(15, m_programFolder, m_services.sound);
    return true;
}

namespace {

// "EQ #01", "EQ #01 y EQ #02", "EQ #01, EQ #02 y EQ #03".
QString listed(QStringList names)
{
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
}

// The newest entry of the history at `path` as the operator reads it; nothing when it holds none.
std::optional<QString> newestEntryText(const QString &path, QChar symbol)
{
    std::optional<shared::RegistroCronometro> newest;
    StationHistories::readNewestFirst(path, [&](const shared::RegistroCronometro &entry) {
        if (!entry.Tiempo.isText(shared::kBlankStamp))
            newest = entry;
        return false;
    });
    if (!newest)
        return std::nullopt;
    QString duration = shared::trimSpaces(newest->Limite.text());
    QString kind;
    if (duration.endsWith(u'%'))
        kind = QStringLiteral(", con tarjeta prepago");
    else if (duration.endsWith(u'*'))
        kind = QStringLiteral(", de tiempo libre");
    if (!kind.isEmpty())
        duration.chop(1);
    return QStringLiteral("%1, de %2%3, por %4 %5")
        .arg(shared::trimSpaces(newest->Tiempo.text()),
             duration,
             kind,
             QString(symbol),
             shared::amountText(newest->Valor));
}

} // namespace

void Console::setAsideUnreadStations()
{
    StationDetails &details = m_tables.details;
    ConsoleState &state = m_tables.state;
    details.dropUnbelievedSessions(state, m_parts.cardSessionClosing);
    for (const int station : details.unreadCardSessions()) {
        if (!state.isLive(station))
            continue;
        // A stopped station's session was charged, and its card closed, when it stopped: nothing
        // of it is left to charge, and the station stays as it is.
        if (state.cronometro(station).Detenido != 0) {
            qCWarning(lcTimekeeping).noquote()
                << QStringLiteral("The card session of %1, which could not be read, is dropped: "
                                  "the station is stopped, its session charged")
                       .arg(stationLabel(station));
            continue;
        }
        // Neither cash nor a card may be charged for a running station whose card session is not
        // known. Its sound record is deleted at the first save, so the log keeps its session too.
        m_stationFile.setAside(station);
        qCWarning(lcTimekeeping).noquote()
            << QStringLiteral("%1 is set aside uncharged, its card session not known; its session "
                              "had run %2 when \"%3\" was saved, %4")
                   .arg(stationLabel(station),
                        shared::elapsedText(setAsideElapsed(station).value_or(0)),
                        m_stationFile.path(),
                        m_stationFile.loadedSave().toString(Qt::ISODate));
    }
    // A slot set aside holds no card session, as a deleted one holds none.
    for (const int station : m_stationFile.setAsideStations())
        details.cardSession(station) = StationDetails::noSession();
    if (!m_stationFile.setAsideStations().isEmpty())
        m_setAsideNotice.start(0);
}

std::optional<qint64> Console::setAsideElapsed(int station) const
{
    const std::optional<shared::RegistroCronometro> session
        = m_stationFile.setAsideSession(station);
    return session ? shared::spanSeconds(session->Tiempo.date()) : std::nullopt;
}

QString Console::setAsideSessionText(int station) const
{
    const std::optional<qint64> tiempo = setAsideElapsed(station);
    if (!tiempo)
        return {};
    // The session began one second before its count's zero, as far before the last save as it
    // had run by then: the time the console was not running is not in its count.
    const QDateTime start = m_stationFile.loadedSave().addSecs(-(*tiempo + 1));
    QString text = stationLabel(station);
    if (start.isValid())
        text += QStringLiteral(" empezó el %1 a las %2 y")
                    .arg(shared::dateText(start.date()), shared::shortClockText(start.time()));
    return text + QStringLiteral(" llevaba %1").arg(shared::elapsedText(*tiempo));
}

void Console::tellSetAsideStations()
{
    // The operator settles these sessions by hand, from the files as they were: a session that was
    // charged must not be charged again.
    QStringList unread;
    QList<std::optional<QString>> newest;
    QStringList cardless;
    QStringList sessions;
    for (const int station : m_stationFile.setAsideStations()) {
        if (m_stationFile.unreadStations().contains(station)) {
            unread << stationLabel(station);
            newest << newestEntryText(StationHistories::historyPath(m_programFolder, station),
                                      m_tables.rates.SimboloMoneda);
        } else {
            cardless << stationLabel(station);
            sessions << setAsideSessionText(station);
        }
    }
    QStringList paragraphs;
    // The newest entry of its history tells the operator whether the session was charged: one
    // that came after it was not.
    if (unread.size() == 1) {
        paragraphs << QStringLiteral("El registro de %1 en %2 está dañado: el cronómetro quedó "
                                     "apartado, como eliminado, y no se sabe si su última sesión "
                                     "se cobró. %3")
                          .arg(unread.first(),
                               quotedName(m_stationFile.path()),
                               newest.first()
                                   ? QStringLiteral("Última sesión de su historial: %1. Si la "
                                                    "sesión apartada es posterior, no se cobró.")
                                         .arg(*newest.first())
                                   : QStringLiteral("Su historial no registra ninguna sesión: "
                                                    "la sesión apartada no se cobró."));
    } else if (!unread.isEmpty()) {
        QStringList entries;
        for (qsizetype i = 0; i < unread.size(); ++i)
            entries << unread.at(i) + QStringLiteral(" (")
                    + newest.at(i).value_or(QStringLiteral("ninguna")) + u')';
        paragraphs << QStringLiteral("Los registros de %1 en %2 están dañados: los cronómetros "
                                     "quedaron apartados, como eliminados, y no se sabe si sus "
                                     "últimas sesiones se cobraron. Última sesión del historial "
                                     "de cada uno: %3. Una sesión apartada posterior a la suya no "
                                     "se cobró.")
                          .arg(listed(unread), quotedName(m_stationFile.path()), listed(entries));
    }
    if (!cardless.isEmpty()) {
        const bool one = cardless.size() == 1;
        sessions.removeAll(QString());
        paragraphs << (one ? QStringLiteral("Los datos de tarjeta prepago de %1 en %2 están "
                                            "dañados, y no se sabe si su sesión en marcha era de "
                                            "tarjeta: el cronómetro quedó apartado, como "
                                            "eliminado, sin cobrar su sesión.")
                           : QStringLiteral("Los datos de tarjeta prepago de %1 en %2 están "
                                            "dañados, y no se sabe si sus sesiones en marcha eran "
                                            "de tarjeta: los cronómetros quedaron apartados, como "
                                            "eliminados, sin cobrar sus sesiones."))
                          .arg(listed(cardless), quotedName(m_tables.details.cardSessionPath()))
                + (sessions.isEmpty() ? QString()
                                      : (one ? QStringLiteral(" Para cobrarla: ")
                                             : QStringLiteral(" Para cobrarlas: "))
                           + sessions.join(QStringLiteral("; ")) + u'.');
    }
    // Only a file that was damaged is kept as it was.
    QStringList copies;
    const auto copied = [&](const QString &copy, const QString &path) {
        copies << (copy.isEmpty()
                       ? QStringLiteral("No se pudo guardar una copia de %1 tal como estaba.")
                             .arg(quotedName(path))
                       : QStringLiteral("Una copia de %1 tal como estaba se guardó en %2.")
                             .arg(quotedName(path), quotedName(copy)));
    };
    if (!unread.isEmpty())
        copied(m_stationFile.damagedCopy(), m_stationFile.path());
    if (!cardless.isEmpty())
        copied(m_tables.details.cardSessionsCopy(), m_tables.details.cardSessionPath());
    paragraphs << copies.join(u'\n');
    m_services.messageBoxes.show(paragraphs.join(QStringLiteral("\n\n")),
                                 QStringLiteral("Kronel - Cronómetros Apartados"),
                                 platform::MessageBoxes::Icon::Exclamation);
}

bool Console::Form_QueryUnload()
{
    if (m_unloaded || m_tables.state.UltimoSegundo >= 60)
        return true;
    const bool yes
        = m_services.messageBoxes.ask(QStringLiteral("¿Desea realmente salir del programa?"),
                                      QStringLiteral("Kronel - Cerrar Aplicación"),
                                      platform::MessageBoxes::Icon::Exclamation,
                                      platform::MessageBoxes::Answer::No)
        == platform::MessageBoxes::Answer::Yes;
    m_closeAnswered = yes;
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
    if (m_tables.state.UltimoSegundo < 60)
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
    for (int i = 1; i <= m_tables.state.CronometrosCreados(); ++i) {
        if (!m_tables.state.isLive(i) || m_tables.state.cronometro(i).Detenido != 0)
            continue;
        m_histories.RegistrarSesion(i);
        m_tables.state.boton(i).BackColor = colores::Detenido;
        m_tables.state.cronometro(i).Detenido = -1;
    }
    m_remoteCommands.stop();
    m_tmrSeguridad.stop();
    m_parts.avatars.CopiarAvatares();
    // The table shows every station stopped: the charges follow it.
    saveStations();
    if (m_tables.state.ImgAlarma[0] || m_tables.state.ImgAlarma[1])
        m_parts.alarm.stopAlarmProgram();
    if (m_parts.printerCounter.ImgImpresoraVisible())
        m_parts.printerCounter.removeMarker();
    m_clockLoop.closeDayIfChanged();
    // Under the open day's date: a clock set back since it opened has not reopened an earlier
    // date.
    m_parts.dailyLog.RegistrarAcumulado(
        m_tables.state.openDay.isValid() ? m_tables.state.openDay : m_services.clock.now().date());
    m_parts.dailyLog.ControlarAcumulado(0);
    m_tmrContador.stop();
    emit buttonsChanged();
    if (m_tables.charges.pending())
        tellChargesWaitAtClose();
}

namespace {

const QString kChargesWaitTitle = QStringLiteral("Kronel - Cobros en Espera");

// "los cobros de EQ #01 y EQ #02"; "los cobros" when no station is known.
QString chargesOf(const QList<int> &stations)
{
    QStringList names;
    for (const int station : stations)
        names << stationLabel(station);
    return names.isEmpty() ? QStringLiteral("los cobros")
                           : QStringLiteral("los cobros de ") + listed(names);
}

} // namespace

QString Console::quotedName(const QString &path) const
{
    return u'\'' + shared::programFileName(path, m_programFolder) + u'\'';
}

void Console::tellChargesWait()
{
    noticeCharges(
        QStringLiteral("No se puede guardar el archivo %1, así que %2 quedan en espera: "
                       "todavía no figuran en los historiales ni en las tarjetas "
                       "prepago. Haga que se pueda escribir de nuevo: %3 Se guardarán en cuanto se "
                       "pueda, en unos segundos.")
            .arg(quotedName(m_stationFile.path()),
                 chargesOf(m_tables.charges.waitingStations()),
                 stationFileRemedy()),
        kChargesWaitTitle);
}

void Console::tellChargesDropped(const QList<int> &stations)
{
    noticeCharges(
        QStringLiteral("Se descartaron %1, que esperaban a que se pudiera guardar el "
                       "archivo %2: ese archivo ya no es el que había cuando se hicieron, "
                       "y anotarlos ahora podría cobrar dos veces las mismas sesiones. "
                       "No figuran en los historiales ni en las tarjetas prepago: revise "
                       "esas sesiones y cóbrelas a mano si hace falta.")
            .arg(chargesOf(stations), quotedName(m_stationFile.path())),
        QStringLiteral("Kronel - Cobros Descartados"));
}

void Console::noticeCharges(const QString &text, const QString &title)
{
    m_chargeNotices.append({ text, title });
    m_chargesNotice.start(0);
}

void Console::tellCharges()
{
    for (const auto &[text, title] : std::exchange(m_chargeNotices, {}))
        m_services.messageBoxes.show(text, title, platform::MessageBoxes::Icon::Exclamation);
}

void Console::tellChargesWaitAtClose()
{
    const ChargeWrites &charges = m_tables.charges;
    const QString waiting = chargesOf(charges.waitingStations());
    // Nobody may be there to close a box: a close from outside only leaves a line.
    if (!m_closeAnswered) {
        qCWarning(lcTimekeeping).noquote()
            << (charges.waitingKept()
                    ? QStringLiteral("The console ends with charges waiting in its journal")
                    : QStringLiteral("The console ends with charges that no file keeps"));
        return;
    }
    const QString text = charges.waitingKept()
        ? QStringLiteral(
              "Kronel se cierra con %1 en espera, porque no se puede guardar el "
              "archivo %2. Quedan anotados en %3 y se guardarán la próxima vez que se "
              "inicie Kronel. Antes de iniciarlo, haga que se pueda escribir de nuevo: %4")
              .arg(waiting,
                   quotedName(m_stationFile.path()),
                   quotedName(charges.journalPath()),
                   stationFileRemedy())
        : QStringLiteral("No se pudieron guardar %1, porque no se pueden escribir ni el archivo "
                         "%2 ni %3: se pierden al cerrar. Anote ahora lo que muestran los botones "
                         "de esos cronómetros, para cobrarlo a mano.")
              .arg(waiting, quotedName(m_stationFile.path()), quotedName(charges.journalPath()));
    m_services.messageBoxes.show(
        text, kChargesWaitTitle, platform::MessageBoxes::Icon::Exclamation);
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
        emit buttonsChanged();
    emit tickDone();
    // A running 10 ms rhythm goes on untouched; any other wait is measured from this tick.
    const int next = m_clockLoop.nextTickMs();
    if (m_tmrContador.isActive()
        && (next != ClockLoop::kTickMs || m_tmrContador.interval() != ClockLoop::kTickMs))
        m_tmrContador.start(next);
}

void Console::wake()
{
    m_clockLoop.wake();
    if (m_tmrContador.isActive() && m_tmrContador.interval() != ClockLoop::kTickMs)
        m_tmrContador.start(ClockLoop::kTickMs);
}

void Console::TmrSeguridad_Timer()
{
    // Charges wait only when the table could not be saved with them: they land with this save.
    if (m_tables.charges.pending())
        saveStations();
    else if (m_stationFile.CopiarCronometros(m_remoteCommands.isRunning()))
        m_tables.charges.tableSaved(m_stationFile.savedTable());
    if (m_tables.state.ImgAlarma[0] || m_tables.state.ImgAlarma[1]) {
        m_parts.alarm.RevisarAlarma();
        emit buttonsChanged();
    }
    if (m_parts.printerCounter.ImgImpresoraVisible())
        m_parts.printerCounter.EjecutarImpresora();
    // The alarm's and the printer counter's icons may have changed: the next tick shows them.
    wake();
}

} // namespace timekeeping
