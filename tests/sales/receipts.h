/*
 * Sets up what a sales receipt prints through: rate tables for the currency symbol, invoice
 * settings with a fixed header, prefix, footer and invoice number, a fake clock, fake printers
 * with a default printer, and the receipt printer built on them. head() and tail() give the exact
 * text expected above and below a receipt body. The members are declared in the order the
 * constructor needs: beep comes before facturas and printers before impresion, so both exist
 * before they are passed in.
 */
#pragma once

#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakeprinters.h"
#include "timekeeping/ratetables.h"

#include "../testfiles.h"

// The invoice settings, the printer and the history that the sales receipts print through, and
// the frame around their bodies as these settings draw it.
namespace receipts {

struct Frame
{
    explicit Frame(const QString &folder)
        : tarifas(folder)
        , facturas(folder, beep)
        , impresion(folder, printers)
    {
        tarifas.SimboloMoneda = u'$';
        reports::RegistroFactura &f = facturas.FormatoFactura;
        f.Encabezado = shared::FixedText(QStringLiteral("SALA CENTRO"));
        f.Prefijo = shared::FixedText(QStringLiteral("F\x1B"));
        f.PiePagina = shared::FixedText(QStringLiteral("GRACIAS"));
        // This is the stored invoice number; head() takes whichever number a test expects to see
        // printed.
        f.NumeroFactura = 42;
        printers.setDefault(QStringLiteral("Caja"));
    }

    static QString head(int numero)
    {
        // The number is padded with zeros to five digits, so head(43) shows [00043]. Every line
        // ends in CR LF.
        return QStringLiteral("SALA CENTRO\r\n"
                              "      F [%1]\r\n"
                              "FECHA 14-SEP-26      HORA 17:05\r\n"
                              "-------------------------------\r\n"
                              "DESCRIPCION     CANT      VALOR\r\n"
                              "-------------------------------\r\n")
            .arg(numero, 5, 10, QChar(u'0'));
    }
    static QString tail()
    {
        return QStringLiteral("-------------------------------\r\n"
                              "------ kronel.example.org -----\r\n"
                              "GRACIAS\r\n\r\n\r\n.");
    }

    timekeeping::RateTables tarifas;
    platform::FakeBeep beep;
    reports::InvoiceSettings facturas;
    platform::FakeClock clock { QDateTime(QDate(2026, 9, 14), QTime(17, 5)) };
    platform::FakePrinters printers;
    reports::ReceiptPrinter impresion;
};

} // namespace receipts
