#pragma once

#include "timekeeping/bloqueofunciones.h"

namespace timekeeping {

// Until the function locks are built: no password is set, and the gate lets everything through.
class BloqueoFuncionesStandIn : public BloqueoFunciones
{
public:
    bool ExisteFuncion(quint8 /*Estado*/, qint16 /*Turno*/) override { return true; }
};

} // namespace timekeeping
