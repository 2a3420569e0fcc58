#pragma once

#include "reports/cardreports.h"

namespace reports {

// Until the prepaid cards are logged there is nothing to report.
class CardReportsStandIn : public CardReports
{
public:
    void ImprimirValorTarjeta() override { }
    void ImprimirCargaTarjeta() override { }
    void ExportarCorreos() override { }
};

} // namespace reports
