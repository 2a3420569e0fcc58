/*
 * Handles the end of a prepaid card session. The minutes its countdown leaves become the card's
 * balance, and the card record and a use record are queued in the shared charges rather than
 * written here. Before queuing, the card file is checked for the holder's card at the session's
 * number. On a mismatch nothing is queued; a message is added to a list that a zero-delay
 * single-shot timer later shows in one box. cardHoldsSession answers whether the card on file
 * already matches the session.
 */
#include "cardsessioncloser.h"

#include "sales/logging.h"

#include "timekeeping/chargewrites.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/stationdetails.h"

#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "shared/datetext.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>
#include <utility>

namespace sales {

using timekeeping::RegistroTarjeta;

CardSessionCloser::CardSessionCloser(const QString &programFolder,
                                     const platform::Clock &clock,
                                     platform::MessageBoxes &messageBoxes,
                                     const timekeeping::ConsoleState &estado,
                                     timekeeping::StationDetails &details,
                                     timekeeping::ChargeWrites &charges)
    : m_programFolder(programFolder)
    , m_clock(clock)
    , m_messageBoxes(messageBoxes)
    , m_file(programFolder)
    , m_estado(estado)
    , m_details(details)
    , m_charges(charges)
{
    // A box inside the close would hold the clock's pass, or the stop that closes, until the
    // operator answers.
    m_notice.setSingleShot(true);
    // start(0) fires only once control is back in the event loop. Restarting the timer while it is
    // pending still gives a single timeout, so several sessions closed in one procedure share one
    // box.
    QObject::connect(&m_notice, &QTimer::timeout, [this] { tellCardsNotFound(); });
}

std::optional<qint32> CardSessionCloser::minutesLeft(const shared::RegistroCronometro &cronometro)
{
    if (!cronometro.Limite.isDate())
        return std::nullopt;
    const std::optional<qint64> limite = shared::spanSeconds(cronometro.Limite.date());
    const std::optional<qint64> tiempo = shared::spanSeconds(cronometro.Tiempo.date());
    qint64 seconds = 0;
    // Missing spans, or a subtraction that would overflow, count as no countdown.
    if (!limite || !tiempo || qSubOverflow(*limite, *tiempo, &seconds))
        return std::nullopt;
    if (seconds <= 0)
        return 0;
    // Rounds to the nearest minute, with exactly 30 seconds rounding down: 150 seconds give 2
    // minutes and 151 give 3.
    const qint64 minutos = seconds / 60 + (seconds % 60 > 30 ? 1 : 0);
    return qint32(std::min<qint64>(minutos, std::numeric_limits<qint32>::max()));
}

void CardSessionCloser::RegistrarConsumoTarjeta(int station)
{
    if (!m_estado.hasStation(station))
        return;
    RegistroTarjeta &sesion = m_details.cardSession(station);
    // A session whose minutes are -1 is left untouched: no countdown is read and nothing is
    // queued.
    if (sesion.MinutosDisponibles == -1)
        return;
    // Without a countdown to read, the card keeps the minutes it started with.
    if (const std::optional<qint32> remainingMinutes = minutesLeft(m_estado.cronometro(station)))
        sesion.MinutosDisponibles = *remainingMinutes;

    // Written over another holder's card, the session would lose that card; a use would be logged
    // for a card that was never written. A card file that cannot be read at all is a write that
    // fails, as below.
    const QString documento = shared::trimSpaces(sesion.Documento.value());
    const std::optional<bool> holds = m_file.holdsCardOf(sesion.NumeroTarjeta, documento);
    if (holds && !*holds) {
        qCWarning(lcSales).noquote()
            << QStringLiteral("The card session of %1 writes no card and no use: record %2 of "
                              "\"%3\" is not the card of document \"%4\", which keeps %5 "
                              "minutes")
                   .arg(timekeeping::stationLabel(station))
                   .arg(sesion.NumeroTarjeta)
                   .arg(m_file.cardPath(), documento)
                   .arg(sesion.MinutosDisponibles);
        // The message shows the file names relative to the program folder, while the log line
        // above gives the full card path.
        m_cardsNotFound << QStringLiteral(
                               "No se encontró la tarjeta prepago de la sesión de %1: el registro "
                               "%2 de '%3' no es la tarjeta del documento %4. No se devolvieron a "
                               "ninguna tarjeta los minutos que le quedaban (%5), y su uso no se "
                               "anotó en '%6'.")
                               .arg(timekeeping::stationLabel(station))
                               .arg(sesion.NumeroTarjeta)
                               .arg(shared::programFileName(m_file.cardPath(), m_programFolder),
                                    documento)
                               .arg(sesion.MinutosDisponibles)
                               .arg(shared::programFileName(m_file.useLogPath(), m_programFolder));
        m_notice.start(0);
        return;
    }

    RegistroTarjeta use = sesion;
    // The difference is computed in 64 bits so it cannot overflow. A load of 120 minutes with 45
    // left stores 75 as the use record's number.
    const qint64 usados = qint64(sesion.MinutosCarga) - sesion.MinutosDisponibles;
    use.NumeroTarjeta = qint32(std::clamp<qint64>(
        usados, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    // The close's date and time, padded to the field's 30 characters.
    use.Observacion = shared::FixedText(shared::stampText(m_clock.now()).leftJustified(30, u' '));
    const std::optional<QByteArray> card = sesion.encode();
    const std::optional<QByteArray> used = use.encode();
    // The card and the use log are queued independently, so if one record cannot be encoded the
    // other is still written.
    if (card) {
        timekeeping::ChargeStep write;
        write.kind = timekeeping::ChargeStep::Kind::ReplaceRecord;
        write.path = m_file.cardPath();
        write.recordLength = RegistroTarjeta::kLength;
        write.number = sesion.NumeroTarjeta;
        write.limit = timekeeping::kCardFileLimit;
        write.records = { *card };
        // The card's record is replaced at its number rather than appended, so the new balance
        // overwrites the old one.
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

bool CardSessionCloser::cardHoldsSession(int station) const
{
    if (!m_estado.hasStation(station))
        return false;
    const RegistroTarjeta &sesion = m_details.cardSession(station);
    const std::optional<qint32> left = minutesLeft(m_estado.cronometro(station));
    // Returns false without reading the file when the session's minutes are -1, when there is no
    // countdown, or when the countdown has more minutes left than the session holds.
    if (sesion.MinutosDisponibles == -1 || !left || *left > sesion.MinutosDisponibles)
        return false;
    const std::optional<RegistroTarjeta> card = m_file.load(sesion.NumeroTarjeta);
    // The card on file must carry the session's number, the same document once spaces are trimmed,
    // and exactly the session's balance.
    return card && card->NumeroTarjeta == sesion.NumeroTarjeta
        && shared::trimSpaces(card->Documento.value())
        == shared::trimSpaces(sesion.Documento.value())
        && card->MinutosDisponibles == sesion.MinutosDisponibles;
}

void CardSessionCloser::tellCardsNotFound()
{
    if (m_cardsNotFound.isEmpty())
        return;
    const QString text = m_cardsNotFound.join(QStringLiteral("\n\n"));
    // The list is cleared before the box is shown, so messages added while it is open go to a
    // later notice.
    m_cardsNotFound.clear();
    m_messageBoxes.show(text,
                        QStringLiteral("Kronel - Tarjeta No Encontrada"),
                        platform::MessageBoxes::Icon::Exclamation);
}

} // namespace sales
