/*
 * Tests receiptText, which lays out a receipt 31 columns wide from the invoice settings, the body
 * lines, the total and its text. Also tests taxSplit, which splits a total into base and tax. The
 * header and footer come from the record's padded text fields with the padding removed. The number
 * line joins the prefix with a five-digit number, and the tax block appears only for a positive
 * rate. Every call uses the same currency sign and the same fixed time, so only the locale, the
 * record and the amounts vary between cases.
 */
#include "reports/receipttext.h"

#include <QRegularExpression>
#include <QTest>

using reports::ReceiptContent;
using reports::RegistroFactura;
using shared::Currency;
using shared::FixedText;

namespace {

// The header and footer texts are stored before padding to their 1000-character fields, and both
// carry their own line ends.
const QString kHeader = QStringLiteral("          K r o n e l\r\n    EXIJA SIEMPRE SU FACTURA\r\n");
const QString kFooter
    = QStringLiteral("\r\n    GRACIAS POR PREFERIRNOS\r\n      kronel.example.org\r\n");
// The body lines are already 31 columns wide and appear on the receipt as given.
const QString kBody = QStringLiteral("TIEMPO EQ #05   01:30    980,02\r\n"
                                     "CAFE            2         20,00\r\n");

// The prefix FACTURA with \x1B fills all eight bytes, and the number is 42.
RegistroFactura formato(float impuesto)
{
    RegistroFactura f;
    f.Impresora = FixedText(QString(100, u' '));
    f.DimFuente = 10;
    f.Encabezado = FixedText(kHeader.leftJustified(1000));
    f.Prefijo = FixedText(QStringLiteral("FACTURA\x1B"));
    f.NumeroFactura = 42;
    f.Impuesto = impuesto;
    f.PiePagina = FixedText(kFooter.leftJustified(1000));
    return f;
}

QString receipt(const RegistroFactura &f,
                Currency total,
                const QString &totalText,
                const QString &locale = QStringLiteral("es_ES"),
                const QString &body = kBody)
{
    // The currency sign and the time are fixed, and the time's seconds do not appear on the
    // receipt.
    return reports::receiptText(f,
                                u'$',
                                QDateTime(QDate(2026, 9, 14), QTime(17, 5, 33)),
                                ReceiptContent { body, total, totalText },
                                QLocale(locale));
}

// A Currency raw value counts ten-thousandths, so amount(100002) is 1000.02.
Currency amount(qint64 hundredths)
{
    return Currency::fromRaw(hundredths * 100);
}

} // namespace

