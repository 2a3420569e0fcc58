/*
 * Drives the station receipt builder over a five-station console with a fake clock, beep and
 * printers. It checks the receipt body and total text for timed and card sessions, the invoice
 * numbering and the history file written on each print, and that nothing comes out without a valid
 * selected station. Each test gets a fresh temporary program folder and a fresh Console from init,
 * so numbering and history start over every time. Amounts are set in whole units, and the Spanish
 * locale prints them with a decimal comma.
 */
#include "reports/invoicesettings.h"
#include "reports/receiptprinter.h"
#include "reports/stationreceipt.h"

#include "platform/fake/fakebeep.h"
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakeprinters.h"
#include "shared/datetext.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"
#include "timekeeping/stationdetails.h"

#include "../testfiles.h"

#include <QRegularExpression>
#include <QTest>

using reports::StationReceipt;
using shared::Currency;
using shared::FixedText;

namespace {

// Turns whole units into a Currency by multiplying by Currency::kScale, so units(6000) is the
// amount the receipt prints as 6000,00.
Currency units(qint64 value)
{
    return Currency::fromRaw(value * Currency::kScale);
}

} // namespace

class TestStationReceipt : public QObject
{
    Q_OBJECT

private:
    // The console's tables with five stations, and the receipt over them.
    struct Console
    {
        // Members are built in declaration order, not in the order of this list. So beep, printers
        // and every table handed on must stay declared above facturas, impresion and receipt.
        explicit Console(const QString &folder)
            : details(folder)
            , tarifas(folder)
            , facturas(folder, beep)
            , impresion(folder, printers)
            , receipt({ estado, details, tarifas, facturas, clock, impresion })
        {
            // Five stations, so station 5 is the last valid one and a selection of 6 falls outside
            // the table.
            for (int i = 0; i < 5; ++i)
                estado.addStation(shared::RegistroCronometro(), timekeeping::StationButton());
            facturas.FormatoFactura.Prefijo = FixedText(QStringLiteral("F\x1B"));
            // With 41 stored and the number advanced before each print, the first receipt
            // printsAndKeeps makes is numbered 42 and the next 43.
            facturas.FormatoFactura.NumeroFactura = 41;
        }

        timekeeping::ConsoleState estado;
        timekeeping::StationDetails details;
        timekeeping::RateTables tarifas;
        platform::FakeBeep beep;
        reports::InvoiceSettings facturas;
        platform::FakeClock clock { QDateTime(QDate(2026, 9, 14), QTime(17, 5)) };
        platform::FakePrinters printers;
        reports::ReceiptPrinter impresion;
        StationReceipt receipt;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Console> m_console;

    Console &console() { return *m_console; }
    void
    setStation(int station, qint64 seconds, Currency valor, const QString &detalle, Currency extras)
    {
        // Writes straight into the console's stopwatch record: the span of seconds becomes the
        // time, and valor is the time charge.
        shared::RegistroCronometro &c = console().estado.cronometro(station);
        c.Tiempo = shared::RecordVariant::fromDate(shared::spanFromSeconds(seconds));
        c.Valor = valor;
        c.Detenido = -1;
        timekeeping::RegistroDetalle &d = console().details.detalle(station);
        // Padded with spaces to 1000 characters. The expected bodies show trailing blanks dropped,
        // so CAFE padded this way still ends the card body as CAFE.
        d.Detalle = FixedText(detalle.leftJustified(1000));
        d.ValorExtras = extras;
    }
    void setCard(int station, const QString &nombre, qint32 puntos, qint32 minutos)
    {
        timekeeping::RegistroTarjeta &t = console().details.cardSession(station);
        // Padded to 30. The card line shows only the first 15 characters, so MARIA FERNANDA GOMEZ
        // prints as MARIA FERNANDA followed by one space.
        t.Nombre = FixedText(nombre.leftJustified(30));
        t.Puntos = puntos;
        t.MinutosDisponibles = minutos;
    }

private slots:
    void init()
    {
        // The pattern matches any message, so any warning logged during a test fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Spanish formatting gives the comma in 6000,00 and the month SEP in the printed date.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        m_dir = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(m_dir);
        // A new Console per test resets the invoice number, the history file and the printer jobs.
        m_console = std::make_unique<Console>(m_dir->path());
    }

