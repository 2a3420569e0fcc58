#pragma once

#include "timekeeping/functionlocks.h"

namespace timekeeping {

// Until the function locks are built: no password is set, and the gate lets everything through.
class FunctionLocksStandIn : public FunctionLocks
{
public:
    bool ExisteFuncion(quint8 /*Estado*/, qint16 /*Turno*/) override { return true; }
};

} // namespace timekeeping
