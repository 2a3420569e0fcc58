#pragma once

#include "timekeeping/acumulado.h"

namespace timekeeping {

// Until the daily log is built: no day is logged.
class AcumuladoStandIn : public Acumulado
{
public:
    void RegistrarAcumulado(const QDate & /*dia*/) override { }
    void ControlarAcumulado(int /*flag*/) override { }
};

} // namespace timekeeping