    void body_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("detalle");
        QTest::addColumn<qint64>("extras");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("total");

        const QString cafe = QStringLiteral("CAFE            2       3000,00\r\n");
        // 5440 seconds are 90 minutes and 40 seconds and show as 01:30, with the seconds dropped.
        // The note loses its two leading spaces, and the total 9000,00 is time plus extras.
        QTest::newRow("charged, with extras")
            << qint64(5440) << qint64(6000) << QString("  " + cafe) << qint64(3000)
            << QString("TIEMPO EQ #05   01:30   6000,00\r\n" + cafe) << "9000,00";
        // A zero charge still gets its amount, right-aligned as 0,00, and the extras alone make
        // the total.
        QTest::newRow("free time")
            << qint64(600) << qint64(0) << cafe << qint64(3000)
            << QString("TIEMPO EQ #05   00:10      0,00\r\n" + cafe) << "3000,00";
        // An empty note with no extras leaves only the time line.
        QTest::newRow("no extras or notes")
            << qint64(60) << qint64(500) << "" << qint64(0) << "TIEMPO EQ #05   00:01    500,00\r\n"
            << "500,00";
        // 90000 seconds are 25 hours; the whole day is dropped, leaving 01:00.
        QTest::newRow("a day and an hour") << qint64(90000) << qint64(100) << "" << qint64(0)
                                           << "TIEMPO EQ #05   01:00    100,00\r\n"
                                           << "100,00";
        // The note follows the time line with its leading spaces trimmed and no trailing line
        // break.
        QTest::newRow("notes without a break")
            << qint64(60) << qint64(500) << "  Cliente frecuente" << qint64(0)
            << "TIEMPO EQ #05   00:01    500,00\r\nCliente frecuente"
            << "500,00";
        // The amount takes nine characters after a space and ends at column 31. 1000000,00 is ten
        // characters, so it is not cut but pushes the line to 32.
        QTest::newRow("charge wider than its column")
            << qint64(60) << qint64(1000000) << "" << qint64(0)
            << "TIEMPO EQ #05   00:01 1000000,00\r\n"
            << "1000000,00";
    }

    void body()
    {
        QFETCH(qint64, seconds);
        QFETCH(qint64, valor);
        QFETCH(QString, detalle);
        QFETCH(qint64, extras);
        QFETCH(QString, body);
        QFETCH(QString, total);
        setStation(5, seconds, units(valor), detalle, units(extras));
        // contenido returns an optional; QVERIFY ends the test before an empty one is
        // dereferenced.
        const std::optional<reports::ReceiptContent> content = console().receipt.contenido(5);
        QVERIFY(content);
        QCOMPARE(content->body, body);
        QCOMPARE(content->totalText, total);
        // The numeric total is checked apart from its text.
        QCOMPARE(content->total, units(valor + extras));
    }

    void cardBody_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("body");