class TestReceiptText : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // At 12%, 1000.02 / 1.12 = 892.875 rounds to 892.88 for the base, and the tax is the
    // remainder, 107.14. At 16.5% the base is 858.39 and the tax 141.63, and the rate label uses
    // the locale's separator.
    void golden_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("impuesto");
        QTest::addColumn<QStringList>("tail");

        const QStringList withoutTax { "===============================",
                                       "             $ TOTAL    1000,02" };
        QTest::newRow("tax, es") << "es_ES" << 12.0f
                                 << QStringList { "===============================",
                                                  "                BASE     892,88",
                                                  "       IMPUESTO(12%)     107,14",
                                                  "===============================",
                                                  "             $ TOTAL    1000,02" };
        QTest::newRow("tax, en") << "en_US" << 12.0f
                                 << QStringList { "===============================",
                                                  "                BASE     892.88",
                                                  "       IMPUESTO(12%)     107.14",
                                                  "===============================",
                                                  "             $ TOTAL    1000.02" };
        QTest::newRow("decimal rate, es") << "es_ES" << 16.5f
                                          << QStringList { "===============================",
                                                           "                BASE     858,39",
                                                           "     IMPUESTO(16,5%)     141,63",
                                                           "===============================",
                                                           "             $ TOTAL    1000,02" };
        // A rate of zero or below drops the BASE and IMPUESTO lines, leaving one rule and the
        // TOTAL.
        QTest::newRow("rate 0") << "es_ES" << 0.0f << withoutTax;
        QTest::newRow("negative rate") << "es_ES" << -5.0f << withoutTax;
    }

    // The whole receipt, line by line: every line of the frame 31 columns wide.
    void golden()
    {
        QFETCH(QString, locale);
        QFETCH(float, impuesto);
        QFETCH(QStringList, tail);
        // The TOTAL line prints the passed text, so that text is built for the locale. Overwriting
        // tail.last() also sets it for the rows without tax.
        const QString total = QLocale(locale).decimalPoint() == u'.' ? "1000.02" : "1000,02";
        tail.last() = QStringLiteral("             $ TOTAL    ") + total;

        // The header's two lines come first, then a blank line, the number line, date and time,
        // and the column heads between rules.
        QStringList expected { "          K r o n e l",
                               "    EXIJA SIEMPRE SU FACTURA",
                               "",
                               "FACTURA [00042]",
                               "FECHA 14-SEP-26      HORA 17:05",
                               "-------------------------------",
                               "DESCRIPCION     CANT      VALOR",
                               "-------------------------------",
                               "TIEMPO EQ #05   01:30    980,02",
                               "CAFE            2         20,00" };
        expected += tail;
        // A fixed dashed line closes the body. The footer follows with its padding removed, and
        // three empty lines come before the final dot.
        expected += QStringList { "-------------------------------",
                                  "------ kronel.example.org -----",
                                  "",
                                  "    GRACIAS POR PREFERIRNOS",
                                  "      kronel.example.org",
                                  "",
                                  "",
                                  "",
                                  "." };

        const QString text = receipt(formato(impuesto), amount(100002), total, locale);
        QCOMPARE(text.split(QStringLiteral("\r\n")), expected);
        // The check runs from the date line to the closing dashed line; the number line and the
        // header and footer lines are not held to 31.
        for (qsizetype i = 4; i < expected.size() - 7; ++i)
            QCOMPARE(expected.at(i).size(), 31);
    }

    void taxSplit_data()
    {
        QTest::addColumn<qint64>("total"); // hundredths
        QTest::addColumn<float>("impuesto");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("tax");

        // In hundredths, 1000.02 at 12% splits into a base of 89288 and a tax of 10714.
        QTest::newRow("1000.02 at 12") << qint64(100002) << 12.0f << qint64(89288) << qint64(10714);
        QTest::newRow("116 at 16") << qint64(11600) << 16.0f << qint64(10000) << qint64(1600);
        QTest::newRow("zero total") << qint64(0) << 12.0f << qint64(0) << qint64(0);
        // A negative total splits symmetrically: -116.00 at 16% gives -100.00 and -16.00.
        QTest::newRow("negative total")
            << qint64(-11600) << 16.0f << qint64(-10000) << qint64(-1600);
    }

    void taxSplit()
    {
        QFETCH(qint64, total);
        QFETCH(float, impuesto);
        QFETCH(qint64, base);
        QFETCH(qint64, tax);
        const std::optional<reports::TaxSplit> split = reports::taxSplit(amount(total), impuesto);
        // Every row here must yield a split.
        QVERIFY(split);
        QCOMPARE(split->base, amount(base));
        QCOMPARE(split->tax, amount(tax));
    }

    // The plain amount text in the tax block: a whole base has no decimals.
    void wholeBase()
    {
        // Index 11 is BASE and 12 is IMPUESTO, after two header lines, a blank, the number, the
        // date, a rule, the heads, a rule, two body lines and the "=" rule.
        const QStringList lines = receipt(formato(16), amount(11600), "116,00").split("\r\n");
        // A whole base of 100.00 prints as 100 and the tax as 16, without decimals, while TOTAL
        // uses the given text.
        QCOMPARE(lines.at(11), QStringLiteral("                BASE        100"));
        QCOMPARE(lines.at(12), QStringLiteral("       IMPUESTO(16%)         16"));
    }

    void emptyHeaderAndFooter()
    {
        RegistroFactura f = formato(0);
        // An all-blank header leaves only the blank line before the number line. An all-blank
        // footer leaves nothing between the dashed line and the final empty lines.
        f.Encabezado = FixedText(QString(1000, u' '));
        f.PiePagina = FixedText(QString(1000, u' '));
        const QString text = receipt(f, amount(100), "1,00", "es_ES", QString());
        QVERIFY(text.startsWith(QStringLiteral("\r\nFACTURA [00042]\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("------ kronel.example.org -----\r\n\r\n\r\n\r\n.")));
        // An empty body: the heads are followed at once by the line of "=".
        QVERIFY(text.contains(QStringLiteral("VALOR\r\n-------------------------------\r\n"
                                             "===============================\r\n")));
    }

    void numberLine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("line");

        // The text before \x1B is right-aligned in seven columns and followed by a blank; without
        // \x1B all eight bytes are used.
        QTest::newRow("empty prefix") << "\x1B       " << 1 << "        [00001]";
        QTest::newRow("short prefix") << "FAC\x1B    " << 99999 << "    FAC [99999]";
        QTest::newRow("no end mark") << "ABCDEFGH" << 7 << "ABCDEFGH [00007]";
        // A number longer than five digits is written whole.
        QTest::newRow("number beyond") << "FACTURA\x1B" << 123456 << "FACTURA [123456]";
    }

    // A figure wider than its column is written whole and the line grows.
    void numberLine()
    {
        QFETCH(QString, field);
        QFETCH(int, number);
        QFETCH(QString, line);
        RegistroFactura f = formato(0);
        f.Prefijo = FixedText(field);
        f.NumeroFactura = number;
        QCOMPARE(receipt(f, amount(100), "1,00").split("\r\n").at(3), line);
    }

    void wideFigures()
    {
        // One trillion is 10^16 in raw units, well inside qint64. At 12% it splits into
        // 892857142857.14 and 107142857142.86, values wider than their 11-column field, so they
        // meet the label with no blank.
        const QStringList lines
            = receipt(formato(12), amount(100000000000000), "1000000000000,00").split("\r\n");
        QCOMPARE(lines.at(11), QStringLiteral("                BASE892857142857,14"));
        QCOMPARE(lines.at(12), QStringLiteral("       IMPUESTO(12%)107142857142,86"));
        QCOMPARE(lines.at(14), QStringLiteral("             $ TOTAL1000000000000,00"));
    }
};

QTEST_GUILESS_MAIN(TestReceiptText)
#include "tst_receipttext.moc"
