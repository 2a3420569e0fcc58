/*
 * Qt Test suite for the shared value helpers: picking the program locale, trimming blanks, reading
 * numbers from text, rounding to decimals, range-checked conversion to integers, float and the
 * fixed-point Currency, and locale-dependent number text. Most checks are data-driven: each *_data
 * slot declares columns and adds rows, and QTest runs the slot of the same name once per row,
 * where QFETCH pulls the columns into locals. Doubles are compared bit for bit through same(), and
 * a failing check prints both values through describe(). init() makes any logged warning fail the
 * running test. The last slot pushes random texts and bit patterns through every function to check
 * bounds and to exercise the code under sanitizers.
 */
#include "shared/values.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace shared;

namespace {

// Infinity and NaN feed the non-finite rows. kMaxRaw and kMinRaw are the qint64 extremes passed to
// Currency::fromRaw for the overflow rows. The rows show a raw value counting ten-thousandths: raw
// 125000 prints as 12.5.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr qint64 kMaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 kMinRaw = std::numeric_limits<qint64>::min();

// Exact comparison, the sign of zero included (QCOMPARE compares doubles fuzzily).
bool same(double a, double b)
{
    // NaN == NaN is false, so two NaNs are treated as equal here. A NaN against any number, or a
    // number against a NaN, is unequal.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 == -0.0 is true, so the signbit check is what makes rows that expect +0, such as
    // rounding -0.004, fail if -0 comes back.
    return a == b && std::signbit(a) == std::signbit(b);
}

// Seventeen significant digits are enough to tell any two distinct doubles apart, so a failure
// message never shows two identical numbers.
QByteArray describe(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 17) + " but expected "
        + QByteArray::number(expected, 'g', 17);
}

// Fixed locales passed explicitly, so results do not depend on the machine. The rows show es
// writing a decimal comma and en a decimal point, neither with digit grouping.
const QLocale es(QLocale::Spanish, QLocale::Spain);
const QLocale en(QLocale::English, QLocale::UnitedStates);

// Maps a data row's locale column to a locale. Any name other than "es", including a misspelt one,
// silently gives English.
QLocale localeNamed(const QString &name)
{
    return name == QLatin1String("es") ? es : en;
}

} // namespace

// The QTest runner, set up by QTEST_GUILESS_MAIN at the bottom, calls each private slot as a test
// function, with init() before each one.
class TestValues : public QObject
{
    Q_OBJECT

private slots:
    // The pattern ".+" matches any non-empty message, so any qWarning raised by the code under
    // test fails the test instead of only being printed.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".+"))); }

    // programLocale() returns the system locale, except that a system locale whose language is C
    // is replaced by Spanish (Spain).
    void programLocaleFallsBackToSpanish()
    {
        const QLocale system = QLocale::system();
        if (system.language() == QLocale::C)
            QCOMPARE(programLocale(), QLocale(QLocale::Spanish, QLocale::Spain));
        else
            QCOMPARE(programLocale(), system);
        // CTest runs the tests with LC_ALL=C.UTF-8, a machine without a language.
        if (qEnvironmentVariable("LC_ALL") == QLatin1String("C.UTF-8"))
            QCOMPARE(programLocale().name(), QStringLiteral("es_ES"));
    }

    // The one-argument amountText() follows QLocale's process-wide default, not programLocale():
    // switching the default between calls switches the decimal separator for the same raw 125000.
    void defaultLocaleIsQtsDefault()
    {
        // A default-constructed QLocale is a copy of the current default, kept so it can be put
        // back.
        const QLocale before;
        QLocale::setDefault(en);
        const QString withEnglish = shared::amountText(Currency::fromRaw(125000));
        QLocale::setDefault(es);
        const QString withSpanish = shared::amountText(Currency::fromRaw(125000));
        // The default is restored before the comparisons because a failing QCOMPARE returns from
        // the slot at once, which would skip a restore placed after it and leave later tests
        // running under Spanish.
        QLocale::setDefault(before);
        QCOMPARE(withEnglish, QStringLiteral("12.5"));
        QCOMPARE(withSpanish, QStringLiteral("12,5"));
    }

