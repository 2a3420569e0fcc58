#pragma once

#include "reports/receipttext.h"

#include <QString>

namespace platform {
class Clock;
} // namespace platform

namespace timekeeping {
class ConsoleState;
class RateTables;
class StationDetails;
} // namespace timekeeping

namespace reports {

class InvoiceSettings;
class ReceiptPrinter;

// The receipt of a stopped and charged station: its last session's time and charge, or its
// prepaid card's consumption, then its extras and notes, and its total. The station's records
// are only read.
class StationReceipt
{
public:
    struct Services
    {
        const timekeeping::ConsoleState &estado;
        const timekeeping::StationDetails &details;
        const timekeeping::RateTables &tarifas;
        const InvoiceSettings &facturas;
        const platform::Clock &clock;
        ReceiptPrinter &impresion;
    };

    explicit StationReceipt(Services services);

    // The selected station's receipt, with the number the caller has already advanced: printed
    // and put into the invoice history.
    void ImprimirFacturaEquipo();

    // The body and total of the station's receipt; nothing for a station that does not exist or
    // a total beyond the amounts.
    std::optional<ReceiptContent> contenido(int station, const QLocale &locale = QLocale()) const;

private:
    Services m_services;
};

} // namespace reports
