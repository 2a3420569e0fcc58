#include "sales/extrassalereceipt.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/clock.h"
#include "shared/values.h"
#include "timekeeping/ratetables.h"

namespace sales {

ExtrasSaleReceipt::ExtrasSaleReceipt(Servicios servicios)
    : m_servicios(servicios)
{
}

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
    const reports::RegistroFactura &formato = m_servicios.facturas.FormatoFactura;
    const QString text = reports::receiptText(formato,
                                              m_servicios.tarifas.SimboloMoneda,
                                              m_servicios.clock.now(),
                                              contenido(TotalExtras, DetalleExtras));
    m_servicios.impresion.imprimir(formato, text);
}

} // namespace sales
