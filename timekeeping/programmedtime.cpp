#include "timekeeping/programmedtime.h"

#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/stationcommands.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "platform/beep.h"
#include "platform/clock.h"
#include "shared/datetext.h"

#include <algorithm>

namespace timekeeping {

using shared::RecordVariant;

ProgrammedTime::ProgrammedTime(ConsoleState &estado, Services services)
    : m_estado(estado)
    , m_services(services)
{
}

void ProgrammedTime::CargarListaTiempo()
{
    m_items = { QStringLiteral("  15 Minutos"),          QStringLiteral("  30 Minutos"),
                QStringLiteral("  45 Minutos"),          QStringLiteral("  1 Hora"),
                QStringLiteral("  1 Hora, 15 Minutos"),  QStringLiteral("  1 Hora, 30 Minutos"),
                QStringLiteral("  1 Hora, 45 Minutos"),  QStringLiteral("  2 Horas"),
                QStringLiteral("  2 Horas, 15 Minutos"), QStringLiteral("  2 Horas, 30 Minutos"),
                QStringLiteral("  2 Horas, 45 Minutos"), QStringLiteral("  3 Horas"),
                QStringLiteral("  Fracción (Min)"),      QStringLiteral("  ") + QString(16, u'-'),
                QStringLiteral("  Tarjeta Prepago") };
}

void ProgrammedTime::setListIndex(int index)
{
    if (index < -1 || index >= m_items.size() || index == m_listIndex)
        return;
    m_listIndex = index;
    LstMinSleep_Click();
}

void ProgrammedTime::LstMinSleep_ItemClick(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_listIndex = index;
    LstMinSleep_Click();
}

bool ProgrammedTime::fractionValid(const QString &text)
{
    return text.size() <= kMaxFraction
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ProgrammedTime::setTxtFraccion(const QString &text)
{
    if (!fractionValid(text))
        return false;
    m_txtFraccion = text;
    return true;
}

int ProgrammedTime::TxtFraccion_KeyPress(int KeyAscii)
{
    if (KeyAscii == 8 || (KeyAscii >= '0' && KeyAscii <= '9'))
        return KeyAscii;
    if (KeyAscii == 13) {
        // One command, one choice: selecting the item raises the Click; an item already selected
        // raises nothing, so the Click is called here instead.
        if (m_listIndex == kFraccion)
            LstMinSleep_Click();
        else
            setListIndex(kFraccion);
        return 0;
    }
    m_services.beep.beep();
    return 0;
}

std::optional<qint32> ProgrammedTime::chosenMinutes(int s, int k)
{
    if (k >= 0 && k < kFraccion)
        return itemMinutes(k);
    if (k == kFraccion) {
        // A choice always starts a countdown: a box with no minutes in it counts, and shows, one.
        if (m_txtFraccion.toInt() <= 0)
            m_txtFraccion = QStringLiteral("1");
        return m_txtFraccion.toInt();
    }
    if (k != kTarjeta)
        return std::nullopt;
    if (!m_services.functionLocks.ExisteFuncion(m_estado.bloqueo(14), 0))
        return std::nullopt;
    // A card only starts a stopped station, and never adds time.
    if (m_estado.boton(s).Tag || m_estado.cronometro(s).Detenido == 0)
        return std::nullopt;
    const qint32 m = m_services.cardWindow.Mostrar();
    if (m < 0)
        return std::nullopt;
    return m;
}

void ProgrammedTime::LstMinSleep_Click()
{
    const int s = m_estado.CronometroSeleccionado;
    if (!m_estado.isLive(s))
        return;
    // A session moved off a stopped station is charged where it went: no time is added to it
    // here, and the mode that asked for it goes off with the list.
    if (m_estado.boton(s).Tag && m_estado.cronometro(s).Detenido != 0
        && m_services.histories.newestVoided(s)) {
        m_estado.ventana.LstMinSleepVisible = false;
        m_estado.boton(s).Tag = false;
        tellSessionMovedOff(m_services.messageBoxes, s, MovedOffCommand::AddTime);
        return;
    }
    const int k = m_listIndex;
    // Nor to a session that a prepaid card pays, as the function bar never turns the mode on for
    // one: a closed card would run again and be closed twice, a running one would give back
    // minutes that nobody paid for. The card item asks its lock first and refuses the mode itself.
    if (k != kTarjeta && m_estado.boton(s).Tag && m_services.details.hasCardSession(s))
        return;
    const std::optional<qint32> m = chosenMinutes(s, k);
    if (!m)
        return;
    m_estado.ventana.LstMinSleepVisible = false;
    m_estado.boton(s).BackColor = colores::Programado;
    if (m_estado.boton(s).Tag)
        addTime(s, *m);
    else
        program(s, k, *m);
    m_estado.cronometro(s).Detenido = 0;
    m_services.histories.commitCharges();
    m_estado.showDateHint(m_services.clock.now().date());
}

void ProgrammedTime::addTime(int s, qint32 minutos)
{
    shared::RegistroCronometro &r = m_estado.cronometro(s);
    if (r.Detenido != 0) {
        // The session goes on, so the entry written when it stopped is voided: it is charged
        // once, when it stops again.
        m_services.histories.RegistrarSeleccionado();
        m_services.histories.AnularHistorial(s);
    } else {
        m_estado.boton(s).Tag = false;
    }
    const qint64 tiempo = shared::spanSeconds(r.Tiempo.date()).value_or(0);
    const qint64 limite
        = r.Limite.isDate() ? shared::spanSeconds(r.Limite.date()).value_or(tiempo) : tiempo;
    r.Limite = RecordVariant::fromDate(shared::spanFromSeconds(limite + qint64(minutos) * 60));
    r.Tiempo = RecordVariant::fromDate(shared::spanFromSeconds(tiempo - 1));
}

void ProgrammedTime::program(int s, int k, qint32 minutos)
{
    m_services.histories.RegistrarSeleccionado();
    // The card item's slot holds the card just applied.
    if (k != kTarjeta)
        releaseCard(m_estado, m_services.details, m_services.cards, s);
    startSession(
        m_estado, m_services.details, s, RecordVariant::fromDate(shared::spanFromMinutes(minutos)));
}

} // namespace timekeeping
