#pragma once

#include "sales/cardfile.h"

#include "timekeeping/cardsessionclosing.h"

#include "shared/registrocronometro.h"

#include <QStringList>
#include <QTimer>

#include <optional>

namespace platform {
class Clock;
class MessageBoxes;
} // namespace platform

namespace timekeeping {
class ChargeWrites;
class ConsoleState;
class StationDetails;
} // namespace timekeeping

namespace sales {

// Gives a closing card session's unused minutes back to the card and logs the use.
class CardSessionCloser : public timekeeping::CardSessionClosing
{
public:
    // The card sessions are those of `details`; their writes wait in `charges`.
    CardSessionCloser(const QString &programFolder,
                      const platform::Clock &clock,
                      platform::MessageBoxes &messageBoxes,
                      const timekeeping::ConsoleState &estado,
                      timekeeping::StationDetails &details,
                      timekeeping::ChargeWrites &charges);

    // The session keeps its card, now holding the minutes left; the card file gets that record
    // (with the session's points) and the use log a copy whose number is the minutes of the last
    // load used so far, both when the charges are committed. It works on the session's own
    // record, never on a card being edited. When the card file holds no card of the session's
    // holder at the card's number, neither file is written: the operator is told once the
    // procedure that closed the session has ended.
    void RegistrarConsumoTarjeta(int station) override;
    bool cardHoldsSession(int station) const override;

    // The minutes left of a countdown: whole minutes of its limit less its elapsed time, a part
    // minute of more than 30 seconds counting as one; 0 once it has run out. Nothing without a
    // countdown.
    static std::optional<qint32> minutesLeft(const shared::RegistroCronometro &cronometro);

private:
    void tellCardsNotFound();

    QString m_programFolder;
    const platform::Clock &m_clock;
    platform::MessageBoxes &m_messageBoxes;
    CardFile m_file;
    const timekeeping::ConsoleState &m_estado;
    timekeeping::StationDetails &m_details;
    timekeeping::ChargeWrites &m_charges;
    QStringList m_cardsNotFound;
    QTimer m_notice;
};

} // namespace sales
