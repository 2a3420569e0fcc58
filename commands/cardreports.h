#pragma once

namespace commands {

// The prepaid-card reports.
class CardReports
{
public:
    virtual ~CardReports() = default;
    // The card sales.
    virtual void ImprimirValorTarjeta() = 0;
    // The card holders' e-mail addresses.
    virtual void ExportarCorreos() = 0;
};

} // namespace commands
