#pragma once

#include "commands/cardreports.h"

namespace commands {

// Until the card reports are built: nothing is reported or exported.
class CardReportsStandIn : public CardReports
{
public:
    void ImprimirValorTarjeta() override { }
    void ExportarCorreos() override { }
};

} // namespace commands