    // Each row gives an input and the expected result of trimSpaces, trimLeftSpaces and
    // trimRightSpaces in turn. Tabs, carriage returns, line feeds and no-break spaces are all kept
    // in these rows, unlike QString::trimmed, which removes all of them.
    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("both");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("blanks") << "  a b  "
                                << "a b"
                                << "a b  "
                                << "  a b";
        // The tabs sit outermost, so nothing is removed even though blanks lie just inside them.
        QTest::newRow("tabs stay") << "\t a \t"
                                   << "\t a \t"
                                   << "\t a \t"
                                   << "\t a \t";
        // Only the outer blanks go. The blanks between the line breaks and the x stay because the
        // CR and LF, which are not trimmed, shield them.
        QTest::newRow("line breaks stay") << " \r\n x \r\n "
                                          << "\r\n x \r\n"
                                          << "\r\n x \r\n "
                                          << " \r\n x \r\n";
        // A text of blanks alone trims to an empty string from either side.
        QTest::newRow("only blanks") << "    "
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        // U+00A0 is not treated as a blank, so text padded with it comes back unchanged from all
        // three functions.
        QTest::newRow("no-break space stays")
            << QString::fromUtf8("\u00a0x\u00a0") << QString::fromUtf8("\u00a0x\u00a0")
            << QString::fromUtf8("\u00a0x\u00a0") << QString::fromUtf8("\u00a0x\u00a0");
    }
    // One row checks all three trims against the same input, so a change to one function that
    // breaks another shows up on the same row.
    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QString, both);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(trimSpaces(text), both);
        QCOMPARE(trimLeftSpaces(text), left);
        QCOMPARE(trimRightSpaces(text), right);
    }

    // Each row gives a text and the double readNumber() must return. It scans a number from the
    // start of the text: '.' is the only decimal point, at most one sign is taken before the
    // digits, no exponent or hex prefix is read, reading stops at the first other character, and a
    // text with no digit gives 0.
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Rate and price lines, station labels.
        QTest::newRow("1000*") << "1000*" << 1000.0;
        // The blank between digit groups is skipped, so the digits join into 4000 and reading
        // stops at the '*'.
        QTest::newRow("4 000*") << "4 000*" << 4000.0;
        QTest::newRow("12.50 pesos") << "12.50 pesos" << 12.5;
        // The point is always a decimal point, whatever the locale, so "1.000" is one and not a
        // thousand.
        QTest::newRow("1.000 is one") << "1.000" << 1.0;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        // Replacing the comma by a point first is how decimal-comma text is read as intended: 1.5
        // instead of 1.
        QTest::newRow("comma made a point") << QString("1,5").replace(',', '.') << 1.5;
        // A price's two-decimal text read back: a decimal comma ends the number.
        QTest::newRow("1250,50") << "1250,50" << 1250.0;
        QTest::newRow("1250.50") << "1250.50" << 1250.5;
        // A Spanish-style thousands text written with a point reads as a decimal, giving 12.5
        // rather than 12500.
        QTest::newRow("thousands comma made a point") << "12.500" << 12.5;
        QTest::newRow("negative price") << "-200" << -200.0;
        QTest::newRow("50000") << "50000" << 50000.0;
        QTest::newRow("label digits") << "07" << 7.0;
        QTest::newRow("VALOR") << "VALOR" << 0.0;
        QTest::newRow("error text") << QString::fromUtf8("¡ERROR!") << 0.0;
        // Blanks, tabs and line feeds are skipped anywhere; other characters stop.
        QTest::newRow("leading blanks") << "   15" << 15.0;
        // Traced: the tab is skipped, the sign taken, then 2, the line feed skipped, then 00 gives
        // -200. The blank before the x is skipped and the x stops reading.
        QTest::newRow("tab and line feed inside") << "\t-2\n00 x" << -200.0;
        QTest::newRow("blank after sign") << "- 5" << -5.0;
        QTest::newRow("blank in decimals") << "1. 2 5" << 1.25;
        // The carriage return is not among the skipped characters, so it stops reading before any
        // digit and the result is 0.
        QTest::newRow("carriage return stops") << "\r5" << 0.0;
        QTest::newRow("no-break space stops") << QString::fromUtf8("1\u00a02") << 1.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        // The second minus stops reading before any digit, giving 0 rather than +5.
        QTest::newRow("two signs") << "--5" << 0.0;
        QTest::newRow("sign after digits stops") << "5-3" << 5.0;
        // A sign or a point without any digit counts as no number, so these three rows give 0.
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("sign and point") << "-." << 0.0;
        // A leading point is accepted: ".5" is one half, and with a sign "-.25" is a negative
        // quarter.
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("negative point first") << "-.25" << -0.25;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        // E and D both stop reading, so 1E3 and 1D3 are 1, not 1000.
        QTest::newRow("exponent not read") << "1E3" << 1.0;
        QTest::newRow("D exponent not read") << "1D3" << 1.0;
        // '&' stops at once, giving 0. "0x10" reads the 0 and then stops at the x, also giving 0.
        QTest::newRow("hexadecimal prefix not read") << "&H10" << 0.0;
        QTest::newRow("0x") << "0x10" << 0.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        // same() checks the sign, so these rows require +0: a minus before a zero value must not
        // produce -0.
        QTest::newRow("minus zero is zero") << "-0" << 0.0;
        QTest::newRow("minus zero point zero") << "-0.000" << 0.0;
        // Only ASCII digits count. A full-width digit stops reading like any letter.
        QTest::newRow("full-width digit stops") << QString::fromUtf8("\uff11") << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // Twenty-two nines have no exact double, and the nearest double to them is 1e22, so long
        // digit runs must round once to nearest.
        QTest::newRow("22 digits") << "9999999999999999999999" << 1e22;
        QTest::newRow("300 digits") << "1" + QString(299, '0') << 1e299;
        // Values beyond the largest double become infinity with the read sign. No error is
        // reported.
        QTest::newRow("400 digits overflow") << "1" + QString(399, '0') << kInf;
        QTest::newRow("400 negative digits overflow") << "-" + QString(400, '9') << -kInf;
        // Leading zeros do not use up any digit limit: 400 zeros and a 1 still read as exactly 1.
        QTest::newRow("400 leading zeros") << QString(400, '0') + "1" << 1.0;
        // A value too small for any double becomes +0, even with a minus sign.
        QTest::newRow("underflow") << "0." + QString(400, '0') + "1" << 0.0;
        QTest::newRow("negative underflow") << "-0." + QString(400, '0') + "1" << 0.0;
        // Five hundred trailing zeros do not change the result away from the double nearest 0.1.
        QTest::newRow("many decimals") << "0.1" + QString(500, '0') << 0.1;
        // The result must equal the compiler's own literal 2.675, that is, the double nearest the
        // decimal text. Building it digit by digit with multiplications can land one step off.
        QTest::newRow("correctly rounded") << "2.675" << 2.675;
    }
    // same() makes the signed-zero, infinity and NaN rows exact, which QCOMPARE on doubles would
    // not.
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const double read = shared::readNumber(text);
        QVERIFY2(same(read, value), describe(read, value));
    }

    // Each row gives a value, a decimal count, and the expected results of roundDecimals under
    // HalfEven and HalfAwayFromZero. A value is rounded as its short decimal writing, so a row
    // such as 2.675, whose double lies slightly below the tie, still rounds as a tie.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("halfEven");
        QTest::addColumn<double>("halfAway");
        // At whole numbers, half-even goes to the even neighbour (2.5 to 2, 3.5 to 4), while
        // half-away always moves the magnitude up.
        QTest::newRow("2.5") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0 << -3.0;
        QTest::newRow("-3.5") << -3.5 << 0 << -4.0 << -4.0;
        QTest::newRow("0.5") << 0.5 << 0 << 0.0 << 1.0;
        // Half-even gives +0 for -0.5, not -0, and same() holds the row to that sign.
        QTest::newRow("-0.5 gives +0 or -1") << -0.5 << 0 << 0.0 << -1.0;
        QTest::newRow("2.4999") << 2.4999 << 0 << 2.0 << 2.0;
        QTest::newRow("2.5001") << 2.5001 << 0 << 3.0 << 3.0;
        QTest::newRow("-2.6") << -2.6 << 0 << -3.0 << -3.0;
        // Decimal ties as written, though their doubles lie a little below or above.
        QTest::newRow("2.675") << 2.675 << 2 << 2.68 << 2.68;
        // 2.665 is a tie at two decimals: half-even keeps the even 6, giving 2.66, and half-away
        // gives 2.67. In 2.675 the 7 is odd, so both modes give 2.68.
        QTest::newRow("2.665") << 2.665 << 2 << 2.66 << 2.67;
        QTest::newRow("1.005") << 1.005 << 2 << 1.0 << 1.01;
        QTest::newRow("1.015") << 1.015 << 2 << 1.02 << 1.02;
        QTest::newRow("0.125") << 0.125 << 2 << 0.12 << 0.13;
        QTest::newRow("-0.125") << -0.125 << 2 << -0.12 << -0.13;
        QTest::newRow("0.285") << 0.285 << 2 << 0.28 << 0.29;
        // The sum is 0.30000000000000004. It rounds to the double 0.3 in both modes.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 2 << 0.3 << 0.3;
        // Whether or not the product lands exactly on 59.5, both modes expect 60. The 58.5 row
        // shows half-even going down to the even 58.
        QTest::newRow("computed 59.5 seconds") << 59.5 / 86400 * 86400 << 0 << 60.0 << 60.0;
        QTest::newRow("58.5") << 58.5 << 0 << 58.0 << 59.0;
        // Rounding carries through every digit: 0.995 becomes 1.00 and 99.995 becomes 100.00.
        QTest::newRow("0.995 carries") << 0.995 << 2 << 1.0 << 1.0;
        QTest::newRow("99.995 carries") << 99.995 << 2 << 100.0 << 100.0;
        // 1000/7 is 142.857142…, so four decimals give 142.8571. The next row rounds that result
        // again, to two decimals: 142.86.
        QTest::newRow("1000 / 7 to four") << 1000.0 / 7 << 4 << 142.8571 << 142.8571;
        QTest::newRow("142.8571 to two") << 142.8571 << 2 << 142.86 << 142.86;
        QTest::newRow("below half of the last place") << 0.004 << 2 << 0.0 << 0.0;
        // A negative value that rounds to zero comes back as +0, and same() checks the sign.
        QTest::newRow("negative rounds to +0") << -0.004 << 2 << 0.0 << 0.0;
        QTest::newRow("minus zero") << -0.0 << 2 << 0.0 << 0.0;
        QTest::newRow("tiny") << 1e-300 << 2 << 0.0 << 0.0;
        QTest::newRow("already two decimals") << 12.5 << 2 << 12.5 << 12.5;
        QTest::newRow("more decimals than digits") << 1.23456789 << 10 << 1.23456789 << 1.23456789;
        // A negative decimal count is treated as 0, so the value rounds to a whole 1235, not to
        // tens.
        QTest::newRow("negative count is 0") << 1234.5678 << -1 << 1235.0 << 1235.0;
        QTest::newRow("large whole") << 1e20 << 2 << 1e20 << 1e20;
        // The largest double is already whole and comes back unchanged, with no overflow from any
        // scaling.
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << 0 << std::numeric_limits<double>::max()
            << std::numeric_limits<double>::max();
        // From 10^15 up the exact value rounds.
        QTest::newRow("10^15 + 0.5") << 1e15 + 0.5 << 0 << 1e15 << 1e15 + 1;
        QTest::newRow("10^15 + 1.5") << 1e15 + 1.5 << 0 << 1e15 + 2 << 1e15 + 2;
        // 2^52 + 1 is whole and odd. It must come back unchanged rather than be moved to an even
        // neighbour.
        QTest::newRow("2^52 + 1") << 4503599627370497.0 << 0 << 4503599627370497.0
                                  << 4503599627370497.0;
    }
    // Both modes are run on every row, and each is compared exactly through same().
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, halfEven);
        QFETCH(double, halfAway);
        const double even = roundDecimals(value, decimals, Rounding::HalfEven);
        const double away = roundDecimals(value, decimals, Rounding::HalfAwayFromZero);
        QVERIFY2(same(even, halfEven), describe(even, halfEven));
        QVERIFY2(same(away, halfAway), describe(away, halfAway));
    }

    // Infinities and NaN pass through unchanged for any count or mode.
    void roundingKeepsNonFiniteValues()
    {
        QVERIFY(same(roundDecimals(kInf, 2, Rounding::HalfEven), kInf));
        QVERIFY(same(roundDecimals(-kInf, 0, Rounding::HalfAwayFromZero), -kInf));
        QVERIFY(std::isnan(roundDecimals(kNaN, 2, Rounding::HalfEven)));
    }

    // Each row gives a Currency raw value and a decimal count. The results are raw values rounded
    // at that many decimals, with a fits flag per mode saying whether a value is expected at all.
    // An empty result means the rounded value would leave the qint64 range.
    void roundCurrency_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("evenFits");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<bool>("awayFits");
        QTest::addColumn<qint64>("halfAway");
        // The raw value 26750 rounded to two decimals drops its last two raw digits, 50, which is
        // a tie. 267 is odd, so both modes give 268, that is, raw 26800.
        QTest::newRow("2.675") << qint64(26750) << 2 << true << qint64(26800) << true
                               << qint64(26800);
        QTest::newRow("2.665") << qint64(26650) << 2 << true << qint64(26600) << true
                               << qint64(26700);
        QTest::newRow("-2.665") << qint64(-26650) << 2 << true << qint64(-26600) << true
                                << qint64(-26700);
        QTest::newRow("2.5 to whole")
            << qint64(25000) << 0 << true << qint64(20000) << true << qint64(30000);
        QTest::newRow("1.5 to whole")
            << qint64(15000) << 0 << true << qint64(20000) << true << qint64(20000);
        QTest::newRow("142.8571") << qint64(1428571) << 2 << true << qint64(1428600) << true
                                  << qint64(1428600);
        QTest::newRow("0.0049") << qint64(49) << 2 << true << qint64(0) << true << qint64(0);
        QTest::newRow("8.6207") << qint64(86207) << 2 << true << qint64(86200) << true
                                << qint64(86200);
        // The raw value -50 is -0.005. Half-even rounds it to the even 0, while half-away rounds
        // it to -0.01, that is, raw -100.
        QTest::newRow("-0.005") << qint64(-50) << 2 << true << qint64(0) << true << qint64(-100);
        QTest::newRow("four decimals unchanged")
            << qint64(12345) << 4 << true << qint64(12345) << true << qint64(12345);
        // The decimal count is clamped to the range 0 through 4: 9 acts as 4 and leaves the value
        // unchanged, and -3 acts as 0 and rounds 1.2345 to raw 10000.
        QTest::newRow("count above 4 is 4")
            << qint64(12345) << 9 << true << qint64(12345) << true << qint64(12345);
        QTest::newRow("count below 0 is 0")
            << qint64(12345) << -3 << true << qint64(10000) << true << qint64(10000);
        // kMaxRaw ends in …5807. At two decimals the last two raw digits, 07, fall below the tie
        // and are dropped, giving kMaxRaw - 7. At whole units, 5807 rounds up past the qint64
        // maximum, so both modes return empty.
        QTest::newRow("largest to two")
            << kMaxRaw << 2 << true << kMaxRaw - 7 << true << kMaxRaw - 7;
        QTest::newRow("largest to whole overflows")
            << kMaxRaw << 0 << false << qint64(0) << false << qint64(0);
        // kMinRaw ends in …5808. At two decimals, 08 is dropped toward zero, giving kMinRaw + 8.
        // At whole units, the value rounds away from zero past the minimum, so both modes return
        // empty.
        QTest::newRow("smallest to two")
            << kMinRaw << 2 << true << kMinRaw + 8 << true << kMinRaw + 8;
        QTest::newRow("smallest to whole overflows")
            << kMinRaw << 0 << false << qint64(0) << false << qint64(0);
        QTest::newRow("smallest to four") << kMinRaw << 4 << true << kMinRaw << true << kMinRaw;
    }
    // The raw values are compared only when a result is present, so the overflow rows check only
    // the fits flags.
    void roundCurrency()
    {
        QFETCH(qint64, raw);
        QFETCH(int, decimals);
        QFETCH(bool, evenFits);
        QFETCH(qint64, halfEven);
        QFETCH(bool, awayFits);
        QFETCH(qint64, halfAway);
        const auto even
            = shared::roundCurrency(Currency::fromRaw(raw), decimals, Rounding::HalfEven);
        const auto away
            = shared::roundCurrency(Currency::fromRaw(raw), decimals, Rounding::HalfAwayFromZero);
        QCOMPARE(even.has_value(), evenFits);
        QCOMPARE(away.has_value(), awayFits);
        if (even)
            QCOMPARE(even->raw(), halfEven);
        if (away)
            QCOMPARE(away->raw(), halfAway);
    }

    // Each row names a target (Byte, Int16, Int32 or Int64), a double, whether it fits, and the
    // expected value. The rows show the value first rounded half to even to a whole number, then
    // range-checked: 255.5 rounds to 256 and fails Byte, while -0.5 rounds to 0 and fits.
    void toInteger_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("Byte 0") << "Byte" << 0.0 << true << qint64(0);
        QTest::newRow("Byte 7") << "Byte" << 7.0 << true << qint64(7);
        QTest::newRow("Byte 255") << "Byte" << 255.0 << true << qint64(255);
        QTest::newRow("Byte 255.4") << "Byte" << 255.4 << true << qint64(255);
        QTest::newRow("Byte 255.5 rounds to 256") << "Byte" << 255.5 << false << qint64(0);
        QTest::newRow("Byte 256") << "Byte" << 256.0 << false << qint64(0);
        QTest::newRow("Byte -0.5 rounds to 0") << "Byte" << -0.5 << true << qint64(0);
        QTest::newRow("Byte -0.6 rounds to -1") << "Byte" << -0.6 << false << qint64(0);
        // Half to even: 2.5 goes down to 2, and 3.5 goes up to 4.
        QTest::newRow("Byte 2.5") << "Byte" << 2.5 << true << qint64(2);
        QTest::newRow("Byte 3.5") << "Byte" << 3.5 << true << qint64(4);
        QTest::newRow("Int16 largest") << "Int16" << 32767.0 << true << qint64(32767);
        QTest::newRow("Int16 32767.5") << "Int16" << 32767.5 << false << qint64(0);
        QTest::newRow("Int16 32766.5") << "Int16" << 32766.5 << true << qint64(32766);
        // -32768.5 rounds to the even -32768, which is the Int16 minimum, so it fits. 32767.5
        // rounds up to 32768 and does not.
        QTest::newRow("Int16 -32768.5") << "Int16" << -32768.5 << true << qint64(-32768);
        QTest::newRow("Int16 -32769") << "Int16" << -32769.0 << false << qint64(0);
        QTest::newRow("Int32 largest") << "Int32" << 2147483647.0 << true << qint64(2147483647);
        // 2147483647.5 rounds to the even 2147483648, one past the Int32 maximum. The negative row
        // mirrors this and lands exactly on the minimum.
        QTest::newRow("Int32 2147483647.5") << "Int32" << 2147483647.5 << false << qint64(0);
        QTest::newRow("Int32 -2147483648.5")
            << "Int32" << -2147483648.5 << true << qint64(-2147483648LL);
        QTest::newRow("Int32 -2147483649") << "Int32" << -2147483649.0 << false << qint64(0);
        QTest::newRow("Int32 1e300") << "Int32" << 1e300 << false << qint64(0);
        QTest::newRow("Int32 1.5") << "Int32" << 1.5 << true << qint64(2);
        QTest::newRow("Int32 -1.5") << "Int32" << -1.5 << true << qint64(-2);
        QTest::newRow("Int32 minus zero") << "Int32" << -0.0 << true << qint64(0);
        QTest::newRow("Int64 9.2e18") << "Int64" << 9.2e18 << true << qint64(9200000000000000000);
        QTest::newRow("Int64 2^62 exactly")
            << "Int64" << 4611686018427387904.0 << true << qint64(4611686018427387904);
        // 2^63 is exactly one past the largest qint64 and fails, while -2^63 is exactly the
        // smallest and fits.
        QTest::newRow("Int64 2^63") << "Int64" << 9223372036854775808.0 << false << qint64(0);
        QTest::newRow("Int64 -2^63") << "Int64" << -9223372036854775808.0 << true << kMinRaw;
        QTest::newRow("Int64 1e19") << "Int64" << 1e19 << false << qint64(0);
        QTest::newRow("Int64 -1e300") << "Int64" << -1e300 << false << qint64(0);
        // Every target also gets NaN, both infinities and a huge finite value, all expected to
        // fail. addRow formats the row names from the target.
        for (const char *target : { "Byte", "Int16", "Int32", "Int64" }) {
            QTest::addRow("%s NaN", target) << target << kNaN << false << qint64(0);
            QTest::addRow("%s infinity", target) << target << kInf << false << qint64(0);
            QTest::addRow("%s -infinity", target) << target << -kInf << false << qint64(0);
            // Three hundred nines read as a finite double near 1e300, not as infinity, so this row
            // tests the range check rather than the non-finite check.
            QTest::addRow("%s 300 digits", target)
                << target << shared::readNumber(QString(300, '9')) << false << qint64(0);
        }
    }
    // Calls the converter named by the row. All results go into one optional<qint64>, so a single
    // pair of comparisons covers every target.
    void toInteger()
    {
        QFETCH(QString, target);
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(qint64, expected);
        std::optional<qint64> converted;
        if (target == QLatin1String("Byte")) {
            if (const auto v = toByte(value))
                converted = *v;
        } else if (target == QLatin1String("Int16")) {
            if (const auto v = toInt16(value))
                converted = *v;
        } else if (target == QLatin1String("Int32")) {
            if (const auto v = toInt32(value))
                converted = *v;
        } else {
            // Any target other than the three named ones, here "Int64", lands in this branch,
            // where toInt64's result is assigned directly.
            converted = toInt64(value);
        }
        QCOMPARE(converted.has_value(), fits);
        if (converted)
            QCOMPARE(*converted, expected);
    }

    // toSingle returns empty for NaN, for infinity and for finite values beyond the float range. A
    // value below the smallest float underflows to 0 and still counts as fitting.
    void toSingle_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<float>("expected");
        QTest::newRow("0.1") << 0.1 << true << 0.1f;
        QTest::newRow("16") << 16.0 << true << 16.0f;
        QTest::newRow("-7.5") << -7.5 << true << -7.5f;
        // The largest float, widened to double, converts back exactly.
        QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << true
                                       << std::numeric_limits<float>::max();
        QTest::newRow("3.5e38") << 3.5e38 << false << 0.0f;
        QTest::newRow("-3.5e38") << -3.5e38 << false << 0.0f;
        QTest::newRow("1e-50 underflows to 0") << 1e-50 << true << 0.0f;
        QTest::newRow("NaN") << kNaN << false << 0.0f;
        QTest::newRow("infinity") << kInf << false << 0.0f;
    }
    void toSingle()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(float, expected);
        const std::optional<float> single = shared::toSingle(value);
        QCOMPARE(single.has_value(), fits);
        if (single)
            QVERIFY(*single == expected);
    }

    // toCurrency turns a double into raw ten-thousandths, rounding half to even at the fourth
    // decimal. It returns empty for non-finite values and for values whose raw amount leaves the
    // qint64 range.
    void toCurrency_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("0.5") << 0.5 << true << qint64(5000);
        QTest::newRow("1000 / 7") << 1000.0 / 7 << true << qint64(1428571);
        QTest::newRow("1000 x 1 / 7") << 1000.0 * 1 / 7 << true << qint64(1428571);
        // Taken as ties at the fourth decimal: 2.00005 is raw 20000.5, which goes to the even
        // 20000, and 2.00015 is raw 20001.5, which goes to 20002.
        QTest::newRow("tie to even down") << 2.00005 << true << qint64(20000);
        QTest::newRow("tie to even up") << 2.00015 << true << qint64(20002);
        QTest::newRow("negative tie") << -2.00015 << true << qint64(-20002);
        // Half of the smallest step, raw 0.5, goes to the even 0.
        QTest::newRow("smallest tie") << 0.00005 << true << qint64(0);
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << true << qint64(3000);
        QTest::newRow("negative") << -1500.5 << true << qint64(-15005000);
        QTest::newRow("minus zero") << -0.0 << true << qint64(0);
        // The division need not give exactly 100. The expected raw 1000000 shows it still lands on
        // 100.0000.
        QTest::newRow("116 / 1.16") << 116 / (1 + 16 / 100.0) << true << qint64(1000000);
        // 10 / 1.16 is 8.620689…, which becomes raw 86207. The arithmetic and rounding tests reuse
        // this amount.
        QTest::newRow("10 / 1.16") << 10 / (1 + 16 / 100.0) << true << qint64(86207);
        // 922337203685477 times 10000 is 9223372036854770000, still below kMaxRaw. One more unit,
        // 922337203685478, would exceed it and returns empty.
        QTest::newRow("largest whole") << 922337203685477.0 << true << qint64(9223372036854770000);
        QTest::newRow("smallest whole")
            << -922337203685477.0 << true << qint64(-9223372036854770000);
        QTest::newRow("beyond the largest") << 922337203685478.0 << false << qint64(0);
        QTest::newRow("beyond the smallest") << -922337203685478.0 << false << qint64(0);
        QTest::newRow("1e300") << 1e300 << false << qint64(0);
        QTest::newRow("300 digits") << shared::readNumber(QString(300, '9')) << false << qint64(0);
        QTest::newRow("NaN") << kNaN << false << qint64(0);
        QTest::newRow("infinity") << kInf << false << qint64(0);
        QTest::newRow("-infinity") << -kInf << false << qint64(0);
    }
    void toCurrency()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(qint64, raw);
        const std::optional<Currency> amount = shared::toCurrency(value);
        QCOMPARE(amount.has_value(), fits);
        if (amount)
            QCOMPARE(amount->raw(), raw);
    }

    // fromUnits(1500) is raw 15000000. times, plus and minus return optionals that are empty on
    // qint64 overflow. kMinRaw times -1 overflows because its magnitude is one more than kMaxRaw.
    void currencyArithmetic()
    {
        const Currency price = Currency::fromUnits(1500);
        QCOMPARE(price.times(3)->raw(), qint64(45000000));
        QCOMPARE(price.times(0)->raw(), qint64(0));
        QCOMPARE(price.times(-2)->raw(), qint64(-30000000));
        QVERIFY(!Currency::fromRaw(kMaxRaw).times(2));
        QVERIFY(!Currency::fromRaw(kMinRaw).times(-1));
        QVERIFY(!Currency::fromRaw(kMaxRaw).plus(Currency::fromRaw(1)));
        QVERIFY(!Currency::fromRaw(kMinRaw).minus(Currency::fromRaw(1)));
        // 116 minus 100 units is 16 units, raw 160000. 10 units minus raw 86200 (8.62) is 1.38,
        // raw 13800.
        QCOMPARE(Currency::fromUnits(116).minus(Currency::fromUnits(100))->raw(), qint64(160000));
        QCOMPARE(Currency::fromUnits(10).minus(Currency::fromRaw(86200))->raw(), qint64(13800));
        QVERIFY(same(Currency::fromRaw(5000).toDouble(), 0.5));
        QVERIFY(same(Currency::fromRaw(1428571).toDouble(), 142.8571));
        QVERIFY(same(Currency::fromRaw(-15005000).toDouble(), -1500.5));
        QVERIFY(same(Currency::fromRaw(kMaxRaw).toDouble(), 922337203685477.5807));
    }

    // amountText prints a raw value with up to four decimals, dropping trailing zeros and writing
    // no group separator. The decimal separator comes from the locale passed in.
    void amountText_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5 es") << qint64(125000) << "es"
                                 << "12,5";
        QTest::newRow("12.5 en") << qint64(125000) << "en"
                                 << "12.5";
        QTest::newRow("10000 without grouping") << qint64(100000000) << "es"
                                                << "10000";
        QTest::newRow("4000") << qint64(40000000) << "es"
                              << "4000";
        QTest::newRow("0") << qint64(0) << "es"
                           << "0";
        QTest::newRow("0.0005") << qint64(5) << "es"
                                << "0,0005";
        QTest::newRow("0.5") << qint64(5000) << "en"
                             << "0.5";
        QTest::newRow("142.8571") << qint64(1428571) << "es"
                                  << "142,8571";
        QTest::newRow("142.86") << qint64(1428600) << "es"
                                << "142,86";
        QTest::newRow("1.38") << qint64(13800) << "es"
                              << "1,38";
        QTest::newRow("-1500.5") << qint64(-15005000) << "es"
                                 << "-1500,5";
        // The extremes print all 19 digits exactly, which a trip through double, limited to about
        // 17 significant digits, could not.
        QTest::newRow("largest") << kMaxRaw << "es"
                                 << "922337203685477,5807";
        QTest::newRow("smallest") << kMinRaw << "en"
                                  << "-922337203685477.5808";
    }
    void amountText()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(shared::amountText(Currency::fromRaw(raw), localeNamed(locale)), text);
    }

    // numberText writes a double with up to 15 significant digits. Below 0.0001, and from 10^15
    // up, it uses an exponent form such as 1E+15 or 1E-05, with a signed two-digit exponent. NaN
    // and infinity give an empty text, and -0 prints as 0.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.5 es") << 0.5 << "es"
                                << "0,5";
        QTest::newRow("0.5 en") << 0.5 << "en"
                                << "0.5";
        QTest::newRow("4500") << 4500.0 << "es"
                              << "4500";
        QTest::newRow("1250.5 en") << 1250.5 << "en"
                                   << "1250.5";
        QTest::newRow("-0.25") << -0.25 << "es"
                               << "-0,25";
        QTest::newRow("0") << 0.0 << "es"
                           << "0";
        QTest::newRow("minus zero") << -0.0 << "es"
                                    << "0";
        // 0.30000000000000004 shows as 0,3 because only 15 significant digits are kept.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "es"
                                   << "0,3";
        QTest::newRow("1 / 3") << 1.0 / 3 << "es"
                               << "0,333333333333333";
        QTest::newRow("15 digits") << 999999999999999.0 << "es"
                                   << "999999999999999";
        // 10^15 would need 16 digits, so it switches to exponent form, while 999999999999999 still
        // fits in 15.
        QTest::newRow("10^15") << 1e15 << "es"
                               << "1E+15";
        // The mantissa is cut to 15 significant digits and rounded: 1.23456789012345678 becomes
        // 1,23456789012346.
        QTest::newRow("large") << 123456789012345678.0 << "es"
                               << "1,23456789012346E+17";
        // 0.0001 is the smallest value still written out plainly. 0.00001 already switches to the
        // exponent form.
        QTest::newRow("0.0001") << 0.0001 << "es"
                                << "0,0001";
        QTest::newRow("0.00001") << 0.00001 << "es"
                                 << "1E-05";
        QTest::newRow("0.000015") << 0.000015 << "es"
                                  << "1,5E-05";
        QTest::newRow("NaN") << kNaN << "es"
                             << "";
        QTest::newRow("infinity") << kInf << "es"
                                  << "";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(shared::numberText(value, localeNamed(locale)), text);
    }

    // singleText follows the same scheme for float with 7 significant digits: 1234567 fits, while
    // 12345678 becomes 1,234568E+07.
    void singleText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1 es") << 0.1f << "es"
                                << "0,1";
        QTest::newRow("0.1 en") << 0.1f << "en"
                                << "0.1";
        QTest::newRow("16") << 16.0f << "es"
                            << "16";
        QTest::newRow("7.5") << 7.5f << "es"
                             << "7,5";
        QTest::newRow("-2.5") << -2.5f << "es"
                              << "-2,5";
        // 1/3 as a float shows 7 significant digits, 0,3333333.
        QTest::newRow("1 / 3") << 1.0f / 3 << "es"
                               << "0,3333333";
        QTest::newRow("seven digits") << 1234567.0f << "es"
                                      << "1234567";
        QTest::newRow("eight digits") << 12345678.0f << "es"
                                      << "1,234568E+07";
        QTest::newRow("0") << 0.0f << "es"
                           << "0";
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "es"
                             << "";
    }
    void singleText()
    {
        QFETCH(float, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(shared::singleText(value, localeNamed(locale)), text);
    }

    // twoDecimalText for Currency always writes exactly two decimals, rounding half away from
    // zero, with no grouping. A negative amount that rounds to zero prints without a minus sign.
    void twoDecimalAmount_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.675 es") << qint64(26750) << "es"
                                  << "2,68";
        QTest::newRow("2.675 en") << qint64(26750) << "en"
                                  << "2.68";
        // Half away from zero: 2.665 prints as 2,67, where the half-even roundCurrency gave 2.66.
        QTest::newRow("2.665 away") << qint64(26650) << "es"
                                    << "2,67";
        QTest::newRow("-2.665 away") << qint64(-26650) << "es"
                                     << "-2,67";
        QTest::newRow("0") << qint64(0) << "es"
                           << "0,00";
        QTest::newRow("0.5") << qint64(5000) << "es"
                             << "0,50";
        QTest::newRow("10000") << qint64(100000000) << "es"
                               << "10000,00";
        QTest::newRow("6000") << qint64(60000000) << "en"
                              << "6000.00";
        QTest::newRow("142.8571") << qint64(1428571) << "es"
                                  << "142,86";
        QTest::newRow("1250.5 es") << qint64(12505000) << "es"
                                   << "1250,50";
        QTest::newRow("1250.5 en") << qint64(12505000) << "en"
                                   << "1250.50";
        QTest::newRow("-0.004 has no sign") << qint64(-40) << "es"
                                            << "0,00";
        QTest::newRow("-0.005") << qint64(-50) << "es"
                                << "-0,01";
        // The extremes print with two decimals without overflowing: .5807 and .5808 both drop to
        // .58, even though rounding them to whole units would overflow.
        QTest::newRow("largest") << kMaxRaw << "es"
                                 << "922337203685477,58";
        QTest::newRow("smallest") << kMinRaw << "es"
                                  << "-922337203685477,58";
    }
    void twoDecimalAmount()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(twoDecimalText(Currency::fromRaw(raw), localeNamed(locale)), text);
    }

    // twoDecimalText for double uses the same two-decimal, half-away rounding, taking a decimal
    // tie as written: 1.005 prints 1,01. NaN and infinity give an empty text, and large values
    // print every whole digit.
    void twoDecimalDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.675") << 2.675 << "es"
                               << "2,68";
        QTest::newRow("1.005") << 1.005 << "es"
                               << "1,01";
        QTest::newRow("-1.005") << -1.005 << "en"
                                << "-1.01";
        QTest::newRow("12.5 en") << 12.5 << "en"
                                 << "12.50";
        QTest::newRow("0") << 0.0 << "es"
                           << "0,00";
        QTest::newRow("minus zero") << -0.0 << "es"
                                    << "0,00";
        QTest::newRow("-0.004 has no sign") << -0.004 << "es"
                                            << "0,00";
        // 0.995 and 99.999 carry into the whole part: 1,00 and 100,00.
        QTest::newRow("0.995") << 0.995 << "es"
                               << "1,00";
        QTest::newRow("99.999") << 99.999 << "es"
                                << "100,00";
        QTest::newRow("0.05") << 0.05 << "es"
                              << "0,05";
        QTest::newRow("1000 / 7") << 1000.0 / 7 << "es"
                                  << "142,86";
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "es"
                                   << "0,30";
        // The full whole part is written out with no grouping and no exponent form, unlike
        // numberText.
        QTest::newRow("1e20") << 1e20 << "es"
                              << "100000000000000000000,00";
        // 1e15 + 0.125 is exact in a double and a tie at two decimals, so half away gives ,13.
        QTest::newRow("10^15 + 0.125") << 1e15 + 0.125 << "es"
                                       << "1000000000000000,13";
        QTest::newRow("NaN") << kNaN << "es"
                             << "";
        QTest::newRow("infinity") << -kInf << "es"
                                  << "";
    }
    void twoDecimalDouble()
    {
        QFETCH(double, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(twoDecimalText(value, localeNamed(locale)), text);
    }

    // zeroPadded writes an integer with leading zeros up to the given digit count. The sign goes
    // in front and is not counted, longer numbers are left as they are, and a count of zero or
    // less means no padding.
    void zeroPadded_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 as 00") << qint64(5) << 2 << "05";
        QTest::newRow("12 as 00") << qint64(12) << 2 << "12";
        QTest::newRow("123 as 00") << qint64(123) << 2 << "123";
        QTest::newRow("-5 as 00") << qint64(-5) << 2 << "-05";
        QTest::newRow("0 as 00000") << qint64(0) << 5 << "00000";
        QTest::newRow("1 as 00000") << qint64(1) << 5 << "00001";
        QTest::newRow("100000 as 00000") << qint64(100000) << 5 << "100000";
        QTest::newRow("12 as 000000") << qint64(12) << 6 << "000012";
        // The smallest qint64, whose magnitude has no qint64 value, still prints in full.
        QTest::newRow("smallest") << kMinRaw << 2 << "-9223372036854775808";
        QTest::newRow("no digits asked") << qint64(7) << 0 << "7";
        QTest::newRow("0 with no digits asked") << qint64(0) << -3 << "0";
    }
    void zeroPadded()
    {
        QFETCH(qint64, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(shared::zeroPadded(value, digits), text);
    }

    // Random texts and doubles through every function: under the sanitizers this proves that no
    // input reaches undefined behaviour, and it checks the conversions against the values.
    void randomInputs()
    {
        // The fixed seed makes every run build the same 20000 inputs, so a failure repeats on the
        // next run.
        QRandomGenerator random(20261214);
        // The alphabet mixes digits, signs, the blanks readNumber skips, and characters that stop
        // it, such as the carriage return, E, the comma and x.
        const QString alphabet = QStringLiteral("0123456789.-+ \t\n\rE,x*");
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Every hundredth round builds a 400-character text, so that long digit runs reach
            // overflow and long decimals. The other rounds use 0 to 23 characters.
            const int length = round % 100 == 0 ? 400 : int(random.bounded(24));
            for (int i = 0; i < length; ++i)
                text += alphabet.at(int(random.bounded(alphabet.size())));
            double value = shared::readNumber(text);
            // Odd rounds replace the read value with 64 random bits taken as a double. This covers
            // NaN, infinities, subnormals and huge values that short texts rarely produce.
            if (round % 2 == 1) {
                const quint64 bits = random.generate64();
                // memcpy is the defined way in C++ to reinterpret the bits as a double.
                std::memcpy(&value, &bits, sizeof value);
            }
            for (const Rounding mode : { Rounding::HalfEven, Rounding::HalfAwayFromZero }) {
                // Rounding to 0 through 5 decimals may move a finite value by at most half a whole
                // unit, plus a relative slack of 1e-14 for values too large to hold the decimals
                // exactly.
                const double rounded = roundDecimals(value, int(random.bounded(6)), mode);
                if (std::isfinite(value))
                    QVERIFY2(std::fabs(rounded - value) <= 0.5 + std::fabs(value) * 1e-14,
                             describe(rounded, value));
            }
            // Any value toInt64 accepts must lie within the same half-unit bound of the whole
            // number it returns.
            if (const auto whole = toInt64(value))
                QVERIFY2(std::fabs(double(*whole) - value) <= 0.5 + std::fabs(value) * 1e-14,
                         describe(double(*whole), value));
            // An accepted amount must lie within half a raw step, 0.00005, of the input, with the
            // same relative slack for large values.
            if (const auto amount = shared::toCurrency(value)) {
                QVERIFY2(std::fabs(amount->toDouble() - value)
                             <= 0.00005 + std::fabs(value) * 1e-14,
                         describe(amount->toDouble(), value));
                if (std::abs(amount->raw()) < qint64(1e15)) // exact as a double
                    QCOMPARE(twoDecimalText(amount->toDouble(), es), twoDecimalText(*amount, es));
                // roundCurrency may return empty only for amounts beyond 9e14 units, close to the
                // qint64 limit, where rounding up can overflow.
                QVERIFY(shared::roundCurrency(*amount, int(random.bounded(5)), Rounding::HalfEven)
                        || std::fabs(value) > 9e14);
            }
            (void)toByte(value);
            (void)toInt16(value);
            (void)toInt32(value);
            (void)shared::toSingle(value);
            (void)shared::numberText(value, es);
            (void)twoDecimalText(value, es);
            (void)shared::singleText(float(random.bounded(1e6) - 5e5), en);
        }
    }
};

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication, with no GUI. The moc include
// compiles the meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
