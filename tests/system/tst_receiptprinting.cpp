#include "tests/platform/pdftext.h"
#include "tests/system/cupsserver.h"
#include "tests/system/readyprogram.h"
#include "tests/system/xdotool.h"
#include "tests/timekeeping/fixture.h"

#include "reports/receipttext.h"
#include "reports/registrofactura.h"
#include "shared/ansitext.h"
#include "shared/wholefile.h"
#include "shared/windowlook.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

// Station receipts from the real console, through a real print system into a PDF, and into the
// invoice history.
class TestReceiptPrinting : public QObject
{
    Q_OBJECT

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
    void stationReceiptsReachThePrinter()
    {
        QFETCH(QString, saved);
        QFETCH(QString, printedOn);
        for (const char *program :
             { "cupsd", "lpadmin", "lpstat", "pdftotext", "Xvfb", "openbox", "xdotool" })
            REQUIRE_REAL_PART(realpart::installed(program), "a program of CUPS, X or poppler");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        readyprogram::ProgramFolder folder(dir.path());
        VERIFY_PROGRAM_FOLDER(folder);
        QVERIFY(folder.skipFirstRun());
        QVERIFY(fixture::writeStations(folder.path(), stations()));
        const QString settingsFile = folder.filePath(QStringLiteral("Recursos/Kronel.FCT"));
        QVERIFY(
            shared::saveWholeFile(settingsFile, settings(saved).encode().value_or(QByteArray())));

        cupsserver::CupsServer cups(dir.filePath(QStringLiteral("cups")));
        const QString started = cups.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        for (const QString &queue : { kReceiptPrinter, kOfficePrinter }) {
            const QString added = cups.addPdfPrinter(queue, dir.filePath(queue + ".pdf"));
            QVERIFY2(added.isEmpty(), qPrintable(added));
        }
        const QString madeDefault = cups.setDefaultPrinter(kOfficePrinter);
        QVERIFY2(madeDefault.isEmpty(), qPrintable(madeDefault));

        xsession::XSession x;
        const QString xStarted = x.start();
        QVERIFY2(xStarted.isEmpty(), qPrintable(xStarted));
        QVERIFY(x.startReadyWindowManager());

        QProcessEnvironment environment = folder.withoutSystemBus(folder.environment(x.name()));
        cups.addTo(environment);
        const QByteArray written
            = shared::readWholeFile(fixture::stationFile(folder.path())).value_or(QByteArray());
        QProcess console;
        auto stop = qScopeGuard([&] { readyprogram::killProcess(console); });
        // Its main window is up and its clock has run.
        QList<qulonglong> windows;
        readyprogram::startConsole(folder, console, environment, [&] {
            windows = xdotool::windowsTitled(x.name(), QStringLiteral("Kronel"));
            return windows.size() == 1
                && shared::readWholeFile(fixture::stationFile(folder.path())).value_or(QByteArray())
                != written;
        });
        if (QTest::currentTestFailed())
            return;

        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(xdotool::typeInto(x.name(), windows.first(), { QStringLiteral("F1") }));
        const QPoint icon = shared::rectFromTwips(1485, 5260, 480, 480).center();
        const QString history = folder.filePath(QStringLiteral("Recursos/Kronel.HFC"));
        const QString pdf = dir.filePath(printedOn + ".pdf");
        QStringList receipts; // newest first
        for (qint32 number : { 42, 43 }) {
            QVERIFY(xdotool::run(x.name(),
                                 { QStringLiteral("mousemove"),
                                   QStringLiteral("--window"),
                                   QString::number(windows.first()),
                                   QString::number(icon.x()),
                                   QString::number(icon.y()),
                                   QStringLiteral("click"),
                                   QStringLiteral("1") })
                        .ok);
            QVERIFY2(readyprogram::waitUntil(
                         [&] {
                             return cups.jobs(printedOn, QStringLiteral("completed")).size()
                                 == number - 41
                                 && cups.jobs(printedOn, QStringLiteral("not-completed")).isEmpty()
                                 && historyOf(history).count(QStringLiteral("FACTURA ["))
                                 == number - 41;
                         },
                         cupsserver::jobMs),
                     cups.errorLog().right(cupsserver::kLogTail).constData());

            // The text bears the minute it was built in, somewhere between the first click and
            // now; the job wrote the PDF afresh.
            const QString receipt
                = receiptIn(historyOf(history), number, before, QDateTime::currentDateTime());
            QVERIFY2(!receipt.isEmpty(), qPrintable(historyOf(history)));
            QCOMPARE(pdftext::printedLines(pdftext::pdfWords(pdf)), pdftext::visibleLines(receipt));
            receipts.prepend(receipt);
        }
        const QString idle = printedOn == kReceiptPrinter ? kOfficePrinter : kReceiptPrinter;
        QVERIFY(cups.jobs(idle, QStringLiteral("all")).isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath(idle + ".pdf")));

        const QString gap = QStringLiteral("\r\n\r\n\r\n");
        QCOMPARE(historyOf(history),
                 gap + receipts.at(0) + QStringLiteral("\r\n") + gap + gap + receipts.at(1)
                     + QStringLiteral("\r\n") + gap + QStringLiteral("\r\n\r\n"));
        const QStringList lines = pdftext::visibleLines(receipts.at(0));
        QVERIFY(lines.contains(QStringLiteral("FACTURA [00043]")));
        QVERIFY(lines.contains(QStringLiteral("TIEMPO EQ #01   01:30   6000,00")));
        QVERIFY(lines.contains(QStringLiteral("             $ TOTAL    6000,00")));

        const std::optional<reports::RegistroFactura> kept = savedSettings(settingsFile);
        QVERIFY(kept);
        QCOMPARE(kept->NumeroFactura, 43);
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrinting)
#include "tst_receiptprinting.moc"
