#pragma once

namespace timekeeping {

// Closes a station's prepaid-card session when its session is recorded: the minutes it did not
// use go back to the card and the session is logged. The card subsystem implements it.
class CardSessionClosing
{
public:
    virtual ~CardSessionClosing() = default;
    // Does nothing for a station without a card session.
    virtual void RegistrarConsumoTarjeta(int station) = 0;
    // Whether the card file agrees with the running card session of `station`: the session's card
    // is there at its number with its holder, and, since the card file keeps the minutes while a
    // session runs, with the session's minutes, and the station's countdown lies within them.
    // False for a station without a card session or a countdown.
    virtual bool cardHoldsSession(int station) const = 0;
};

} // namespace timekeeping
