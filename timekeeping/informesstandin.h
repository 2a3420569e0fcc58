#pragma once

#include "timekeeping/informes.h"

namespace timekeeping {

// Until the reports are wired: the double clicks open nothing.
class InformesStandIn : public Informes
{
public:
    void ImprimirValorTotal() override { }
    void ImprimirRegistroPC(int /*station*/) override { }
};

} // namespace timekeeping
