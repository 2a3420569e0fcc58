/*
 * Exercises StatusIcons, the console window's icons for the invoice, the alarm sound and the
 * printer detail, on a console started by ConsoleFixture. A click on the invoice icon prints a
 * receipt through StationReceipt and ReceiptPrinter to fake printers and advances the invoice
 * number. The alarm icons swap a pair of shown flags in ConsoleState, and the printer icon asks
 * the function locks before it opens the printed-pages detail. Hovers write a hint into
 * LblFuncion3 and set hover marks on the panel, which the window's own pointer move clears. The
 * default locale is Spanish, matching the comma decimals in the expected receipts.
 */
#include "commands/printercounter.h"
#include "commands/statusicons.h"
#include "reports/invoicesettings.h"
#include "reports/printedpagesreports.h"
#include "reports/receiptprinter.h"
#include "reports/stationreceipt.h"
#include "timekeeping/informationpanel.h"
#include "timekeeping/registrotarifa.h"
#include "timekeeping/stationcommands.h"

#include "../timekeeping/consolefixture.h"

#include "platform/fake/fakeprinters.h"

#include <QRegularExpression>
#include <QTest>

using namespace fixture;

namespace {

class CountingPrintedPages : public reports::PrintedPagesReports
{
public:
    void ImprimirRegistroImpresora() override { }
    // Counts how often the printer detail is opened; the log report does nothing.
    void ImprimirContadorImpresora() override { ++details; }
    int details = 0;
};

class FixedPrinterCounter : public commands::PrinterCounter
{
public:
    // Reports the printer icon as shown in every test.
    bool ImgImpresoraVisible() const override { return true; }
};

// A started console, by default with a running station 1 and a stopped, charged station 2, whose
// receipts go to the fake printer "Caja".
struct IconsFixture
{
    ConsoleFixture t;
    // The desktop that the first start puts its shortcut on, as on an operator's PC.
    bool desktop = QDir().mkpath(t.desktop());
    // Bound in the constructor to the console that startedConsole returns. It is declared after
    // desktop, so the folder exists before the first start.
    timekeeping::Console &console;
    reports::InvoiceSettings facturas { t.program(), t.beep };
    platform::FakePrinters printers;
    // Its jobs land in printers, where the tests read the printed text.
    reports::ReceiptPrinter impresion { t.program(), printers };
    reports::StationReceipt receipt {
        { t.tables->state, t.tables->details, t.tables->rates, facturas, t.clock, impresion }
    };
    CountingPrintedPages printedPages;
    FixedPrinterCounter printerCounter;
    // Declared after console and the reports, since it is built from them.
    commands::StatusIcons icons {
        console.state(),
        { console.panel(), t.functionLocks, facturas, receipt, printedPages, printerCounter }
    };

    explicit IconsFixture(const QList<RegistroCronometro> &stations
                          = { estacion(60),
                              estacion(5400, std::nullopt, -1),
                              estacion(60, std::nullopt, -1) })
        : console(t.startedConsole(stations))
    {
        // The default printer has the same name that the invoice settings hold, with padding, so
        // the receipts reach the fake printer.
        printers.setDefault(QStringLiteral("Caja"));
        facturas.FormatoFactura.Prefijo = shared::FixedText(QStringLiteral("F"));
        // The next receipt prints number 42, shown as "[00042]".
        facturas.FormatoFactura.NumeroFactura = 41;
        facturas.FormatoFactura.Impresora = shared::FixedText(QStringLiteral("  Caja    "));
    }
};

} // namespace

