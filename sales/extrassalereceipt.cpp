/*
 * Prints the receipt of an extras sale. `contenido` turns the total and the article lines into
 * receipt content, and `ImprimirFacturaExtra` lays that out with the invoice format, the currency
 * symbol and the current time, then sends the text to the printer.
 */
#include "sales/extrassalereceipt.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/clock.h"
#include "shared/values.h"
#include "timekeeping/ratetables.h"

namespace sales {

ExtrasSaleReceipt::ExtrasSaleReceipt(Services services)
    : m_services(services)
{
}

// Static, so tests and other callers can build the content without any services; the locale only
// shapes the written amount.
reports::ReceiptContent ExtrasSaleReceipt::contenido(shared::Currency TotalExtras,
                                                     const QString &DetalleExtras,
                                                     const QLocale &locale)
{
    // Unlike the station and card receipts, the total is the plain amount (1500, 12,5).
    return { shared::trimSpaces(DetalleExtras),
             TotalExtras,
             shared::amountText(TotalExtras, locale) };
}

void ExtrasSaleReceipt::ImprimirFacturaExtra(shared::Currency TotalExtras,
                                             const QString &DetalleExtras)
{
    // The format is read once and used both to build the text and to print it.
    const reports::RegistroFactura &formato = m_services.facturas.FormatoFactura;
    const QString text = reports::receiptText(formato,
                                              m_services.tarifas.SimboloMoneda,
                                              m_services.clock.now(),
                                              contenido(TotalExtras, DetalleExtras));
    m_services.impresion.imprimir(formato, text);
}

} // namespace sales
