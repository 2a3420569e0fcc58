#pragma once

#include "timekeeping/cardsessionclosing.h"

namespace timekeeping {

// Until the card sales are built, a card session closes without its minutes or its log line.
class CardSessionClosingStandIn : public CardSessionClosing
{
public:
    void RegistrarConsumoTarjeta(int /*station*/) override { }
};

} // namespace timekeeping
