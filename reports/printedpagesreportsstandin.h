#pragma once

#include "reports/printedpagesreports.h"

namespace reports {

// Until the print log is kept there is nothing to report.
class PrintedPagesReportsStandIn : public PrintedPagesReports
{
public:
    void ImprimirRegistroImpresora() override { }
    void ImprimirContadorImpresora() override { }
};

} // namespace reports
