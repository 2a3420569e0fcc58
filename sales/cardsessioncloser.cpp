#include "cardsessioncloser.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/recordfile.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>
#include <utility>

namespace sales {

using timekeeping::RegistroTarjeta;

CardSessionCloser::CardSessionCloser(const QString &programFolder,
                                     const platform::Clock &clock,
                                     const timekeeping::ConsoleState &estado,
                                     timekeeping::StationDetails &details,
                                     timekeeping::ChargeWrites &charges)
    : m_clock(clock)
    , m_file(programFolder)
    , m_estado(estado)
    , m_details(details)
    , m_charges(charges)
{
}

std::optional<qint32> CardSessionCloser::minutesLeft(const shared::RegistroCronometro &cronometro)
{
    if (!cronometro.Limite.isDate())
        return std::nullopt;
    const std::optional<qint64> limite = shared::spanSeconds(cronometro.Limite.date());
    const std::optional<qint64> tiempo = shared::spanSeconds(cronometro.Tiempo.date());
    qint64 seconds = 0;
    if (!limite || !tiempo || qSubOverflow(*limite, *tiempo, &seconds))
        return std::nullopt;
    if (seconds <= 0)
        return 0;
    const qint64 minutos = seconds / 60 + (seconds % 60 > 30 ? 1 : 0);
    return qint32(std::min<qint64>(minutos, std::numeric_limits<qint32>::max()));
}

void CardSessionCloser::RegistrarConsumoTarjeta(int station)
{
    if (!m_estado.hasStation(station))
        return;
    RegistroTarjeta &sesion = m_details.cardSession(station);
    if (sesion.MinutosDisponibles == -1)
        return;
    // Without a countdown to read, the card keeps the minutes it started with.
    if (const std::optional<qint32> remainingMinutes = minutesLeft(m_estado.cronometro(station)))
        sesion.MinutosDisponibles = *remainingMinutes;

    RegistroTarjeta use = sesion;
    const qint64 usados = qint64(sesion.MinutosCarga) - sesion.MinutosDisponibles;
    use.NumeroTarjeta = qint32(std::clamp<qint64>(
        usados, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    use.Observacion = shared::FixedText(shared::stampText(m_clock.now()).leftJustified(30, u' '));
    const std::optional<QByteArray> card = sesion.encode();
    const std::optional<QByteArray> used = use.encode();
    if (card) {
        timekeeping::ChargeStep write;
        write.kind = timekeeping::ChargeStep::Kind::ReplaceRecord;
        write.path = m_file.cardPath();
        write.recordLength = RegistroTarjeta::kLength;
        write.number = sesion.NumeroTarjeta;
        write.limit = timekeeping::kCardFileLimit;
        write.records = { *card };
        m_charges.add(std::move(write));
    } else {
        shared::fileStepFailed("save", m_file.cardPath(), shared::kUnencodable);
    }
    if (used) {
        timekeeping::ChargeStep append;
        append.kind = timekeeping::ChargeStep::Kind::AppendRecords;
        append.path = m_file.useLogPath();
        append.recordLength = RegistroTarjeta::kLength;
        append.limit = timekeeping::kCardLogLimit;
        append.records = { *used };
        m_charges.add(std::move(append));
    } else {
        shared::fileStepFailed("save", m_file.useLogPath(), shared::kUnencodable);
    }
}

} // namespace sales
