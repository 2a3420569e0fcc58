/*
 * Checks the date and time helpers of shared. Spans are doubles counting days, one second being
 * 1/86400, and are read as clock texts and whole seconds. Day serials count days from 30 December
 * 1899, with the time as the fraction. Clock texts are parsed back to seconds, and date and stamp
 * texts take month names from a locale. Where a double must be exact, tests compare its raw bytes
 * through bytesOf. Rows with NaN, infinities and huge values require zero texts or, from the
 * functions returning std::optional, no value.
 */
#include "shared/datetext.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace shared;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QByteArray bytesOf(double value)
{
    QByteArray bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

QLocale localeNamed(const QString &name)
{
    return QLocale(name);
}

} // namespace

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    // The pattern ".+" matches any warning text, so a warning from any helper fails the row.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".+"))); }

    void spanTexts_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("hms");
        QTest::addColumn<QString>("hm");
        // secondsOfDay rounds span × 86400 to the nearest second, halves going up, then keeps only
        // the time within a day. hms shows that count, and hm its hours and minutes without
        // rounding, so 86399 s shows as 23:59.
        QTest::newRow("zero") << 0.0 << 0 << "00:00:00"
                              << "00:00";
        // A negative span counts by its size: minus one second gives 1, not 86399, and -1.25 days
        // gives the 0.25 day left, 21600 s.
        QTest::newRow("session start, minus one second") << -1.0 / 86400 << 1 << "00:00:01"
                                                         << "00:00";
        QTest::newRow("one hour") << 1.0 / 24 << 3600 << "01:00:00"
                                  << "01:00";
        QTest::newRow("25 hours") << 25.0 / 24 << 3600 << "01:00:00"
                                  << "01:00";
        QTest::newRow("one day") << 1.0 << 0 << "00:00:00"
                                 << "00:00";
        QTest::newRow("12 minutes 7 seconds") << (12 * 60 + 7) / 86400.0 << 727 << "00:12:07"
                                              << "00:12";
        QTest::newRow("1 h 30 min 40 s") << (5400 + 40) / 86400.0 << 5440 << "01:30:40"
                                         << "01:30";
        QTest::newRow("59.4 s") << 59.4 / 86400 << 59 << "00:00:59"
                                << "00:00";
        QTest::newRow("59.5 s goes up") << 59.5 / 86400 << 60 << "00:01:00"
                                        << "00:01";
        // A value reached through arithmetic, which may differ from 59.5/86400 in its last bit,
        // must still round to 60.
        QTest::newRow("59.5 s computed") << 59.5 / 86400 * 86400 / 86400 << 60 << "00:01:00"
                                         << "00:01";
        QTest::newRow("59 min 59.6 s") << 3599.6 / 86400 << 3600 << "01:00:00"
                                       << "01:00";
        // 0.4 s short of a day rounds to 86400, which wraps to 0, while 0.6 s short rounds down to
        // 86399.
        QTest::newRow("a day less 0.4 s") << 1 - 0.4 / 86400 << 0 << "00:00:00"
                                          << "00:00";
        QTest::newRow("a day less 0.6 s") << 1 - 0.6 / 86400 << 86399 << "23:59:59"
                                          << "23:59";
        QTest::newRow("minus 0.4 s") << -0.4 / 86400 << 0 << "00:00:00"
                                     << "00:00";
        QTest::newRow("minus a day and six hours") << -1.25 << 21600 << "06:00:00"
                                                   << "06:00";
        // For a date serial only the fraction counts: 46370.75 gives three quarters of a day,
        // 18:00.
        QTest::newRow("a moment") << 46370.75 << 64800 << "18:00:00"
                                  << "18:00";
        // Huge, NaN and infinite spans all give 0 and the midnight texts.
        QTest::newRow("huge") << 1e300 << 0 << "00:00:00"
                              << "00:00";
        QTest::newRow("tiny") << 1e-300 << 0 << "00:00:00"
                              << "00:00";
        QTest::newRow("NaN") << kNaN << 0 << "00:00:00"
                             << "00:00";
        QTest::newRow("infinity") << kInf << 0 << "00:00:00"
                                  << "00:00";
        QTest::newRow("-infinity") << -kInf << 0 << "00:00:00"
                                   << "00:00";
    }
    void spanTexts()
    {
        QFETCH(double, span);
        QFETCH(int, seconds);
        QFETCH(QString, hms);
        QFETCH(QString, hm);
        QCOMPARE(secondsOfDay(span), seconds);
        QCOMPARE(spanText(span), hms);
        QCOMPARE(shortSpanText(span), hm);
    }

    // A session's time so far keeps its hours past a day, where a time of day would drop them.
    void elapsedTexts()
    {
        QCOMPARE(elapsedText(600), QStringLiteral("00:10:00"));
        QCOMPARE(elapsedText(25 * 3600 + 61), QStringLiteral("25:01:01"));
        // A negative count shows as zero, with no sign.
        QCOMPARE(elapsedText(-5), QStringLiteral("00:00:00"));
    }

    void minutesText_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        // Minutes wrap into one day, and unlike a span, a negative count runs back from midnight:
        // -30 gives 1410 minutes, 23:30. Even the largest qint64 must wrap to a time of the day.
        QTest::newRow("none") << qint64(0) << "00:00";
        QTest::newRow("a working day") << qint64(555) << "09:15";
        QTest::newRow("last minute of a day") << qint64(1439) << "23:59";
        QTest::newRow("a whole day") << qint64(1440) << "00:00";
        QTest::newRow("25 hours") << qint64(1500) << "01:00";
        QTest::newRow("back from midnight") << qint64(-30) << "23:30";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "18:07";
    }
    void minutesText()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(shared::minutesText(minutes), text);
    }

    // The expected bytes are fixed literals, so any change in how spanFromSeconds divides, even in
    // the last bit, fails here; spanFromMinutes must give exactly the double that the plain
    // division gives.
    void spanValues()
    {
        // The stored bytes of minus one second and of one hour.
        QCOMPARE(bytesOf(spanFromSeconds(-1)), QByteArray("\x29\x51\xce\xa0\xc8\x45\xe8\xbe", 8));
        QCOMPARE(bytesOf(spanFromSeconds(3600)), QByteArray("\x55\x55\x55\x55\x55\x55\xa5\x3f", 8));
        QCOMPARE(bytesOf(spanFromMinutes(60)), bytesOf(1.0 / 24));
        QCOMPARE(bytesOf(spanFromMinutes(15)), bytesOf(15 * 60 / 86400.0));
        QCOMPARE(bytesOf(spanFromMinutes(0)), bytesOf(0.0));
    }

    void spanSeconds_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("seconds");
        // Unlike secondsOfDay, spanSeconds keeps the days and the sign, and rounds 59.5 s to 60
        // and -59.5 s to -60. It gives a value only within kMaxSpanDays days either way.
        QTest::newRow("minus one second") << -1.0 / 86400 << true << qint64(-1);
        QTest::newRow("zero") << 0.0 << true << qint64(0);
        QTest::newRow("one hour") << 1.0 / 24 << true << qint64(3600);
        QTest::newRow("25 hours keep their day") << 25.0 / 24 << true << qint64(90000);
        QTest::newRow("59.5 s") << 59.5 / 86400 << true << qint64(60);
        QTest::newRow("minus 59.5 s") << -59.5 / 86400 << true << qint64(-60);
        const double longest = double(shared::kMaxSpanDays);
        QTest::newRow("longest") << longest << true << qint64(shared::kMaxSpanDays * 86400);
        QTest::newRow("longest back") << -longest << true << qint64(-shared::kMaxSpanDays * 86400);
        QTest::newRow("a second longer") << longest + 1.0 / 86400 << false << qint64(0);
        // A date serial such as 46370.5 lies past that limit and gives no value.
        QTest::newRow("a moment is no span") << 46370.5 << false << qint64(0);
        QTest::newRow("huge") << 1e300 << false << qint64(0);
        QTest::newRow("NaN") << kNaN << false << qint64(0);
        QTest::newRow("infinity") << kInf << false << qint64(0);
    }
    void spanSeconds()
    {
        QFETCH(double, span);
        QFETCH(bool, fits);
        QFETCH(qint64, seconds);
        const std::optional<qint64> counted = shared::spanSeconds(span);
        QCOMPARE(counted.has_value(), fits);
        if (counted)
            QCOMPARE(*counted, seconds);
    }

    void countingByWholeSeconds()
    {
        // A new session holds minus one second, and exactly 0 after the first pass.
        double elapsed = spanFromSeconds(-1);
        // Each step rounds to whole seconds before adding one, so the value is always
        // spanFromSeconds of a whole count and cannot drift. From -1 the first step lands on 0 bit
        // for bit, and 3600 more land on the exact bytes of one hour.
        elapsed = spanFromSeconds(*shared::spanSeconds(elapsed) + 1);
        QCOMPARE(bytesOf(elapsed), bytesOf(0.0));
        for (int pass = 0; pass < 3600; ++pass)
            elapsed = spanFromSeconds(*shared::spanSeconds(elapsed) + 1);
        QCOMPARE(bytesOf(elapsed), bytesOf(1.0 / 24));
        QCOMPARE(spanText(elapsed), QStringLiteral("01:00:00"));
        // Adding 1/86400 3600 times drifts, but the text is the same.
        double added = 0;
        for (int pass = 0; pass < 3600; ++pass)
            added += 1.0 / 86400;
        QCOMPARE(spanText(added), QStringLiteral("01:00:00"));
        // spanText and secondsOfDay round to the nearest second, which absorbs the drift of the
        // added sum.
        QCOMPARE(secondsOfDay(added), secondsOfDay(1.0 / 24));
    }

    void serials_data()
    {
        // Day zero is 30 December 1899, so 1 January 1900 is 2. The count follows the real
        // calendar: 31 + 28 days after that gives 61 for 1 March 1900.
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<double>("serial");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("1 January 1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
        QTest::newRow("no 29 February 1900") << QDateTime(QDate(1900, 3, 1), QTime(0, 0)) << 61.0;
        QTest::newRow("14 December 2026") << QDateTime(QDate(2026, 12, 14), QTime(0, 0)) << 46370.0;
        QTest::newRow("14 December 2026 06:00")
            << QDateTime(QDate(2026, 12, 14), QTime(6, 0)) << 46370.25;
        QTest::newRow("5 September 2024 18:00")
            << QDateTime(QDate(2024, 9, 5), QTime(18, 0)) << 45540.75;
        QTest::newRow("31 December 1899 18:00")
            << QDateTime(QDate(1899, 12, 31), QTime(18, 0)) << 1.75;
        // Before day zero the whole part counts days back while the fraction still counts the time
        // forward: 29 December 1899 is -1, and 06:00 on it is -1.25, not -0.75.
        QTest::newRow("29 December 1899") << QDateTime(QDate(1899, 12, 29), QTime(0, 0)) << -1.0;
        QTest::newRow("29 December 1899 06:00")
            << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
        QTest::newRow("first VB date") << QDateTime(QDate(100, 1, 1), QTime(0, 0)) << -657434.0;
        QTest::newRow("last VB date") << QDateTime(QDate(9999, 12, 31), QTime(0, 0)) << 2958465.0;
    }
    void serials()
    {
        QFETCH(QDateTime, moment);
        QFETCH(double, serial);
        // The serial must match in every bit, and reading it back must give the same date and
        // time.
        QCOMPARE(bytesOf(daySerial(moment)), bytesOf(serial));
        const std::optional<QDateTime> back = shared::momentFromSerial(serial);
        QVERIFY(back);
        QCOMPARE(back->date(), moment.date());
        QCOMPARE(back->time(), moment.time());
    }

    void serialRoundTripKeepsMilliseconds()
    {
        const QDateTime moment(QDate(2026, 12, 14), QTime(17, 42, 31, 250));
        const std::optional<QDateTime> back = shared::momentFromSerial(daySerial(moment));
        QVERIFY(back);
        QCOMPARE(back->date(), moment.date());
        QCOMPARE(back->time(), moment.time());
        // An invalid QDateTime gives 0.0, the serial of day zero at midnight, instead of failing.
        QCOMPARE(daySerial(QDateTime()), 0.0);
    }

    void momentFromSerial_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // -0.25 is day zero at 06:00, because the fraction of a negative serial counts forward
        // within its day.
        QTest::newRow("minus a quarter is day zero 06:00")
            << -0.25 << true << QDate(1899, 12, 30) << QTime(6, 0);
        // The time rounds to the nearest millisecond, so 0.4 ms short of a day rounds up to the
        // next midnight. For the negative row, day -1, 29 December, rounds over to 30 December.
        QTest::newRow("rounds up to the next day")
            << 1 - 0.0004 / 86400 << true << QDate(1899, 12, 31) << QTime(0, 0);
        QTest::newRow("negative rounds up to the next day")
            << -1 - (1 - 0.0004 / 86400) << true << QDate(1899, 12, 30) << QTime(0, 0);
        QTest::newRow("last millisecond")
            << 2958465 + 86399.999 / 86400 << true << QDate(9999, 12, 31) << QTime(23, 59, 59, 999);
        // A serial that rounds onto 1 January 10000 gives no value, as do serials before 1 January
        // 100; within those days any time is kept, so -657434.5 gives noon of 1 January 100.
        QTest::newRow("rounds past 9999")
            << 2958465 + (1 - 0.0004 / 86400) << false << QDate() << QTime();
        QTest::newRow("after 9999") << 2958466.0 << false << QDate() << QTime();
        QTest::newRow("before 100") << -657435.0 << false << QDate() << QTime();
        QTest::newRow("1 January 100 with a time")
            << -657434.5 << true << QDate(100, 1, 1) << QTime(12, 0);
        QTest::newRow("huge") << 1e300 << false << QDate() << QTime();
        QTest::newRow("huge negative") << -1e300 << false << QDate() << QTime();
        QTest::newRow("NaN") << kNaN << false << QDate() << QTime();
        QTest::newRow("infinity") << kInf << false << QDate() << QTime();
    }
    void momentFromSerial()
    {
        QFETCH(double, serial);
        QFETCH(bool, valid);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        const std::optional<QDateTime> moment = shared::momentFromSerial(serial);
        QCOMPARE(moment.has_value(), valid);
        if (moment) {
            QCOMPARE(moment->date(), date);
            QCOMPARE(moment->time(), time);
        }
    }

    void dateText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Each date reads the day, the locale's month abbreviation and a two-digit year, joined by
        // hyphens. Whatever form the locale's abbreviation takes, the month must come out as three
        // capitals with accents kept, so every text is 9 characters.
        const QStringList spanish = { "ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                      "JUL", "AGO", "SEP", "OCT", "NOV", "DIC" };
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("es month %d", month)
                << "es_ES" << QDate(2026, month, 14) << "14-" + spanish[month - 1] + "-26";
        QTest::newRow("es 05-may-24") << "es_ES" << QDate(2024, 5, 5) << "05-MAY-24";
        QTest::newRow("es 05-sept-24") << "es_ES" << QDate(2024, 9, 5) << "05-SEP-24";
        QTest::newRow("es year 2000") << "es_ES" << QDate(2000, 1, 1) << "01-ENE-00";
        QTest::newRow("en") << "en_US" << QDate(2026, 12, 14) << "14-DEC-26";
        QTest::newRow("fr abbreviation with a dot") << "fr_FR" << QDate(2026, 9, 14) << "14-SEP-26";
        QTest::newRow("fr accented")
            << "fr_FR" << QDate(2026, 12, 14) << QString::fromUtf8("14-DÉC-26");
    }
    void dateText()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(shared::dateText(date, localeNamed(locale)), text);
        QCOMPARE(shared::dateText(date, localeNamed(locale)).size(), 9);
    }

    void longDateText()
    {
        // The long form follows the locale's own order and words, with no upper-casing.
        QCOMPARE(shared::longDateText(QDate(2026, 12, 14), localeNamed("es_ES")),
                 QStringLiteral("lunes, 14 de diciembre de 2026"));
        QCOMPARE(shared::longDateText(QDate(2026, 12, 14), localeNamed("en_US")),
                 QStringLiteral("Monday, December 14, 2026"));
    }

    void clockTexts_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("hms");
        QTest::addColumn<QString>("hm");
        QTest::addColumn<QString>("twelve");
        // Milliseconds are dropped, not rounded, so 09:05:07.999 stays 09:05:07. The 12-hour text
        // has no leading zero and shows 00:00 as 12 AM and 12:00 as 12 PM.
        QTest::newRow("midnight") << QTime(0, 0) << "00:00:00"
                                  << "00:00"
                                  << "12:00:00 AM";
        QTest::newRow("milliseconds dropped") << QTime(9, 5, 7, 999) << "09:05:07"
                                              << "09:05"
                                              << "9:05:07 AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00:00"
                              << "12:00"
                              << "12:00:00 PM";
        QTest::newRow("afternoon") << QTime(14, 5, 9) << "14:05:09"
                                   << "14:05"
                                   << "2:05:09 PM";
        QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59"
                                     << "23:59"
                                     << "11:59:59 PM";
    }
    void clockTexts()
    {
        QFETCH(QTime, time);
        QFETCH(QString, hms);
        QFETCH(QString, hm);
        QFETCH(QString, twelve);
        QCOMPARE(clockText(time), hms);
        QCOMPARE(shortClockText(time), hm);
        QCOMPARE(clockText12(time), twelve);
    }

    void stampText()
    {
        const QDateTime moment(QDate(2024, 9, 5), QTime(17, 42, 31));
        QCOMPARE(shared::stampText(moment, localeNamed("es_ES")),
                 QStringLiteral("05-SEP-24 -- 17:42"));
        QCOMPARE(shared::stampText(moment, localeNamed("es_ES")).size(), 18);
        // stampText without a locale uses the default one, so the default is set to en_US and
        // restored before the comparison, which would return early on failure and leave it
        // changed.
        const QLocale before;
        QLocale::setDefault(localeNamed("en_US"));
        const QString english = shared::stampText(QDateTime(QDate(2026, 12, 14), QTime(8, 3)));
        QLocale::setDefault(before);
        QCOMPARE(english, QStringLiteral("14-DEC-26 -- 08:03"));
    }

    void readClockText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("seconds");
        // Accepted texts have two or three fields of one or two digits joined by colons, hours up
        // to 23, minutes and seconds up to 59, with spaces around. The clock part of a stampText,
        // from index 13, reads back.
        QTest::newRow("17:42") << "17:42" << true << 17 * 3600 + 42 * 60;
        QTest::newRow("00:00") << "00:00" << true << 0;
        QTest::newRow("7:05") << "7:05" << true << 7 * 3600 + 5 * 60;
        QTest::newRow("12:5") << "12:5" << true << 12 * 3600 + 5 * 60;
        QTest::newRow("with seconds") << "23:59:59" << true << 86399;
        QTest::newRow("blanks around") << "  08:30 " << true << 8 * 3600 + 30 * 60;
        QTest::newRow("stamp tail")
            << QStringLiteral("05-SEP-24 -- 17:42").mid(13) << true << 17 * 3600 + 42 * 60;
        // Empty or blank text, out-of-range fields, wrong field counts, signs, tabs and trailing
        // marks give no value.
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("five blanks") << "     " << false << 0;
        QTest::newRow("24:00") << "24:00" << false << 0;
        QTest::newRow("12:60") << "12:60" << false << 0;
        QTest::newRow("12:00:60") << "12:00:60" << false << 0;
        QTest::newRow("four fields") << "1:2:3:4" << false << 0;
        QTest::newRow("one field") << "1200" << false << 0;
        QTest::newRow("letters") << "ab:cd" << false << 0;
        QTest::newRow("three digits") << "123:00" << false << 0;
        QTest::newRow("sign") << "-1:00" << false << 0;
        QTest::newRow("tab is not a blank") << "\t12:00" << false << 0;
        QTest::newRow("marked duration") << "01:30*" << false << 0;
    }
    void readClockText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, seconds);
        const std::optional<int> read = shared::readClockText(text);
        QCOMPARE(read.has_value(), valid);
        if (read)
            QCOMPARE(*read, seconds);
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
