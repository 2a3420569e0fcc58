#pragma once

#include "timekeeping/ventanatarjeta.h"

namespace timekeeping {

// Until the card window is built: it applies no card.
class VentanaTarjetaStandIn : public VentanaTarjeta
{
public:
    qint32 Mostrar() override { return -1; }
};

} // namespace timekeeping
