#pragma once

namespace reports {

// The reports on the prepaid-card logs.
class CardReports
{
public:
    virtual ~CardReports() = default;
    virtual void ImprimirValorTarjeta() = 0; // the card sales and loads
    virtual void ImprimirCargaTarjeta() = 0; // the cards' use
    virtual void ExportarCorreos() = 0; // the card holders' e-mail addresses, on one line
};

} // namespace reports
