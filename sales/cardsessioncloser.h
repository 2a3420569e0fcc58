#pragma once

#include "sales/cardfile.h"

#include "timekeeping/cardsessionclosing.h"

#include "shared/registrocronometro.h"

#include <optional>

namespace platform {
class Clock;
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
                      const timekeeping::ConsoleState &estado,
                      timekeeping::StationDetails &details,
                      timekeeping::ChargeWrites &charges);

    // The session keeps its card, now holding the minutes left; the card file gets that record
    // (with the session's points) and the use log a copy whose number is the minutes of the last
    // load used so far, both when the charges are committed. It works on the session's own
    // record, never on a card being edited.
    void RegistrarConsumoTarjeta(int station) override;

    // The minutes left of a countdown: whole minutes of its limit less its elapsed time, a part
    // minute of more than 30 seconds counting as one; 0 once it has run out. Nothing without a
    // countdown.
    static std::optional<qint32> minutesLeft(const shared::RegistroCronometro &cronometro);

private:
    const platform::Clock &m_clock;
    CardFile m_file;
    const timekeeping::ConsoleState &m_estado;
    timekeeping::StationDetails &m_details;
    timekeeping::ChargeWrites &m_charges;
};

} // namespace sales