class TestStatusIcons : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }

    void invoiceClicks_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("numbers"); // printed, in order

        QTest::newRow("stopped station") << 2 << 1 << QStringList { "[00042]" };
        QTest::newRow("stopped station, twice") << 2 << 2 << QStringList { "[00042]", "[00043]" };
        QTest::newRow("running station") << 1 << 1 << QStringList();
        QTest::newRow("none selected") << 0 << 1 << QStringList();
    }

    // Only a stopped station's receipt prints, and each one takes the next number first.
    void invoiceClicks()
    {
        QFETCH(int, selected);
        QFETCH(int, clicks);
        QFETCH(QStringList, numbers);
        IconsFixture f;
        // Station 2 is stopped and charged, station 1 is running, and 0 selects none.
        f.console.state().CronometroSeleccionado = quint8(selected);
        for (int i = 0; i < clicks; ++i)
            f.icons.ImgFactura_Click();
        const QList<platform::FakePrinters::Job> &jobs = f.printers.jobs();
        QCOMPARE(jobs.size(), numbers.size());
        for (qsizetype i = 0; i < jobs.size(); ++i) {
            QVERIFY2(jobs.at(i).text.contains(numbers.at(i)), qPrintable(jobs.at(i).text));
            QVERIFY(jobs.at(i).text.contains(QStringLiteral("TIEMPO EQ #02")));
        }
        // The number advances once per printed receipt and stays put for a click that prints
        // nothing.
        QCOMPARE(f.facturas.FormatoFactura.NumeroFactura, 41 + numbers.size());
    }

    // A session of 2 minutes with 12500 of extras moves from station 5 to station 1: station 5's
    // receipt and panel show nothing to collect, its receipt lists none of the extras, and
    // station 1 bills the time and the extras at its stop. Each session is charged once in the
    // histories.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void movedSessionIsBilledWhereItWent()
    {
        const RegistroCronometro stopped = estacion(60, std::nullopt, -1);
        // Stations 1 to 4 are stopped, and station 5 runs for 120 seconds, the session's 2
        // minutes.
        IconsFixture f({ stopped, stopped, stopped, stopped, estacion(120) });
        f.t.tables->rates.LineasTiempos
            = { timekeeping::RegistroTarifa::fromText(QStringLiteral("15 = 1000*")) };
        const QString extras = QStringLiteral("RECARGA         1      10000,00\r\n"
                                              "FOTOCOPIA       1       2500,00\r\n");
        timekeeping::RegistroDetalle &detalle = f.t.tables->details.detalle(5);
        detalle.Detalle = shared::FixedText(extras.leftJustified(1000));
        detalle.ValorExtras = shared::Currency::fromUnits(12500);
        // Stores station 5's detail, with its two extra lines and their 12500.
        f.t.tables->details.CopiarDetalle(5);

        timekeeping::StationCommands &commands = f.console.commands();
        // Selects station 5, marks it as the origin and picks station 1, which takes the session;
        // station 5 is then selected again to check what is left there.
        commands.CmdPC_Click(5);
        f.console.state().CronometroOrigen = 5;
        commands.CmdPC_Click(1);
        commands.CmdPC_Click(5);
        f.console.panel().everyTick();
        QCOMPARE(f.console.panel().controls().LblInfoDer, QStringLiteral("$ 0 "));
        // Prints station 5's receipt; then station 1 is selected and stopped, and its receipt is
        // printed.
        f.icons.ImgFactura_Click();
        commands.CmdPC_Click(1);
        commands.CmdPause_Click();
        f.icons.ImgFactura_Click();

        const QList<platform::FakePrinters::Job> &jobs = f.printers.jobs();
        QCOMPARE(jobs.size(), 2);
        const QString &left = jobs.at(0).text;
        QVERIFY2(left.contains(QStringLiteral("TIEMPO EQ #05   00:02      0,00\r\n")),
                 qPrintable(left));
        QVERIFY2(left.contains(QStringLiteral("$ TOTAL       0,00\r\n")), qPrintable(left));
        QVERIFY2(!left.contains(QStringLiteral("RECARGA"))
                     && !left.contains(QStringLiteral("FOTOCOPIA")),
                 qPrintable(left));
        const QString &went = jobs.at(1).text;
        QVERIFY2(went.contains(QStringLiteral("TIEMPO EQ #01   00:02   1000,00\r\n") + extras),
                 qPrintable(went));
        // 1000 for the time plus 12500 for the extras gives 13500.
        QVERIFY2(went.contains(QStringLiteral("$ TOTAL   13500,00\r\n")), qPrintable(went));
        // The history charges station 5 nothing and station 1 only the 1000 for the time; the
        // extras stay out of Valor.
        QCOMPARE(f.t.lastEntry(5)->Valor, shared::Currency());
        QCOMPARE(f.t.lastEntry(1)->Valor, shared::Currency::fromUnits(1000));
    }

    void alarmClicks_data()
    {
        QTest::addColumn<bool>("soundOff");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("soundOffAfter");
        QTest::addColumn<bool>("soundOnAfter");

        // ImgAlarma holds which of the two sound icons is shown; a click on the shown one hides it
        // and shows the other.
        QTest::newRow("sound on: off") << false << true << QList<int> { 1 } << true << false;
        QTest::newRow("sound off: on") << true << false << QList<int> { 0 } << false << true;
        QTest::newRow("twice: back on") << false << true << QList<int> { 1, 0 } << false << true;
        QTest::newRow("hidden elements take no click")
            << false << false << QList<int> { 1, 0 } << false << false;
        QTest::newRow("the hidden element of the pair")
            << false << true << QList<int> { 0 } << false << true;
    }

    void alarmClicks()
    {
        QFETCH(bool, soundOff);
        QFETCH(bool, soundOn);
        QFETCH(QList<int>, clicks);
        QFETCH(bool, soundOffAfter);
        QFETCH(bool, soundOnAfter);
        IconsFixture f;
        f.console.state().ImgAlarma = { soundOff, soundOn };
        for (int index : clicks)
            f.icons.ImgAlarma_Click(index);
        QCOMPARE(f.console.state().ImgAlarma[0], soundOffAfter);
        QCOMPARE(f.console.state().ImgAlarma[1], soundOnAfter);
    }

    // The printer icon asks gate 9 without the work shift's bypass, also while a shift is open.
    void printerClick_data()
    {
        QTest::addColumn<bool>("allowed");

        QTest::newRow("allowed") << true;
        QTest::newRow("locked") << false;
    }

    void printerClick()
    {
        QFETCH(bool, allowed);
        IconsFixture f;
        f.console.state().EstadoTurno = -1;
        f.console.state().FuncionesBloqueadas = QStringLiteral("000000001000000000");
        f.t.functionLocks.permitir = allowed;
        f.icons.ImgImpresora_Click();
        // Exactly one question reaches the fake locks, with the arguments (1, 0), whatever the
        // answer.
        QCOMPARE(f.t.functionLocks.asked,
                 (QList<QPair<quint8, qint16>> { { quint8(1), qint16(0) } }));
        // The detail opens only when the locks allow it.
        QCOMPARE(f.printedPages.details, allowed ? 1 : 0);
    }

    void hovers_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("printerTag");
        QTest::addColumn<bool>("alarmTag0");
        QTest::addColumn<bool>("alarmTag1");

        QTest::newRow("sound on") << "alarma1" << 0 << "Desactivar Sonido Alarma" << false << false
                                  << true;
        QTest::newRow("sound off")
            << "alarma0" << 0 << "Activar Sonido Alarma" << false << true << false;
        QTest::newRow("printer") << "impresora" << 0 << "Abrir Detalle de Impresiones" << true
                                 << false << false;
        QTest::newRow("invoice, stopped station")
            << "factura" << 2 << "Imprimir Factura" << false << false << false;
        // On a running station the invoice hover leaves the caption as it was.
        QTest::newRow("invoice, running station")
            << "factura" << 1 << "sin cambio" << false << false << false;
    }

    void hovers()
    {
        QFETCH(QString, icon);
        QFETCH(int, selected);
        QFETCH(QString, hint);
        QFETCH(bool, printerTag);
        QFETCH(bool, alarmTag0);
        QFETCH(bool, alarmTag1);
        IconsFixture f;
        timekeeping::ConsoleState &estado = f.console.state();
        estado.CronometroSeleccionado = quint8(selected);
        // Set beforehand, so a hover that writes no hint leaves this caption in place.
        estado.ventana.LblFuncion3 = QStringLiteral("sin cambio");
        if (icon == QStringLiteral("alarma0"))
            f.icons.ImgAlarma_MouseMove(0);
        else if (icon == QStringLiteral("alarma1"))
            f.icons.ImgAlarma_MouseMove(1);
        else if (icon == QStringLiteral("impresora"))
            f.icons.ImgImpresora_MouseMove();
        else
            QCOMPARE(f.icons.ImgFactura_MouseMove(), QStringLiteral(" Caja "));
        QCOMPARE(estado.ventana.LblFuncion3, hint);
        const timekeeping::PanelControls &panel = f.console.panel().controls();
        // Each hover sets only its own icon's mark.
        QCOMPARE(panel.ImgImpresoraTag, printerTag);
        QCOMPARE(panel.ImgAlarmaTag[0], alarmTag0);
        QCOMPARE(panel.ImgAlarmaTag[1], alarmTag1);

        // The window's own pointer move takes every hover mark off again.
        f.console.panel().Form_MouseMove();
        QCOMPARE(panel.ImgImpresoraTag || panel.ImgAlarmaTag[0] || panel.ImgAlarmaTag[1], false);
    }
};

QTEST_GUILESS_MAIN(TestStatusIcons)
#include "tst_statusicons.moc"
