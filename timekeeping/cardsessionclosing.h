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
};

} // namespace timekeeping
