#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QtGlobal>

#include <optional>

// Dates, times and spans as the files and the windows show them.
//
// A date value (a date member of a record) is a double: days since 30 December 1899 00:00 with the
// time of day as the fraction. It holds either a moment or a span (an elapsed time or a limit: one
// hour is 1/24, one second 1/86400; a session starts at minus one second). For a value below zero
// the whole days count back from 30 December 1899 and the fraction, taken as positive, is still the
// time of day: -1.25 is 29 December 1899 06:00, as in VB.
//
// The time formats take a date value to the nearest whole second (a half second goes up) and
// read it by the absolute value of its fraction of a day: minus one second shows as 00:00:01,
// 25 hours as 01:00:00. "hh:mm" drops the seconds of that time (00:00:59.6 shows as 00:01).
namespace shared {

// --- Spans

// The longest span a session can hold, either way, in days (some 27 years). A date member of a
// station beyond it is damage, not a span: the value rules refuse it, so its seconds fit a Long,
// and so do the sum and the difference of two spans: no count of the clock can overflow.
inline constexpr qint64 kMaxSpanDays = 10000;

// seconds as a span in days (-1 gives the session start, 3600 gives 1/24).
double spanFromSeconds(qint64 seconds);
// minutes as a span in days, the value of VB's TimeSerial(0, minutes, 0).
double spanFromMinutes(qint64 minutes);
// The span in whole seconds, the nearest (halves away from zero), keeping its sign and its whole
// days; nothing for NaN, infinity or a span longer than kMaxSpanDays. For counting:
// spanFromSeconds(*spanSeconds(t) + 1) is the span one second on, with no drift.
std::optional<qint64> spanSeconds(double span);
// The time of day of a date value to the whole second, 0 to 86399, by the rule above (NaN and
// infinity give 0); the clock's tests "taken as a time of day to the whole second" compare these.
int secondsOfDay(double dateValue);
// A date value's time of day as "hh:mm:ss" (Format(x, "hh:mm:ss")).
QString spanText(double dateValue);
// A count of seconds as "hh:mm:ss", hours beyond a day kept (a session's time so far, however
// long it ran); a negative count reads "00:00:00".
QString elapsedText(qint64 seconds);
// A date value's time of day as "hh:mm", seconds dropped (Format(x, "hh:mm")).
QString shortSpanText(double dateValue);
// A count of whole minutes as the time of day it reaches from midnight, "hh:mm", whole days
// dropped (555 gives 09:15, 1500 gives 01:00, -30 gives 23:30). Counting in whole minutes keeps
// a long count exact where a span in days would drift below the minute.
QString minutesText(qint64 minutes);

// --- Moments

// The date value of a moment: its date and its wall-clock time to the millisecond. An invalid
// moment gives 0.
double daySerial(const QDateTime &moment);
// The local moment of a date value, rounded to the millisecond; nothing for NaN, infinity or a
// value outside VB's dates (1 January 100 to 31 December 9999).
std::optional<QDateTime> momentFromSerial(double dateValue);

// The nine-character date of the files, DD-MMM-YY: the first six and the last three characters of
// the locale's "dd-MMM-yy" text, in capitals (Qt's Spanish 14-sept-26 gives 14-SEP-26).
QString dateText(const QDate &date, const QLocale &locale = QLocale());
// The locale's long date ("Long Date"): lunes, 14 de diciembre de 2026 in es_ES.
QString longDateText(const QDate &date, const QLocale &locale = QLocale());
// The clock's time as "hh:mm:ss", 24 hours; milliseconds are dropped, as VB's Now has none.
QString clockText(const QTime &time);
// The clock's time as "hh:mm", 24 hours.
QString shortClockText(const QTime &time);
// The clock's time as "h:mm:ss AM/PM" (2:05:09 PM; midnight is 12:00:00 AM); AM and PM are not
// translated, as in VB.
QString clockText12(const QTime &time);
// The stamp of a moment: its date text, " -- ", its time "hh:mm" (05-SEP-24 -- 17:42).
QString stampText(const QDateTime &moment, const QLocale &locale = QLocale());
// A stored time "h:mm", "hh:mm" or "hh:mm:ss" (blanks around it ignored) as seconds since
// midnight; nothing when the text is not a time of day (a blank, "25:00", "12:60").
std::optional<int> readClockText(QStringView text);

} // namespace shared
