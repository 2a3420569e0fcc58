#include "tests/platform/pdftext.h"
#include "tests/system/cupsserver.h"
#include "tests/system/readyprogram.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "reports/receipttext.h"
#include "reports/registrofactura.h"
#include "shared/ansitext.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"
#include "shared/windowlook.h"
#include "timekeeping/registrotarifa.h"
#include "timekeeping/stationdetails.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

// After every Qt header: Xlib's macros clash with Qt's names.
#include "tests/platform/xsession.h"

using shared::Currency;
using shared::FixedText;

namespace {

// Two queues: the operator's receipt printer and the office printer, the system's default.
const QString kReceiptPrinter = QStringLiteral("Recibos");
const QString kOfficePrinter = QStringLiteral("Oficina");

// The settings as the operator saved them: the receipt printer, a tax rate, the last number.
reports::RegistroFactura settings(const QString &printer)
{
    reports::RegistroFactura f;
    f.Impresora = FixedText(printer.leftJustified(reports::RegistroFactura::kImpresora));
    f.DimFuente = 10;
    f.Encabezado = FixedText(QStringLiteral("          K r o n e l\r\n"
                                            "    EXIJA SIEMPRE SU FACTURA\r\n")
                                 .leftJustified(reports::RegistroFactura::kTextLength));
    f.Prefijo = FixedText(QStringLiteral("FACTURA\x1B"));
    f.NumeroFactura = 41;
    f.Impuesto = 16;
    f.PiePagina = FixedText(QStringLiteral("    ¡GRACIAS POR PREFERIRNOS!")
                                .leftJustified(reports::RegistroFactura::kTextLength));
    return f;
}

// Station 1 stopped after 1:30:40 and charged 6000; station 2 runs, so that the five-second save
// shows the console's clock at work.
QList<shared::RegistroCronometro> stations()
{
    shared::RegistroCronometro charged = fixture::estacion(5440, std::nullopt, -1);
    charged.Valor = Currency::fromUnits(6000);
    return { charged, fixture::estacion(600) };
}

// Station 1's receipt with `number`, as the console builds it at `moment`.
QString receiptAt(qint32 number, const QDateTime &moment)
{
    reports::RegistroFactura f = settings(kReceiptPrinter);
    f.NumeroFactura = number;
    const reports::ReceiptContent content { QStringLiteral("TIEMPO EQ #01   01:30   6000,00\r\n"),
                                            Currency::fromUnits(6000),
                                            QStringLiteral("6000,00") };
    return reports::receiptText(f, u'$', moment, content, QLocale(QStringLiteral("es_ES")));
}

// The receipt with `number` that `history` holds, built in a minute from `from` to `to`; empty
// when there is none.
QString receiptIn(const QString &history, qint32 number, const QDateTime &from, const QDateTime &to)
{
    const QTime start(from.time().hour(), from.time().minute());
    for (QDateTime minute(from.date(), start); minute <= to; minute = minute.addSecs(60)) {
        const QString receipt = receiptAt(number, minute);
        if (history.contains(receipt))
            return receipt;
    }
    return {};
}

std::optional<reports::RegistroFactura> savedSettings(const QString &path)
{
    const std::optional<QByteArray> bytes = shared::readWholeFile(path);
    reports::RegistroFactura f;
    if (!bytes || bytes->size() != reports::RegistroFactura::kLength || !f.decode(*bytes))
        return std::nullopt;
    return f;
}

QString historyOf(const QString &path)
{
    return shared::ansi::decode(shared::readWholeFile(path).value_or(QByteArray()));
}

// The programs that the tests print and click through: each test requires them before anything
// else, so that outside CI a missing one skips it.
constexpr std::array kRealParts
    = { "cupsd", "lpadmin", "lpstat", "pdftotext", "Xvfb", "openbox", "xdotool" };

// The extras lines that a sale of a top-up and a photocopy writes into a station's notes.
const QString kExtras = QStringLiteral("RECARGA         1      10000,00\r\n"
                                       "FOTOCOPIA       1       2500,00\r\n");

} // namespace

// Station receipts from the real console, through a real print system into a PDF, and into the
// invoice history.
class TestReceiptPrinting : public QObject
{
    Q_OBJECT

private:
    // A shop at work: its program folder after the first run, a print system with the receipt
    // printer and the office printer (the system's default), an X display, and the console on
    // them.
    struct Shop
    {
        QTemporaryDir dir;
        std::unique_ptr<readyprogram::ProgramFolder> folder;
        std::unique_ptr<cupsserver::CupsServer> cups;
        xsession::XSession x;
        QProcess console;
        qulonglong window = 0;

        Shop() = default;
        Shop(const Shop &) = delete;
        Shop &operator=(const Shop &) = delete;
        ~Shop() { readyprogram::killProcess(console); }

