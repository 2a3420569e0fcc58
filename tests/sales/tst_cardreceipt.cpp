/*
 * Checks the text of the prepaid card receipt that sales::CardReceipt sends to the printer, using
 * a receipt frame built over a temporary program folder. Each data row sets the holder's name and
 * the tax rate. The test prints the same receipt twice and compares both printer jobs: the head
 * and tail come from the frame, and the body comes from the row.
 */
#include "sales/cardreceipt.h"

#include "receipts.h"

#include <QRegularExpression>
#include <QTest>

using shared::Currency;

class TestCardReceipt : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning at all fails the test, since the pattern matches every message.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // The Spanish locale gives the comma decimals of the expected amounts, such as 10000,00.
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    }

    void text_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<float>("impuesto");
        QTest::addColumn<QString>("after"); // the receipt after its head

        // Lines shared by both rows: the points, then the minutes consumed and available with
        // their amounts; every line ends in CRLF.
        const QString lines = QStringLiteral("PUNTOS ACUM     12\r\n"
                                             "MIN/CONSUMO     0          0,00\r\n"
                                             "MIN/DISPONI     300    10000,00\r\n"
                                             "\r\n");
        // The name is padded to 30 characters but the receipt shows only its first 15, hence
        // "MARIA FERNANDA " with its trailing space.
        QTest::newRow("long name, untaxed")
            << QStringLiteral("MARIA FERNANDA GOMEZ").leftJustified(30) << 0.0f
            << QString("TAR/PREPAGO     MARIA FERNANDA \r\n" + lines
                       + "===============================\r\n"
                         "             $ TOTAL   10000,00\r\n");
        // With 19% tax the total is split into base 10000 / 1.19 = 8403,36 and tax 10000 - 8403,36
        // = 1596,64.
        QTest::newRow("short name, taxed") << QStringLiteral("ANA").leftJustified(30) << 19.0f
                                           << QString("TAR/PREPAGO     ANA            \r\n" + lines
                                                      + "===============================\r\n"
                                                        "                BASE    8403,36\r\n"
                                                        "       IMPUESTO(19%)    1596,64\r\n"
                                                        "===============================\r\n"
                                                        "             $ TOTAL   10000,00\r\n");
    }

    // A card sold with 300 minutes for 10000 and holding 12 points. Each receipt takes the next
    // number: the one after a station receipt numbered 00042 is 00043, and the next 00044.
    void text()
    {
        QFETCH(QString, nombre);
        QFETCH(float, impuesto);
        QFETCH(QString, after);
        const std::unique_ptr<QTemporaryDir> dir
            = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(dir);
        receipts::Frame frame(dir->path());
        // The tax rate is read from the invoice format; at 0 the base and tax lines are left out.
        frame.facturas.FormatoFactura.Impuesto = impuesto;
        sales::CardReceipt receipt({ frame.facturas, frame.tarifas, frame.clock, frame.impresion });

        for (int i = 0; i < 2; ++i)
            receipt.ImprimirFacturaTarjeta(nombre, 300, Currency::fromUnits(10000), 12);
        const QList<platform::FakePrinters::Job> &jobs = frame.printers.jobs();
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs.at(0).text, receipts::Frame::head(43) + after + receipts::Frame::tail());
        QCOMPARE(jobs.at(1).text, receipts::Frame::head(44) + after + receipts::Frame::tail());
        // The invoice format's counter keeps the last number used.
        QCOMPARE(frame.facturas.FormatoFactura.NumeroFactura, 44);
    }
};

QTEST_GUILESS_MAIN(TestCardReceipt)
#include "tst_cardreceipt.moc"
