#include "timekeeping/clockloop.h"

#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/paths.h"

#include <utility>

namespace timekeeping {

namespace {

constexpr qint32 kMaxPuntos = 99999;
// How far past the change of second a sleeping console wakes: inside the first 10 ms, where a
// running rhythm's first tick of the second lands. A wake a hair early finds the same second
// and only sleeps the rest of it.
constexpr int kPastSecondMs = 2;

// Whole seconds of a span member; nothing for a member that holds no span (an empty member
// counts as zero, as it does in the files' arithmetic).
std::optional<qint64> seconds(const shared::RecordVariant &value)
{
    if (value.isEmpty())
        return 0;
    if (!value.isDate())
        return std::nullopt;
    return shared::spanSeconds(value.date());
}

} // namespace

ClockLoop::ClockLoop(ConsoleState &estado, QString programFolder, Services services)
    : m_estado(estado)
    , m_programFolder(std::move(programFolder))
    , m_services(services)
{
}

bool ClockLoop::TmrContador_Timer(bool tmrSeguridadOn)
{
    // This tick shows what the operator did.
    m_woken = false;
    m_services.panel.everyTick();
    // A tick that arrives while the pass hands control to pending events does no more.
    if (m_passRunning)
        return false;
    if (m_services.clock.now().time().second() == m_estado.UltimoSegundo)
        return false;

    m_passRunning = true;
    pass();
    m_passRunning = false;
    m_services.panel.everySecond();

    const QDateTime now = m_services.clock.now();
    const int second = now.time().second();
    m_estado.UltimoSegundo = quint8(second);
    if (second == 30 && tmrSeguridadOn)
        m_services.cardSessions.CopiarSesionTarjeta();
    // At midnight the minute is counted first: the day that ends carries it.
    if (second == 0)
        ++m_estado.TiempoApertura;
    // Not only the pass at 00:00:00: a busy second, a suspend or a clock set forward must not
    // leave the day unclosed.
    closeDayIfChanged();
    return true;
}

int ClockLoop::nextTickMs() const
{
    if (m_woken || m_services.panel.moving())
        return kTickMs;
    return 1000 - m_services.clock.now().time().msec() + kPastSecondMs;
}

void ClockLoop::pass()
{
    // A station created while the pass runs is first counted by the next one.
    const int created = m_estado.CronometrosCreados();
    for (int i = 1; i <= created; ++i) {
        // User input waits for the end of the pass: a modal window opened from a click here
        // would hold the pass, and every running station would lose those seconds.
        m_services.pendingEvents.process(QEventLoop::ExcludeUserInputEvents);
        countSecond(i);
    }
}

void ClockLoop::countSecond(int station)
{
    if (!m_estado.isLive(station))
        return;
    shared::RegistroCronometro &registro = m_estado.cronometro(station);
    if (registro.Detenido != 0)
        return;
    const std::optional<qint64> tiempo = seconds(registro.Tiempo);
    if (!tiempo)
        return;
    registro.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(*tiempo + 1));

    if (!registro.Limite.isDate())
        return;
    const std::optional<qint64> limite = shared::spanSeconds(registro.Limite.date());
    if (!limite)
        return;
    const std::optional<qint32> puntos = m_services.cardSessions.Puntos(station);
    if (puntos && *puntos < kMaxPuntos) {
        const int remaining = shared::secondsOfDay(shared::spanFromSeconds(*limite - *tiempo - 1));
        if (remaining % 60 == 30)
            m_services.cardSessions.setPuntos(station, *puntos + 1);
    }
    // Whole seconds of the full spans, so that a limit of a day or more is not taken for the same
    // time of day a day early.
    if (*limite == *tiempo + 1)
        endCountdown(station);
}

void ClockLoop::endCountdown(int station)
{
    m_services.sessionRecorder.RegistrarSesion(station);
    StationButton &boton = m_estado.boton(station);
    if (station == m_estado.CronometroSeleccionado) {
        boton.BackColor = colores::Detenido;
    } else {
        boton.Caption = QStringLiteral("> %1 <").arg(station);
        boton.BackColor = colores::Ended;
    }
    shared::RegistroCronometro &registro = m_estado.cronometro(station);
    registro.Limite = shared::RecordVariant::fromText(QStringLiteral("OFF"));
    registro.Detenido = -1;
    m_services.sessionRecorder.commitCharges();
    emit focusWanted();
    shared::playConsoleCue(4, m_programFolder, m_services.sound);
}

void ClockLoop::closeDayIfChanged()
{
    const QDateTime now = m_services.clock.now();
    // Only a later date closes the day, so that the log keeps its days newest first and a date's
    // records together, as the register reads them. A clock set back leaves the open day open
    // until the clock passes it again; what is charged meanwhile, under whatever date, counts
    // with it (the daily log counts what the histories received while a day was open).
    if (m_estado.openDay.isValid() && now.date() > m_estado.openDay)
        changeDay(now);
}

void ClockLoop::changeDay(const QDateTime &now)
{
    m_services.dailyLog.RegistrarAcumulado(m_estado.openDay);
    m_services.dailyLog.ControlarAcumulado(0);
    m_services.dailyLog.ControlarAcumulado(-1);
    m_estado.openDay = now.date();
    m_estado.HoraApertura = shared::shortClockText(now.time());
    m_estado.TiempoApertura = 0;
}

} // namespace timekeeping
