#include "sales/cardreceipt.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/clock.h"
#include "shared/values.h"
#include "timekeeping/ratetables.h"

namespace sales {

using reports::kCrLf;

CardReceipt::CardReceipt(Servicios servicios)
    : m_servicios(servicios)
{
}

reports::ReceiptContent CardReceipt::contenido(const QString &NombreUsuario,
                                               qint32 MinutosTarjeta,
                                               shared::Currency VlrTotal,
                                               qint32 PuntosTarjeta,
                                               const QLocale &locale)
{
    QString body;
    body += QLatin1String("TAR/PREPAGO     ") + NombreUsuario.leftJustified(15, u' ', true) + kCrLf;
    body += QLatin1String("PUNTOS ACUM     ") + QString::number(PuntosTarjeta) + kCrLf;
    body += QLatin1String("MIN/CONSUMO     0          ")
        + shared::twoDecimalText(shared::Currency(), locale) + kCrLf;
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
    m_servicios.facturas.CopiarFactura(0);
    const reports::RegistroFactura &formato = m_servicios.facturas.FormatoFactura;
    const QString text
        = reports::receiptText(formato,
                               m_servicios.tarifas.SimboloMoneda,
                               m_servicios.clock.now(),
                               contenido(NombreUsuario, MinutosTarjeta, VlrTotal, PuntosTarjeta));
    m_servicios.impresion.imprimir(formato, text);
}

} // namespace sales
