#pragma once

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

// The receipt of a prepaid card's sale or load: the holder, the card's points and minutes and the
// price paid. It takes a number of its own.
class CardReceipt
{
public:
    struct Services
    {
        reports::InvoiceSettings &facturas;
        const timekeeping::RateTables &tarifas;
        const platform::Clock &clock;
        reports::ReceiptPrinter &impresion;
    };

    explicit CardReceipt(Services services);

    // Advances and saves the receipt number, then prints the receipt and keeps it in the invoice
    // history.
    void ImprimirFacturaTarjeta(const QString &NombreUsuario,
                                qint32 MinutosTarjeta,
                                shared::Currency VlrTotal,
                                qint32 PuntosTarjeta);

    static reports::ReceiptContent contenido(const QString &NombreUsuario,
                                             qint32 MinutosTarjeta,
                                             shared::Currency VlrTotal,
                                             qint32 PuntosTarjeta,
                                             const QLocale &locale = QLocale());

private:
    Services m_services;
};

} // namespace sales
