// The cost of building a station's receipt at a click on the invoice icon: the body from the
// station's tables and the whole frame, with full header, footer and detail texts.
#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"
#include "reports/receipttext.h"
#include "reports/stationreceipt.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakeprinters.h"
#include "shared/datetext.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Repeats the line, each copy followed by CRLF, as long as the text stays within 1000 characters,
// then pads it with spaces to exactly 1000. For example, the 31-character cafe line takes 33
// characters per copy: 30 copies make 990, a 31st would reach 1023, so the text is 30 lines plus
// 10 spaces.
QString fullText(const QString &line)
{
    QString text;
    while (text.size() + line.size() + 2 <= 1000)
        text += line + QStringLiteral("\r\n");
    return text.leftJustified(1000);
}

void buildStationReceipt(benchmark::State &state)
{
    // The default locale is process-wide and stays set after this benchmark returns.
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    QTemporaryDir dir;
    const QString folder = dir.path();
    timekeeping::ConsoleState estado;
    // Only one station is added, and it is then reached as number 1, the same number passed to
    // contenido in the loop.
    estado.addStation(shared::RegistroCronometro(), timekeeping::StationButton());
    shared::RegistroCronometro &station = estado.cronometro(1);
    station.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(5440));
    station.Valor = shared::Currency::fromUnits(6000);
    timekeeping::StationDetails details(folder);
    details.detalle(1).Detalle
        = shared::FixedText(fullText(QStringLiteral("CAFE            2       3000,00")));
    // The detail text and the extras value give the receipt body a full detail section to lay out.
    details.detalle(1).ValorExtras = shared::Currency::fromUnits(90000);
    timekeeping::RateTables tarifas(folder);
    platform::FakeBeep beep;
    reports::InvoiceSettings facturas(folder, beep);
    reports::RegistroFactura &f = facturas.FormatoFactura;
    // Header, footer and detail texts are all filled to their full length, so the frame is built
    // at its largest.
    f.Encabezado = shared::FixedText(fullText(QStringLiteral("          K r o n e l")));
    f.Prefijo = shared::FixedText(QStringLiteral("FACTURA\x1B"));
    f.NumeroFactura = 42;
    f.Impuesto = 12;
    f.PiePagina = shared::FixedText(fullText(QStringLiteral("    GRACIAS POR PREFERIRNOS")));
    platform::FakeClock clock;
    platform::FakePrinters printers;
    reports::ReceiptPrinter impresion(folder, printers);
    const reports::StationReceipt receipt({ estado, details, tarifas, facturas, clock, impresion });

    for (auto _ : state) {
        // Both the body and the whole text are rebuilt in every iteration, so the timing covers
        // reading the station's tables as well as laying out the frame.
        const std::optional<reports::ReceiptContent> content = receipt.contenido(1);
        QString text = reports::receiptText(f, tarifas.SimboloMoneda, clock.now(), *content);
        // Keeps the built text from being dropped as unused, which would let the loop body be
        // optimized away.
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(buildStationReceipt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
