/*
 * Checks CalcularValorTiempo, which prices an elapsed time against a list of rate lines, through a
 * table of cases. The cases cover bracket lookup in the default lines, pricing by share of a
 * bracket, rounding to four decimals and then two, how rate lines are read, and times of a day or
 * more. Each row pairs a table, an elapsed span from spanFromSeconds and the expected amount,
 * compared as raw Currency. A second test checks the side effect on the table: lines that the scan
 * examines lose their leading blanks.
 */
#include "timekeeping/ratetables.h"
#include "timekeeping/valortiempo.h"

#include "shared/datetext.h"

#include <QRegularExpression>
#include <QTest>

using namespace timekeeping;
using shared::Currency;

namespace {

QList<RegistroTarifa> lines(const QStringList &texts)
{
    QList<RegistroTarifa> result;
    for (const QString &text : texts)
        result.append(RegistroTarifa::fromText(text));
    return result;
}

// Hours, minutes and seconds turned into a span through their total in seconds.
double span(int hours, int minutes, int seconds)
{
    return shared::spanFromSeconds(hours * 3600 + minutes * 60 + seconds);
}

Currency amount(const char *text)
{
    // Scales the decimal text by kScale and rounds to the nearest raw unit, so "142.86" gives an
    // exact raw amount.
    return Currency::fromRaw(qint64(std::llround(std::stod(text) * Currency::kScale)));
}

} // namespace

