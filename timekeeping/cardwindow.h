#pragma once

#include <QtGlobal>

namespace timekeeping {

// The prepaid-card window `Form5`.
class CardWindow
{
public:
    virtual ~CardWindow() = default;
    // Shows the window modal and returns when it closes. With a station selected, the answer is
    // the minutes of the card it applied to that station (the card is then in the station's
    // slot of `TablaSesionTarjeta`); -1 when it applied none.
    virtual qint32 Mostrar() = 0;
};

} // namespace timekeeping
