#pragma once

#include "currency.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The value rules that all three programs share: reading a number from text, rounding, the checked
// conversions between doubles, integers, Singles and Currency, and the texts of numbers and
// amounts. Dates, times and spans are in datetext.h.
//
// Doubles are rounded by their decimal digits, not by their binary value: a double is first
// taken to the 15 significant digits that VB shows for it (its printed form), and that decimal is
// rounded exactly. So 2.675, 1.005 and 59.5 seconds computed as 59.5 / 86400 * 86400 are the ties
// they were written as (2.675 gives 2.68 both ways; 1.005 gives 1.00 halves to even and 1.01
// halves away from zero), and a sum such as 0.1 + 0.2 rounds as 0.3. Values closer than about one
// part in 10^15 to a tie count as the tie. From 10^15 up, where 15 digits would change the whole
// part, a double is taken at its exact value (2^62 converts to the integer 2^62).
//
// Functions that write a text take a locale; the default is QLocale(), which every program sets
// to programLocale() at start (QLocale::setDefault) and tests pin to es_ES or en_US.
namespace shared {

// The locale of the programs: the system's, or es_ES where the system has none (C or POSIX).
QLocale programLocale();

// --- Trimming: blanks (U+0020) only; tabs and line breaks stay, as in VB's Trim.

QString trimSpaces(QStringView text);
QString trimLeftSpaces(QStringView text);
QString trimRightSpaces(QStringView text);

// --- Reading a number

// The number at the start of text, as VB's Val reads it: blanks, tabs and line feeds are skipped
// wherever they stand ("4 000*" reads 4000); then an optional sign, digits with at most one "."
// as the decimal point, up to the first character that cannot continue the number ("12.50 pesos"
// reads 12.5, "1.000" reads 1, "1,5" reads 1). No digits give 0. Exponents ("1E3" reads 1) and
// the &H and &O prefixes are not read: no text of ours holds them. A number beyond the range of
// a double gives plus or minus infinity (where VB raises an overflow); every checked conversion
// below refuses it. A zero result is +0.
double readNumber(QStringView text);

// --- Rounding

enum class Rounding {
    HalfEven, // VB's Round, CInt, CLng and CCur: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2
    HalfAwayFromZero, // VB's Format: 2.5 gives 3, -2.5 gives -3
};

// value rounded to the given number of decimals (0 for a whole number; a negative count counts as
// 0) by its decimal digits (see above); infinities and NaN come back unchanged, a zero result is
// +0.
double roundDecimals(double value, int decimals, Rounding mode);

// amount rounded to 0 to 4 decimals (a count outside is taken to the nearest end); nothing when
// the rounded amount leaves the Currency range.
std::optional<Currency> roundCurrency(Currency amount, int decimals, Rounding mode);

// --- Checked conversions: nothing (never a wrapped or undefined value) for NaN, infinity or a
// value outside the target's range. Integers are rounded halves to even first, as VB's implicit
// conversions and CByte, CInt and CLng round.

std::optional<quint8> toByte(double value); // Byte, 0 to 255
std::optional<qint16> toInt16(double value); // Integer
std::optional<qint32> toInt32(double value); // Long
std::optional<qint64> toInt64(double value);
// Single (CSng): the nearest float; nothing beyond the largest finite float.
std::optional<float> toSingle(double value);
// Currency (CCur): to four decimals, halves to even; 1000 / 7 gives 142.8571.
std::optional<Currency> toCurrency(double value);

// --- Texts of numbers and amounts: the locale's decimal separator, no thousands separator, a
// leading "-" for a negative value.

// The plain text of an amount: its exact decimals without trailing zeros, no separator for a whole
// amount (4000, 12,5 in es_ES, 0,0005, -1500,5).
QString amountText(Currency amount, const QLocale &locale = QLocale());

// The plain text of a Double, as VB's CStr writes it: up to 15 significant digits, no trailing
// zeros, a leading zero before the separator (0,5); from 10^15 up and below 0.0001 in the form
// 1E+15, 1,5E-05. NaN and infinity (which VB cannot hold) give an empty text.
QString numberText(double value, const QLocale &locale = QLocale());

// The plain text of a Single, as VB's CStr writes it: the same with up to 7 significant digits
// (0.1f gives 0,1; 12345678 gives 1,234568E+07).
QString singleText(float value, const QLocale &locale = QLocale());

// The format "#0.00": at least one integer digit, exactly two decimals rounded halves away from
// zero (2.675 gives 2,68 in es_ES), no grouping. An amount that rounds to zero has no sign (0,00).
QString twoDecimalText(Currency amount, const QLocale &locale = QLocale());
// The same for a double, rounded by its decimal digits; NaN and infinity give an empty text.
QString twoDecimalText(double value, const QLocale &locale = QLocale());

// The formats "00", "00000" and the like: value with leading zeros to at least digits digits
// (at least 1); a negative value gets a "-" in front of its padded digits ("-05"); a longer value
// keeps all its digits.
QString zeroPadded(qint64 value, int digits);

} // namespace shared
