#include "tests/platform/pdftext.h"

#include "platform/linux/qtprinters.h"
#include "reports/receipttext.h"
#include "tests/warnings.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A receipt through Qt's print system, into a PDF file whose text is read back with pdftotext
// (poppler-utils, installed by the project's scripts).
class TestQtPrinters : public QObject
{
    Q_OBJECT

private:
    static QString receipt()
    {
        reports::RegistroFactura f;
        f.Encabezado = shared::FixedText(QStringLiteral("          K r o n e l\r\n"));
        f.Prefijo = shared::FixedText(QStringLiteral("FACTURA\x1B"));
        f.NumeroFactura = 7;
        f.Impuesto = 12;
        f.PiePagina = shared::FixedText(QStringLiteral("    GRACIAS POR PREFERIRNOS"));
        const reports::ReceiptContent content {
            QStringLiteral(
                "TIEMPO EQ #05   01:30    980,02\r\nCAFE            2         20,00\r\n"),
            shared::Currency::fromRaw(10000200),
            QStringLiteral("1000,02"),
        };
        return reports::receiptText(f,
                                    u'$',
                                    QDateTime(QDate(2026, 9, 14), QTime(17, 5)),
                                    content,
                                    QLocale(QStringLiteral("es_ES")));
    }

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // Every line of the receipt, its blanks in front included, in the fixed-pitch font.
    void receiptToPdf()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: install poppler-utils");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QString text = receipt();
        QVERIFY(platform::QtPrinters::printTextOn(
            printer,
            text,
            { QStringLiteral("Courier New"), QStringLiteral("Liberation Mono") },
            10));

        QCOMPARE(pdftext::printedLines(pdftext::pdfWords(pdf)), pdftext::visibleLines(text));
    }

    // A printer that is not installed takes no job, and nothing is written anywhere.
    void missingPrinter()
    {
        platform::QtPrinters printers;
        printers.setCurrentPrinter(QStringLiteral("Kronel-test-no-such-printer"));
        warnings::expectRefusal(QStringLiteral("print on \"Kronel-test-no-such-printer\""));
        QVERIFY(!printers.printText(QStringLiteral("R"), { QStringLiteral("Courier New") }, 10));
    }
};

QTEST_MAIN(TestQtPrinters)
#include "tst_qtprinters.moc"
