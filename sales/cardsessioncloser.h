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

// Gives a closing card session's unused minutes back to the card and logs the use. The console is
// built with it and owns the tables it reads, so it is bound to them once the console exists;
// before that no session can close.
class CardSessionCloser : public timekeeping::CardSessionClosing
{
public:
    CardSessionCloser(const QString &programFolder, const platform::Clock &clock);

    void bind(const timekeeping::ConsoleState &estado,
              timekeeping::StationDetails &details,
              timekeeping::ChargeWrites &charges)
    {
        m_estado = &estado;
        m_details = &details;
        m_charges = &charges;
    }

    // The session keeps its card, now holding the minutes left; the card file gets that record
    // (with the session's points) and the use log a copy whose number is the minutes of the last
    // load used so far, both when the charges are committed. It works on the session's own
    // record, never on a card being edited.
    void RegistrarConsumoTarjeta(int station) override;

    // The minutes left of a countdown: whole minutes of its limit less its elapsed time, a part
    // minute of more than 30 seconds counting as one; 0 once it has run out. Nothing without a
    // countdown.
    static std::optional<qint32> minutosRestantes(const shared::RegistroCronometro &cronometro);

private:
    const platform::Clock &m_clock;
    CardFile m_file;
    const timekeeping::ConsoleState *m_estado = nullptr;
    timekeeping::StationDetails *m_details = nullptr;
    timekeeping::ChargeWrites *m_charges = nullptr;
};

} // namespace sales
