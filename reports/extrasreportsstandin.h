#pragma once

#include "reports/extrasreports.h"

namespace reports {

// Until the extras sales are logged there is nothing to report.
class ExtrasReportsStandIn : public ExtrasReports
{
public:
    void ImprimirValorExtra() override { }
    void ImprimirContadorExtra() override { }
};

} // namespace reports
