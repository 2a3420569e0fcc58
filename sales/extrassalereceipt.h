#pragma once

#include "sales/extrasreceipt.h"

#include "reports/receipttext.h"

namespace platform {
class Clock;
} // namespace platform

namespace timekeeping {
class RateTables;
} // namespace timekeeping

namespace reports {
class InvoiceSettings;
class ReceiptPrinter;
} // namespace reports

namespace sales {

// The receipt of an extras sale to a walk-in customer: the sale's article lines and its total,
// with the number the sale has already advanced.
class ExtrasSaleReceipt : public ExtrasReceipt
{
public:
    struct Services
    {
        const reports::InvoiceSettings &facturas;
        const timekeeping::RateTables &tarifas;
        const platform::Clock &clock;
        reports::ReceiptPrinter &impresion;
    };

    explicit ExtrasSaleReceipt(Services services);

    void ImprimirFacturaExtra(shared::Currency TotalExtras, const QString &DetalleExtras) override;

    static reports::ReceiptContent contenido(shared::Currency TotalExtras,
                                             const QString &DetalleExtras,
                                             const QLocale &locale = QLocale());

private:
    Services m_services;
};

} // namespace sales
