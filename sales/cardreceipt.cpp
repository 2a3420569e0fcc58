/*
 * Builds the text of a prepaid card receipt and sends it to the printer with the invoice format.
 * contenido is static and only formats the body. ImprimirFacturaTarjeta first moves the invoice
 * settings on, then builds and prints the receipt.
 */
#include "sales/cardreceipt.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/clock.h"
#include "shared/values.h"
#include "timekeeping/ratetables.h"

namespace sales {

using reports::kCrLf;

CardReceipt::CardReceipt(Services services)
    : m_services(services)
{
}

reports::ReceiptContent CardReceipt::contenido(const QString &NombreUsuario,
                                               qint32 MinutosTarjeta,
                                               shared::Currency VlrTotal,
                                               qint32 PuntosTarjeta,
                                               const QLocale &locale)
{
    QString body;
    // The holder's name is cut or padded to exactly 15 characters, which keeps the receipt's
    // columns aligned.
    body += QLatin1String("TAR/PREPAGO     ") + NombreUsuario.leftJustified(15, u' ', true) + kCrLf;
    body += QLatin1String("PUNTOS ACUM     ") + QString::number(PuntosTarjeta) + kCrLf;
    body += QLatin1String("MIN/CONSUMO     0          ")
        + shared::twoDecimalText(shared::Currency(), locale) + kCrLf;
    // Minutes are padded to 4 characters and the total is right-aligned in 10. In the C locale, 90
    // minutes and 25.00 give "90   " followed by "     25.00". A blank line ends the body.
    body += QLatin1String("MIN/DISPONI     ")
        + QString::number(MinutosTarjeta).leftJustified(4, u' ') + u' '
        + shared::twoDecimalText(VlrTotal, locale).rightJustified(10, u' ') + kCrLf + kCrLf;
    return { body, VlrTotal, shared::twoDecimalText(VlrTotal, locale) };
}

void CardReceipt::ImprimirFacturaTarjeta(const QString &NombreUsuario,
                                         qint32 MinutosTarjeta,
                                         shared::Currency VlrTotal,
                                         qint32 PuntosTarjeta)
{
    m_services.facturas.CopiarFactura(0);
    // The format is read after CopiarFactura(0), so the receipt uses whatever that call leaves in
    // the settings.
    const reports::RegistroFactura &formato = m_services.facturas.FormatoFactura;
    const QString text
        = reports::receiptText(formato,
                               m_services.tarifas.SimboloMoneda,
                               m_services.clock.now(),
                               contenido(NombreUsuario, MinutosTarjeta, VlrTotal, PuntosTarjeta));
    m_services.impresion.imprimir(formato, text);
}

} // namespace sales
