/*
 * Checks the text ExtrasSaleReceipt prints for an extras sale, using a receipts::Frame over a
 * temporary program folder that supplies the invoices, rates, clock and printing objects. Each
 * case prints once and expects a single printer job, made of the frame's head for number 42, the
 * expected body and the frame's tail. It then looks for the same text in the printing history file
 * and checks that the invoice number stays 42.
 */
#include "sales/extrassalereceipt.h"

#include "receipts.h"

#include <QRegularExpression>
#include <QTest>

using shared::Currency;

class TestExtrasSaleReceipt : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning fails the test. The Spanish locale gives the comma decimals in the expected
        // texts.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    }

    void text_data()
    {
        QTest::addColumn<QString>("detalle");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<float>("impuesto");
        QTest::addColumn<QString>("after"); // the receipt after its head

        const QString lines = QStringLiteral("CAFE            2       3000,00\r\n"
                                             "GASEOSA         1       1500,00\r\n"
                                             "PAPAS           3       4500,00\r\n");
        // Blanks around the lines are dropped. With 19% tax the total 9000 splits into a base of
        // 9000 / 1.19 = 7563,03 and a tax of 1436,97, the two adding up to 9000. The total prints
        // without decimals when they are zero.
        QTest::newRow("three articles, taxed")
            << QString("  " + lines + "  ") << qint64(900000) << 19.0f
            << QString(lines
                       + "===============================\r\n"
                         "                BASE    7563,03\r\n"
                         "       IMPUESTO(19%)    1436,97\r\n"
                         "===============================\r\n"
                         "             $ TOTAL       9000\r\n");
        // With no tax the BASE and IMPUESTO block is left out, and 12,50 is shown as 12,5.
        QTest::newRow("total with decimals")
            << QStringLiteral("CHOCOLATE       1         12,50\r\n") << qint64(1250) << 0.0f
            << QStringLiteral("CHOCOLATE       1         12,50\r\n"
                              "===============================\r\n"
                              "             $ TOTAL       12,5\r\n");
        // A zero total still prints the tax block, with 0 in each field.
        QTest::newRow("nothing to charge")
            << QStringLiteral("AGUA            1          0,00\r\n") << qint64(0) << 19.0f
            << QStringLiteral("AGUA            1          0,00\r\n"
                              "===============================\r\n"
                              "                BASE          0\r\n"
                              "       IMPUESTO(19%)          0\r\n"
                              "===============================\r\n"
                              "             $ TOTAL          0\r\n");
    }

    // The sale's lines as built, the tax block from the total, and the total as a plain amount;
    // printed and kept under the number the sale has already taken.
    void text()
    {
        QFETCH(QString, detalle);
        QFETCH(qint64, cents);
        QFETCH(float, impuesto);
        QFETCH(QString, after);
        const std::unique_ptr<QTemporaryDir> dir
            = testfiles::newProgramFolder(QStringLiteral("Recursos"));
        QVERIFY(dir);
        receipts::Frame frame(dir->path());
        frame.facturas.FormatoFactura.Impuesto = impuesto;
        sales::ExtrasSaleReceipt receipt(
            { frame.facturas, frame.tarifas, frame.clock, frame.impresion });

        // cents are scaled from hundredths to the currency's raw units through kScale.
        receipt.ImprimirFacturaExtra(Currency::fromRaw(cents * Currency::kScale / 100), detalle);
        const QString expected = receipts::Frame::head(42) + after + receipts::Frame::tail();
        QCOMPARE(frame.printers.jobs().size(), 1);
        QCOMPARE(frame.printers.jobs().at(0).text, expected);
        // The history file is read as bytes, so the expected text is compared in Latin-1.
        QVERIFY(testfiles::fileBytes(frame.impresion.historyPath()).contains(expected.toLatin1()));
        QCOMPARE(frame.facturas.FormatoFactura.NumeroFactura, 42);
    }
};

QTEST_GUILESS_MAIN(TestExtrasSaleReceipt)
#include "tst_extrassalereceipt.moc"
