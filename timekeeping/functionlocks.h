#pragma once

#include <QtGlobal>

namespace timekeeping {

// The function locks: the gate that each lockable function passes before it runs.
class FunctionLocks
{
public:
    virtual ~FunctionLocks() = default;
    // False, after the locked-function message, when the function whose flag is `Estado` (1
    // locked) is locked by the administrator; `Turno` -1 (an open work shift) lets it through.
    virtual bool ExisteFuncion(quint8 Estado, qint16 Turno) = 0;
    // At start-up: the password, the lock flags and the switches saved with them.
    virtual void CargarContraseña() = 0;
};

} // namespace timekeeping