        // 4500 seconds are 75 minutes consumed. The 12 points and 45 available minutes come from
        // setCard, and a blank line separates the card lines from the note.
        QTest::newRow("long name") << "MARIA FERNANDA GOMEZ" << qint64(4500)
                                   << "TAR/PREPAGO     MARIA FERNANDA \r\n"
                                      "PUNTOS ACUM     12\r\n"
                                      "MIN/CONSUMO     75         0,00\r\n"
                                      "MIN/DISPONI     45\r\n"
                                      "\r\n"
                                      "CAFE";
        // 90059 seconds are one day plus 3659 seconds; the day is dropped and the rest shows as 60
        // minutes. A short name is padded to the same 15 characters.
        QTest::newRow("short name, over a day") << "ANA" << qint64(90059)
                                                << "TAR/PREPAGO     ANA            \r\n"
                                                   "PUNTOS ACUM     12\r\n"
                                                   "MIN/CONSUMO     60         0,00\r\n"
                                                   "MIN/DISPONI     45\r\n"
                                                   "\r\n"
                                                   "CAFE";
    }

    // A card session: the card's lines take the place of the time line; the total is the
    // extras.
    void cardBody()
    {
        QFETCH(QString, nombre);
        QFETCH(qint64, seconds);
        QFETCH(QString, body);
        // The time charge is zero, so the receipt total comes only from the 1500 of extras.
        setStation(2, seconds, Currency(), QStringLiteral("CAFE"), units(1500));
        setCard(2, nombre, 12, 45);
        const std::optional<reports::ReceiptContent> content = console().receipt.contenido(2);
        QVERIFY(content);
        QCOMPARE(content->body, body);
        QCOMPARE(content->totalText, QStringLiteral("1500,00"));
    }

    // Each click advances the number first: two receipts, consecutive numbers, newest first in
    // the history, and the text printed is the text kept.
    void printsAndKeeps()
    {
        // Selecting station 3 through CronometroSeleccionado is what makes ImprimirFacturaEquipo
        // print it.
        setStation(3, 5440, units(6000), QString(), Currency());
        console().estado.CronometroSeleccionado = 3;
        for (int i = 0; i < 2; ++i) {
            console().facturas.CopiarFactura(0);
            console().receipt.ImprimirFacturaEquipo();
        }
        // A reference to the fake's job list, so the later size check sees jobs added after this
        // line.
        const QList<platform::FakePrinters::Job> &jobs = console().printers.jobs();
        QCOMPARE(jobs.size(), 0); // no printer installed
        const QByteArray history = testfiles::fileBytes(console().impresion.historyPath());
        // The history keeps the newest receipt first, so 43 must be found before 42.
        const qsizetype second = history.indexOf("F [00043]");
        const qsizetype first = history.indexOf("F [00042]");
        QVERIFY(second > 0 && first > second);
        QVERIFY(history.contains("TIEMPO EQ #03   01:30   6000,00\r\n"
                                 "===============================\r\n"
                                 "             $ TOTAL    6000,00\r\n"));
        QVERIFY(history.contains("FECHA 14-SEP-26      HORA 17:05\r\n"));

        // With a default printer, the next print becomes one job. The history then starts with
        // three CRLFs, that job's text in Latin-1 and a CRLF, so the newest entry is exactly the
        // printed text.
        console().printers.setDefault(QStringLiteral("Caja"));
        console().receipt.ImprimirFacturaEquipo();
        QCOMPARE(jobs.size(), 1);
        QVERIFY(testfiles::fileBytes(console().impresion.historyPath())
                    .startsWith("\r\n\r\n\r\n" + jobs.constFirst().text.toLatin1() + "\r\n"));
    }

    void noStationNoReceipt_data()
    {
        QTest::addColumn<int>("selected");

        QTest::newRow("none selected") << 0;
        QTest::newRow("beyond the table") << 6;
    }

    void noStationNoReceipt()
    {
        QFETCH(int, selected);
        console().printers.setDefault(QStringLiteral("Caja"));
        // Narrowed to quint8: 0 selects nothing and 6 is past the five stations.
        console().estado.CronometroSeleccionado = quint8(selected);
        console().receipt.ImprimirFacturaEquipo();
        QVERIFY(console().printers.jobs().isEmpty());
        // Not even an empty history file is created.
        QVERIFY(!QFileInfo::exists(console().impresion.historyPath()));
    }
};

QTEST_GUILESS_MAIN(TestStationReceipt)
#include "tst_stationreceipt.moc"
