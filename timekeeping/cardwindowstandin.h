#pragma once

#include "timekeeping/cardwindow.h"

namespace timekeeping {

// Until the card window is built: it applies no card.
class CardWindowStandIn : public CardWindow
{
public:
    qint32 Mostrar() override { return -1; }
};

} // namespace timekeeping