class TestValorTiempo : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void calcularValorTiempo_data()
    {
        QTest::addColumn<QList<RegistroTarifa>>("table");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<Currency>("expected");

        const QList<RegistroTarifa> defaults = RateTables::defaultLines(RateTables::Tiempos);
        const auto row
            = [](const char *tag, const QList<RegistroTarifa> &table, double e, const char *value) {
                  QTest::newRow(tag) << table << e << amount(value);
              };
        // The defaults: a heading with "=" is the bracket of 0 minutes, priced 0.
        row("defaults start", defaults, shared::spanFromSeconds(-1), "0");
        // Under a minute stays in the 0-minute bracket, priced 0.
        row("defaults 00:00:40", defaults, span(0, 0, 40), "0");
        row("defaults 00:01:00", defaults, span(0, 1, 0), "1000");
        row("defaults 00:15:00", defaults, span(0, 15, 0), "1000");
        row("defaults 00:15:01", defaults, span(0, 15, 1), "1000");
        // Seconds past the minute are dropped: 15:59 still prices as 15 minutes.
        row("defaults 00:15:59", defaults, span(0, 15, 59), "1000");
        row("defaults 00:16:00", defaults, span(0, 16, 0), "2000");
        row("defaults 01:00:59", defaults, span(1, 0, 59), "4000");
        // Past the last default bracket nothing is charged.
        row("defaults 01:01:00", defaults, span(1, 1, 0), "0");
        row("defaults 06:01:00", defaults, span(6, 1, 0), "0");

        const QList<RegistroTarifa> hour = lines({ QStringLiteral(" 60 = 3000") });
        // 45 of 60 minutes at 3000: 3000 × 45 / 60 = 2250.
        row("proportional 00:45", hour, span(0, 45, 0), "2250");
        row("proportional 01:00", hour, span(1, 0, 0), "3000");
        // The 30 seconds are dropped, leaving the bracket's own 60 minutes.
        row("proportional 01:00:30", hour, span(1, 0, 30), "3000");
        row("proportional 01:01", hour, span(1, 1, 0), "0");
        // 1000 / 7 = 142.857142…, taken to 142.8571, then 142.86.
        row("four decimals then two",
            lines({ QStringLiteral("7 = 1000") }),
            span(0, 1, 0),
            "142.86");
        // 0.125: the last step rounds a half away from zero, not to even.
        row("two decimals, half away from zero",
            lines({ QStringLiteral("8 = 1") }),
            span(0, 1, 0),
            "0.13");
        // 0.00495 is taken to 0.0050 first, which then gives a cent; a single rounding would not.
        row("four decimals before two",
            lines({ QStringLiteral("200 = 0,99") }),
            span(0, 1, 0),
            "0.01");
        // A blank line and a heading give no bracket, so 0.
        row("no bracket line", lines({ QString(), QStringLiteral("TARIFAS") }), span(0, 1, 0), "0");
        row("empty table", {}, span(0, 1, 0), "0");

        // Fractional minutes: the bracket rounds halves to even, the share divides by M as read.
        const QList<RegistroTarifa> twoAndHalf = lines({ QStringLiteral("2.5 = 1000") });
        // One of 2.5 minutes: 1000 × 1 / 2.5 = 400.
        row("2.5 minutes at 1", twoAndHalf, span(0, 1, 0), "400");
        // 2.5 rounds to a bracket of 2, and at the bracket's own minutes the whole price is
        // charged.
        row("2.5 minutes at 2", twoAndHalf, span(0, 2, 0), "1000");
        row("2.5 minutes at 3", twoAndHalf, span(0, 3, 0), "0");
        row("3.5 minutes at 2", lines({ QStringLiteral("3.5 = 700") }), span(0, 2, 0), "400");
        // 3.5 rounds to a bracket of 4; at 4 minutes the whole 700, not 700 × 4 / 3.5.
        row("3.5 minutes at 4", lines({ QStringLiteral("3.5 = 700") }), span(0, 4, 0), "700");

        // Numbers as the reader takes them.
        row("blanks inside", lines({ QStringLiteral(" 6 0 = 3 000") }), span(0, 30, 0), "1500");
        row("decimal comma", lines({ QStringLiteral("10 = 12,5") }), span(0, 5, 0), "6.25");
        // 10.01 / 3 = 3.33666…, taken to 3.3367, then 3.34.
        row("comma rounding", lines({ QStringLiteral("3 = 10,01") }), span(0, 1, 0), "3.34");
        // With '*' the rows expect the whole price whatever the minutes within the bracket.
        row("dot is a decimal point", lines({ QStringLiteral("10 = 1.000*") }), span(0, 5, 0), "1");
        row("trailing text", lines({ QStringLiteral("10 = 1000 pesos") }), span(0, 5, 0), "500");
        row("negative numbers", lines({ QStringLiteral("-10 = -500") }), span(0, 5, 0), "250");
        row("tabs", lines({ QStringLiteral("\t15\t=\t1000*") }), span(0, 10, 0), "1000");
        // Without '=' the line is no bracket.
        row("no equals sign", lines({ QStringLiteral("15 1000*") }), span(0, 10, 0), "0");
        // Letters read as 0 minutes, so only a time under a minute falls in the bracket.
        row("letters at W 0", lines({ QStringLiteral("abc = 100") }), span(0, 0, 30), "100");
        row("letters at W 1", lines({ QStringLiteral("abc = 100") }), span(0, 1, 0), "0");
        // 12345 read as 1234, which still covers one minute.
        row("minutes cut to four characters",
            lines({ QStringLiteral("12345 = 7*") }),
            span(0, 1, 0),
            "7");
        // The price is held at 999999999.
        row("price of 300 digits",
            lines({ QStringLiteral("15* = ") + QString(300, u'9') }),
            span(0, 10, 0),
            "999999999");
        // The first line that covers 10 minutes wins, though 20 would also cover them.
        row("first bracket decides",
            lines({ QStringLiteral("30 = 10*"), QStringLiteral("20 = 5*") }),
            span(0, 10, 0),
            "10");

        // A day or more counts within the day, for the session and for the bracket.
        row("a day and ten minutes", defaults, span(24, 10, 0), "1000");
        // 1500 minutes is taken within the day as 60, so 30 minutes is inside it and 61 outside.
        row("bracket of 1500 minutes",
            lines({ QStringLiteral("1500 = 100*") }),
            span(0, 30, 0),
            "100");
        row("past bracket of 1500 minutes",
            lines({ QStringLiteral("1500 = 100*") }),
            span(1, 1, 0),
            "0");
    }

    void calcularValorTiempo()
    {
        QFETCH(QList<RegistroTarifa>, table);
        QFETCH(double, elapsed);
        QFETCH(Currency, expected);
        // Compared raw, so that Currency's own comparison and printing hide no difference.
        QCOMPARE(CalcularValorTiempo(elapsed, table).raw(), expected.raw());
    }

    // The editor shows the examined lines without their leading blanks; the rest stay as read.
    void examinedLinesAreTrimmed()
    {
        QList<RegistroTarifa> table = lines({ QStringLiteral("   HEADING"),
                                              QStringLiteral(" 15 = 1000*"),
                                              QStringLiteral(" 30 = 2000*") });
        // A default-constructed line whose Text stays unassigned.
        table.append(RegistroTarifa()); // never assigned
        // At 10 minutes the scan stops at the 15-minute line, so only the first two lines are
        // trimmed.
        CalcularValorTiempo(span(0, 10, 0), table);
        QCOMPARE(table[0], RegistroTarifa::fromText(QStringLiteral("HEADING")));
        QCOMPARE(table[1], RegistroTarifa::fromText(QStringLiteral("15 = 1000*")));
        QCOMPARE(table[2], RegistroTarifa::fromText(QStringLiteral(" 30 = 2000*")));

        // Two hours matches no bracket, so the scan reaches and trims the third line too, while
        // the unassigned line stays unassigned.
        CalcularValorTiempo(span(2, 0, 0), table);
        QCOMPARE(table[2], RegistroTarifa::fromText(QStringLiteral("30 = 2000*")));
        QVERIFY(!table[3].Text.isAssigned());
    }
};

QTEST_GUILESS_MAIN(TestValorTiempo)
#include "tst_valortiempo.moc"
