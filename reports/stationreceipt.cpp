/*
 * Fills a receipt for the selected station and prints it. contenido reads the station's timer,
 * detail and card session from the services, then builds the body and the total.
 * ImprimirFacturaEquipo wraps them in the shared receipt frame with the current time. It then
 * hands the text to the receipt printer, which also stores it in the history.
 */
#include "stationreceipt.h"

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/clock.h"
#include "shared/datetext.h"
#include "shared/values.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

namespace reports {

StationReceipt::StationReceipt(Services services)
    : m_services(services)
{
}

std::optional<ReceiptContent> StationReceipt::contenido(int station, const QLocale &locale) const
{
    const timekeeping::ConsoleState &estado = m_services.estado;
    if (!estado.hasStation(station))
        return std::nullopt;
    const shared::RegistroCronometro &cronometro = estado.cronometro(station);
    const timekeeping::RegistroDetalle &detalle = m_services.details.detalle(station);
    const timekeeping::RegistroTarjeta &tarjeta = m_services.details.cardSession(station);
    const double tiempo = cronometro.Tiempo.date();

    QString body;
    // A card session with -1 available minutes counts as none. The body then gets one time line
    // with the timer's charge instead of the card block.
    if (tarjeta.MinutosDisponibles == -1) {
        body += QLatin1String("TIEMPO EQ #") + shared::zeroPadded(station, 2) + QLatin1String("   ")
            + shared::shortSpanText(tiempo) + u' '
            + shared::twoDecimalText(cronometro.Valor, locale).rightJustified(9, u' ') + kCrLf;
    } else {
        // The minutes that "hh:mm" shows: whole days of a long session drop out here too.
        const int minutesUsed = shared::secondsOfDay(tiempo) / 60;
        body += QLatin1String("TAR/PREPAGO     ")
            + tarjeta.Nombre.value().leftJustified(15, u' ', true) + kCrLf;
        body += QLatin1String("PUNTOS ACUM     ") + QString::number(tarjeta.Puntos) + kCrLf;
        // Example: a session of 2 h 5 min 30 s is 7530 seconds, printed as 125 minutes. The amount
        // column always shows zero here.
        body += QLatin1String("MIN/CONSUMO     ")
            + QString::number(minutesUsed).leftJustified(4, u' ') + QString(7, u' ')
            + shared::twoDecimalText(shared::Currency(), locale) + kCrLf;
        body += QLatin1String("MIN/DISPONI     ") + QString::number(tarjeta.MinutosDisponibles)
            + kCrLf + kCrLf;
    }
    body += shared::trimSpaces(detalle.Detalle.value());

    // A total that does not fit gives no content, so nothing is printed.
    const std::optional<shared::Currency> total = cronometro.Valor.plus(detalle.ValorExtras);
    if (!total)
        return std::nullopt;
    return ReceiptContent { body, *total, shared::twoDecimalText(*total, locale) };
}

void StationReceipt::ImprimirFacturaEquipo()
{
    const std::optional<ReceiptContent> content
        = contenido(m_services.estado.CronometroSeleccionado);
    // An unknown station or a failed total prints nothing and stores nothing in the history.
    if (!content)
        return;
    const RegistroFactura &formato = m_services.facturas.FormatoFactura;
    const QString text
        = receiptText(formato, m_services.tarifas.SimboloMoneda, m_services.clock.now(), *content);
    m_services.impresion.imprimir(formato, text);
}

} // namespace reports
