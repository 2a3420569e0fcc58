#pragma once

#include "reports/stopwatchregister.h"

namespace reports {

// Until the daily log is kept there is nothing to report: the double click opens nothing.
class StopwatchRegisterStandIn : public StopwatchRegister
{
public:
    void ImprimirValorTotal() override { }
};

} // namespace reports