        QString settingsFile() const
        {
            return folder->filePath(QStringLiteral("Recursos/Kronel.FCT"));
        }
        QString history() const { return folder->filePath(QStringLiteral("Recursos/Kronel.HFC")); }
        QString pdf(const QString &queue) const { return dir.filePath(queue + ".pdf"); }

        bool press(const QStringList &keys) const
        {
            return xdotool::typeInto(x.name(), window, keys);
        }
        bool clickInvoiceIcon() const
        {
            return xdotool::clickAt(
                x.name(), window, shared::rectFromTwips(1485, 5260, 480, 480).center());
        }
        // Waits until `number` - 41 receipts have been printed on `queue` and kept in the history.
        bool printed(const QString &queue, qint32 number) const
        {
            return readyprogram::waitUntil(
                [&] {
                    return cups->jobs(queue, QStringLiteral("completed")).size() == number - 41
                        && cups->jobs(queue, QStringLiteral("not-completed")).isEmpty()
                        && historyOf(history()).count(QStringLiteral("FACTURA [")) == number - 41;
                },
                cupsserver::jobMs);
        }
    };

    // Opens `shop` on `stations`, with the receipt settings naming the printer `saved`; `prepare`
    // writes what else the program folder holds before the console starts. Ready once the
    // console's window is up and its clock has run. The caller checks QTest::currentTestFailed().
    // QtTest's macros make a long set-up "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    static void open(Shop &shop,
                     const QList<shared::RegistroCronometro> &stations,
                     const QString &saved,
                     const std::function<bool(const QString &)> &prepare = {})
    {
        QVERIFY(shop.dir.isValid());
        shop.folder = std::make_unique<readyprogram::ProgramFolder>(shop.dir.path());
        readyprogram::ProgramFolder &folder = *shop.folder;
        VERIFY_PROGRAM_FOLDER(folder);
        QVERIFY(folder.skipFirstRun());
        QVERIFY(fixture::writeStations(folder.path(), stations));
        QVERIFY(shared::saveWholeFile(shop.settingsFile(),
                                      settings(saved).encode().value_or(QByteArray())));
        if (prepare)
            QVERIFY(prepare(folder.path()));

        shop.cups
            = std::make_unique<cupsserver::CupsServer>(shop.dir.filePath(QStringLiteral("cups")));
        cupsserver::CupsServer &cups = *shop.cups;
        const QString started = cups.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        for (const QString &queue : { kReceiptPrinter, kOfficePrinter }) {
            const QString added = cups.addPdfPrinter(queue, shop.pdf(queue));
            QVERIFY2(added.isEmpty(), qPrintable(added));
        }
        const QString madeDefault = cups.setDefaultPrinter(kOfficePrinter);
        QVERIFY2(madeDefault.isEmpty(), qPrintable(madeDefault));

        const QString xStarted = shop.x.start();
        QVERIFY2(xStarted.isEmpty(), qPrintable(xStarted));
        QVERIFY(shop.x.startReadyWindowManager());

        QProcessEnvironment environment
            = folder.withoutSystemBus(folder.environment(shop.x.name()));
        cups.addTo(environment);
        const QByteArray written
            = shared::readWholeFile(fixture::stationFile(folder.path())).value_or(QByteArray());
        // Its main window is up and its clock has run.
        QList<qulonglong> windows;
        readyprogram::startConsole(folder, shop.console, environment, [&] {
            windows = xdotool::windowsTitled(shop.x.name(), QStringLiteral("Kronel"));
            return windows.size() == 1
                && shared::readWholeFile(fixture::stationFile(folder.path())).value_or(QByteArray())
                != written;
        });
        shop.window = windows.value(0);
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void stationReceiptsReachThePrinter_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("printedOn");
        QTest::newRow("the saved printer, not the default") << kReceiptPrinter << kReceiptPrinter;
        QTest::newRow("saved printer gone: the default")
            << QStringLiteral("Caja 2") << kOfficePrinter;
    }

    // The operator selects the stopped station with its function key and clicks the invoice
    // icon twice: each click prints a receipt under the next number, whole and in its columns,
    // and the same text goes in front of the history.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void stationReceiptsReachThePrinter()
    {
        QFETCH(QString, saved);
        QFETCH(QString, printedOn);
        for (const char *program : kRealParts)
            REQUIRE_REAL_PART(realpart::installed(program), "a program of CUPS, X or poppler");
        Shop shop;
        open(shop, stations(), saved);
        if (QTest::currentTestFailed())
            return;

        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(shop.press({ QStringLiteral("F1") }));
        const QString history = shop.history();
        const QString pdf = shop.pdf(printedOn);
        QStringList receipts; // newest first
        for (qint32 number : { 42, 43 }) {
            QVERIFY(shop.clickInvoiceIcon());
            QVERIFY2(shop.printed(printedOn, number),
                     shop.cups->errorLog().right(cupsserver::kLogTail).constData());

            // The text bears the minute it was built in, somewhere between the first click and
            // now; the job wrote the PDF afresh.
            const QString receipt
                = receiptIn(historyOf(history), number, before, QDateTime::currentDateTime());
            QVERIFY2(!receipt.isEmpty(), qPrintable(historyOf(history)));
            QCOMPARE(pdftext::printedLines(pdftext::pdfWords(pdf)), pdftext::visibleLines(receipt));
            receipts.prepend(receipt);
        }
        const QString idle = printedOn == kReceiptPrinter ? kOfficePrinter : kReceiptPrinter;
        QVERIFY(shop.cups->jobs(idle, QStringLiteral("all")).isEmpty());
        QVERIFY(!QFileInfo::exists(shop.pdf(idle)));

        const QString gap = QStringLiteral("\r\n\r\n\r\n");
        QCOMPARE(historyOf(history),
                 gap + receipts.at(0) + QStringLiteral("\r\n") + gap + gap + receipts.at(1)
                     + QStringLiteral("\r\n") + gap + QStringLiteral("\r\n\r\n"));
        const QStringList lines = pdftext::visibleLines(receipts.at(0));
        QVERIFY(lines.contains(QStringLiteral("FACTURA [00043]")));
        QVERIFY(lines.contains(QStringLiteral("TIEMPO EQ #01   01:30   6000,00")));
        QVERIFY(lines.contains(QStringLiteral("             $ TOTAL    6000,00")));

        const std::optional<reports::RegistroFactura> kept = savedSettings(shop.settingsFile());
        QVERIFY(kept);
        QCOMPARE(kept->NumeroFactura, 43);
    }

    // A session of two minutes with 12500 of extras, moved from station 5 to the stopped station
    // 1 with Ctrl+V: station 5's receipt asks for nothing, and station 1's, once it is stopped,
    // bills the time and the extras.
    // QtTest's macros make a long test "complex".
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void movedSessionIsBilledWhereItWent()
    {
        for (const char *program : kRealParts)
            REQUIRE_REAL_PART(realpart::installed(program), "a program of CUPS, X or poppler");
        const shared::RegistroCronometro stopped = fixture::estacion(60, std::nullopt, -1);
        Shop shop;
        open(shop,
             { stopped, stopped, stopped, stopped, fixture::estacion(120) },
             kReceiptPrinter,
             [](const QString &program) {
                 const QList<timekeeping::RegistroTarifa> rate
                     = { timekeeping::RegistroTarifa::fromText(QStringLiteral("15 = 1000*")) };
                 timekeeping::StationDetails details(program);
                 details.CargarDetalle();
                 details.detalle(5).Detalle = FixedText(kExtras.leftJustified(1000));
                 details.detalle(5).ValorExtras = Currency::fromUnits(12500);
                 details.CopiarDetalle(5);
                 return shared::saveRecords(program + QStringLiteral("/Recursos/Kronel.EMP"),
                                            std::span(rate))
                     .done();
             });
        if (QTest::currentTestFailed())
            return;

        QVERIFY(shop.press({ QStringLiteral("F5"),
                             QStringLiteral("ctrl+v"),
                             QStringLiteral("F1"),
                             QStringLiteral("F5") }));
        QVERIFY(shop.clickInvoiceIcon());
        QVERIFY2(shop.printed(kReceiptPrinter, 42),
                 shop.cups->errorLog().right(cupsserver::kLogTail).constData());
        QVERIFY(shop.press({ QStringLiteral("F1"), QStringLiteral("space") }));
        QVERIFY(shop.clickInvoiceIcon());
        QVERIFY2(shop.printed(kReceiptPrinter, 43),
                 shop.cups->errorLog().right(cupsserver::kLogTail).constData());

        // Newest first: station 1's receipt, then station 5's.
        const QString history = historyOf(shop.history());
        const qsizetype second = history.indexOf(QStringLiteral("FACTURA [00043]"));
        const qsizetype first = history.indexOf(QStringLiteral("FACTURA [00042]"));
        QVERIFY2(second >= 0 && first > second, qPrintable(history));
        const QString went = history.mid(second, first - second);
        const QString left = history.mid(first);
        QVERIFY2(QRegularExpression(QStringLiteral("TIEMPO EQ #05   00:0\\d      0,00\r\n"))
                     .match(left)
                     .hasMatch(),
                 qPrintable(left));
        QVERIFY2(left.contains(QStringLiteral("             $ TOTAL       0,00\r\n")),
                 qPrintable(left));
        QVERIFY2(QRegularExpression(QStringLiteral("TIEMPO EQ #01   00:0\\d   1000,00\r\n")
                                    + QRegularExpression::escape(kExtras))
                     .match(went)
                     .hasMatch(),
                 qPrintable(went));
        QVERIFY2(went.contains(QStringLiteral("             $ TOTAL   13500,00\r\n")),
                 qPrintable(went));
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrinting)
#include "tst_receiptprinting.moc"
