/*
 * Pins the text that ReportText lays out for reports: the frame of blank lines, program name,
 * title, rules and column header around the body, the indented total line, the closing rules, and
 * how amount writes a Currency with a symbol in a given locale. A rule is one blank followed by as
 * many '=' as the width passed to the constructor, 37 here. amount is static and takes its locale
 * as an argument, so its cases do not depend on the machine's default locale.
 */
#include "reports/reporttext.h"
#include "tests/warnings.h"

#include <QTest>

using reports::ReportText;
using shared::Currency;

class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void init() { warnings::failOnStray(); }
    void frame()
    {
        ReportText report(QStringLiteral(" REGISTRO EXTRAS"), 37, QStringLiteral(" ARTICULO"));
        report.add(QStringLiteral(" cuerpo"));
        // The 3 is the indent: the total line starts with three blanks, comes after one blank line
        // and is followed by two.
        report.addTotal(3, QStringLiteral("$ 5"));
        // Closing adds two rules one after the other.
        report.addClosingRules();
        const QString rule = u' ' + QString(37, u'=');
        QCOMPARE(report.rule(), rule);
        QCOMPARE(report.lines(),
                 QStringList({ QString(),
                               QStringLiteral(" Kronel 9.24"),
                               QStringLiteral(" REGISTRO EXTRAS"),
                               QString(),
                               QString(),
                               rule,
                               QStringLiteral(" ARTICULO"),
                               rule,
                               QString(),
                               QStringLiteral(" cuerpo"),
                               QString(),
                               QStringLiteral("   TOTAL --- $ 5"),
                               QString(),
                               QString(),
                               rule,
                               rule }));
    }

    // Only the significant decimals, the locale's separator, no grouping: never "#0.00".
    void amount_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // The raw value is in ten-thousandths: 15005000 / 10000 = 1500.5, written with the
        // locale's separator.
        QTest::newRow("half, comma") << es << qint64(15005000) << QStringLiteral("$ 1500,5");
        QTest::newRow("half, point") << us << qint64(15005000) << QStringLiteral("$ 1500.5");
        QTest::newRow("whole, no grouping") << es << qint64(20000000) << QStringLiteral("$ 2000");
        QTest::newRow("zero") << es << qint64(0) << QStringLiteral("$ 0");
        // 12345 raw gives 1.2345, so all four decimals show when they count.
        QTest::newRow("four decimals") << es << qint64(12345) << QStringLiteral("$ 1,2345");
        // -25000 raw gives -2.5, its sign right after the symbol and blank.
        QTest::newRow("negative") << es << qint64(-25000) << QStringLiteral("$ -2,5");
    }
    void amount()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        QCOMPARE(ReportText::amount(u'$', Currency::fromRaw(raw), locale), text);
    }
};

QTEST_GUILESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
