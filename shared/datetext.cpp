/*
 * Turns the records' date values (doubles counting days from 30 December 1899) into whole-second
 * spans, moments, and the clock and date texts of the files and windows, and reads a stored clock
 * text back into seconds. The span formatters go through secondsOfDay, and spanSeconds counts
 * seconds; both round half away from zero with roundDecimals. The texts are built from
 * hoursMinutes and twoDigits. Moments go to and from Julian day numbers, with the time's fraction
 * subtracted for days below zero.
 */
#include "datetext.h"

#include "values.h"

#include <algorithm>
#include <cmath>

namespace shared {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kMinutesPerDay = 1440;
constexpr qint64 kMsecsPerDay = kSecondsPerDay * 1000;
// The Julian day of 30 December 1899, day 0 of the date values.
constexpr qint64 kJulianDayZero = 2415019;
// VB's dates: 1 January 100 and the day after 31 December 9999.
constexpr double kFirstDay = -657434.0;
constexpr double kDayAfterLast = 2958466.0;

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString hoursMinutes(int seconds)
{
    // Hours are not wrapped at 24; callers pass 0 to 86399, so 33300 seconds gives 09:15.
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60);
}

// A field of one or two digits.
std::optional<int> readField(QStringView text)
{
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Digits accumulate left to right: "07" gives 7, "59" gives 59.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

double spanFromSeconds(qint64 seconds)
{
    return double(seconds) / double(kSecondsPerDay);
}

double spanFromMinutes(qint64 minutes)
{
    return double(minutes) / double(kMinutesPerDay);
}

std::optional<qint64> spanSeconds(double span)
{
    // The bound keeps span * 86400 within 864 million seconds before it is rounded and converted.
    if (!std::isfinite(span) || std::fabs(span) > double(kMaxSpanDays))
        return std::nullopt;
    return toInt64(roundDecimals(span * double(kSecondsPerDay), 0, Rounding::HalfAwayFromZero));
}

int secondsOfDay(double dateValue)
{
    if (!std::isfinite(dateValue))
        return 0;
    // The fraction's absolute value is taken, so minus one second (-1/86400) still gives one
    // second of the day.
    const double fraction = std::fabs(dateValue - std::trunc(dateValue));
    const double seconds
        = roundDecimals(fraction * double(kSecondsPerDay), 0, Rounding::HalfAwayFromZero);
    // fraction is below 1, so seconds is 0 to 86400; a whole day is the next day's 00:00:00.
    const int whole = int(seconds);
    return whole >= kSecondsPerDay ? 0 : whole;
}

QString spanText(double dateValue)
{
    const int seconds = secondsOfDay(dateValue);
    return hoursMinutes(seconds) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString elapsedText(qint64 seconds)
{
    // Negative counts read as zero. Hours are not taken modulo a day: 90061 seconds gives
    // 25:01:01.
    seconds = std::max<qint64>(seconds, 0);
    const QString hours = QString::number(seconds / 3600).rightJustified(2, QLatin1Char('0'));
    return hours + QLatin1Char(':') + twoDigits(int(seconds / 60 % 60)) + QLatin1Char(':')
        + twoDigits(int(seconds % 60));
}

QString shortSpanText(double dateValue)
{
    return hoursMinutes(secondsOfDay(dateValue));
}

QString minutesText(qint64 minutes)
{
    // C++'s % keeps the sign, so the count is shifted into 0 to 1439: -30 % 1440 is -30, plus 1440
    // gives 1410, which shows as 23:30.
    const qint64 ofDay = (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return hoursMinutes(int(ofDay * 60));
}

double daySerial(const QDateTime &moment)
{
    if (!moment.isValid())
        return 0.0;
    const qint64 days = moment.date().toJulianDay() - kJulianDayZero;
    const double fraction = double(moment.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    // Below day zero the fraction is subtracted, so the time of day still reads as positive. 29
    // December 1899 06:00 is day -1 with fraction 0.25, giving -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

std::optional<QDateTime> momentFromSerial(double dateValue)
{
    // These coarse bounds keep qint64(days) in range. The exact calendar limits are checked after
    // rounding, because a time just before midnight on 31 December 9999 can round onto the
    // following day.
    if (!std::isfinite(dateValue) || dateValue <= kFirstDay - 1.0 || dateValue >= kDayAfterLast)
        return std::nullopt;
    const double days = std::trunc(dateValue);
    const double fraction = std::fabs(dateValue - days);
    qint64 msecs = std::llround(fraction * double(kMsecsPerDay));
    QDate date = QDate::fromJulianDay(kJulianDayZero + qint64(days));
    if (msecs >= kMsecsPerDay) {
        // The time rounds up to midnight: the next calendar day, whatever the sign of the value.
        msecs = 0;
        date = date.addDays(1);
    }
    // The limits are checked here, after any carry to the next day.
    if (date < QDate(100, 1, 1) || date > QDate(9999, 12, 31))
        return std::nullopt;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QString dateText(const QDate &date, const QLocale &locale)
{
    const QString text = locale.toString(date, QStringLiteral("dd-MMM-yy"));
    // A three-letter month already gives nine characters and comes back whole: "01-ene-26" is
    // "01-ene" plus "-26".
    return (text.left(6) + text.right(3)).toUpper();
}

QString longDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString clockText(const QTime &time)
{
    return shortClockText(time) + QLatin1Char(':') + twoDigits(time.second());
}

QString shortClockText(const QTime &time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

QString clockText12(const QTime &time)
{
    // Hours 0 and 12 both show as 12: 00:05 gives 12:05:00 AM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hour) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':')
        + twoDigits(time.second())
        + (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

QString stampText(const QDateTime &moment, const QLocale &locale)
{
    return dateText(moment.date(), locale) + QLatin1String(" -- ") + shortClockText(moment.time());
}

std::optional<int> readClockText(QStringView text)
{
    const QString trimmed = trimSpaces(text);
    const QList<QStringView> fields = QStringView(trimmed).split(QLatin1Char(':'));
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    const std::optional<int> hours = readField(fields[0]);
    const std::optional<int> minutes = readField(fields[1]);
    // Two fields mean no seconds, which count as zero: " 9:05 " gives 9 * 3600 + 5 * 60 = 32700.
    const std::optional<int> seconds = fields.size() == 3 ? readField(fields[2]) : 0;
    // Each field is one or two digits, so it is never negative, and the upper bounds reject values
    // such as 24 hours or 60 minutes.
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

} // namespace shared
