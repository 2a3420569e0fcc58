#include "values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace shared {

namespace {

// The 15 significant digits that VB shows for a double.
constexpr int kShownDigits = 15;

// A decimal number: sign, digits and the power of ten of the last digit.
struct Decimal
{
    bool negative = false;
    std::string digits; // ASCII digits; empty only for a text without a number
    qint64 exponent = 0; // value = digits x 10^exponent
};

// Parses the output of std::to_chars in the scientific or the fixed form.
Decimal parseDecimal(std::string_view text)
{
    Decimal decimal;
    size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    const size_t e = std::min(text.find('e', pos), text.size());
    int fractionDigits = 0;
    bool inFraction = false;
    for (size_t i = pos; i < e; ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        decimal.digits.push_back(text[i]);
        if (inFraction)
            ++fractionDigits;
    }
    int power = 0;
    if (e < text.size()) {
        const char *powerStart = text.data() + e + 1;
        if (*powerStart == '+')
            ++powerStart;
        std::from_chars(powerStart, text.data() + text.size(), power);
    }
    decimal.exponent = power - fractionDigits;
    return decimal;
}

// value (finite) as the rules round it: its 15 significant digits, the digits VB shows; from
// 10^15 up, where 15 digits would change its whole part, its exact value (which has at most three
// decimals there).
Decimal decimalOf(double value)
{
    // The longest fixed form, that of the largest double, has 313 characters.
    std::array<char, 400> buffer {};
    std::to_chars_result result {};
    if (std::fabs(value) < 1e15) {
        result = std::to_chars(buffer.data(),
                               buffer.data() + buffer.size(),
                               value,
                               std::chars_format::scientific,
                               kShownDigits - 1);
    } else {
        result = std::to_chars(
            buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 3);
    }
    return parseDecimal(std::string_view(buffer.data(), size_t(result.ptr - buffer.data())));
}

bool isZero(const Decimal &decimal)
{
    return decimal.digits.find_first_not_of('0') == std::string::npos;
}

// Rounds decimal to the given number of decimals (at least 0), exactly.
void roundDecimal(Decimal &decimal, int decimals, Rounding mode)
{
    if (decimal.exponent >= -decimals)
        return; // no digit beyond the wanted decimals
    const auto drop = size_t(-decimals - decimal.exponent);
    std::string kept;
    std::string dropped;
    if (drop >= decimal.digits.size()) {
        kept = "0";
        dropped = std::string(drop - decimal.digits.size(), '0') + decimal.digits;
    } else {
        kept = decimal.digits.substr(0, decimal.digits.size() - drop);
        dropped = decimal.digits.substr(decimal.digits.size() - drop);
    }
    int versusHalf = 0; // the dropped digits against one half of the last kept digit
    if (dropped.front() != '5')
        versusHalf = dropped.front() > '5' ? 1 : -1;
    else if (dropped.find_first_not_of('0', 1) != std::string::npos)
        versusHalf = 1;
    const bool lastKeptOdd = (kept.back() - '0') % 2 == 1;
    const bool up = versusHalf > 0
        || (versusHalf == 0 && (mode == Rounding::HalfAwayFromZero || lastKeptOdd));
    if (up) {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    decimal.digits = kept;
    decimal.exponent = -decimals;
}

constexpr auto kMaxMagnitude = quint64(std::numeric_limits<qint64>::max());

// The qint64 of a sign and a magnitude; nothing outside its range.
std::optional<qint64> signedValue(bool negative, quint64 magnitude)
{
    if (!negative)
        return magnitude <= kMaxMagnitude ? std::optional<qint64>(qint64(magnitude)) : std::nullopt;
    if (magnitude > kMaxMagnitude + 1)
        return std::nullopt;
    return magnitude == kMaxMagnitude + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
}

// decimal, of at most `decimals` decimals, times 10^decimals as an integer of the range of qint64.
std::optional<qint64> scaledInteger(const Decimal &decimal, int decimals)
{
    const size_t first = decimal.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::string significant = decimal.digits.substr(first);
    const qint64 zeros = decimal.exponent + decimals; // at least 0 after rounding
    if (zeros < 0 || significant.size() + size_t(zeros) > 19)
        return std::nullopt;
    const std::string text = significant + std::string(size_t(zeros), '0');
    quint64 magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc())
        return std::nullopt;
    return signedValue(decimal.negative, magnitude);
}

// The double nearest to decimal: 0 below the range of doubles, an infinity above it.
double toDouble(const Decimal &decimal)
{
    if (isZero(decimal))
        return 0.0;
    const std::string text
        = (decimal.negative ? "-" : "") + decimal.digits + 'e' + std::to_string(decimal.exponent);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value alone there: tell an overflow from an underflow by the size.
        const size_t first = decimal.digits.find_first_not_of('0');
        const qint64 magnitude = qint64(decimal.digits.size() - first) + decimal.exponent;
        if (magnitude <= 0)
            return 0.0;
        return decimal.negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    }
    return value;
}

// value rounded to a whole number, halves to even; nothing outside the range of T.
template<typename T> std::optional<T> roundedInteger(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal decimal = decimalOf(value);
    roundDecimal(decimal, 0, Rounding::HalfEven);
    const std::optional<qint64> whole = scaledInteger(decimal, 0);
    if (!whole || *whole < qint64(std::numeric_limits<T>::min())
        || *whole > qint64(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(*whole);
}

QString withSeparator(std::string_view text, const QLocale &locale)
{
    QString result;
    result.reserve(qsizetype(text.size()));
    for (const char c : text) {
        if (c == '.')
            result += locale.decimalPoint();
        else if (c == 'e')
            result += QLatin1Char('E');
        else
            result += QLatin1Char(c);
    }
    return result;
}

template<typename T> QString significantText(T value, int digits, const QLocale &locale)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
    return withSeparator(std::string_view(buffer.data(), size_t(result.ptr - buffer.data())),
                         locale);
}

// "#0.00" of a magnitude in hundredths.
QString hundredthsText(bool negative, quint64 hundredths, const QLocale &locale)
{
    QString text;
    if (negative && hundredths != 0)
        text += QLatin1Char('-');
    text += QString::number(hundredths / 100);
    text += locale.decimalPoint();
    const quint64 cents = hundredths % 100;
    text += QLatin1Char(char('0' + cents / 10));
    text += QLatin1Char(char('0' + cents % 10));
    return text;
}

quint64 magnitude(qint64 value)
{
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// The number at the start of text as Val collects it: blanks, tabs and line feeds skipped, a
// sign first, digits and one point; no digits leaves digits empty.
Decimal numberAtStart(QStringView text)
{
    Decimal number;
    bool started = false; // a sign, a digit or the point was read
    bool hasPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (!started && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            number.negative = c == QLatin1Char('-');
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.digits.push_back(char(c.unicode()));
            if (hasPoint)
                --number.exponent;
        } else if (c == QLatin1Char('.') && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
        started = true;
    }
    return number;
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ');
}

} // namespace

QLocale programLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return { QLocale::Spanish, QLocale::Spain };
    return system;
}

QString trimSpaces(QStringView text)
{
    return trimLeftSpaces(trimRightSpaces(text));
}

QString trimLeftSpaces(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    return text.mid(start).toString();
}

QString trimRightSpaces(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    return text.first(end).toString();
}

double readNumber(QStringView text)
{
    const Decimal number = numberAtStart(text);
    return number.digits.empty() ? 0.0 : toDouble(number);
}

double roundDecimals(double value, int decimals, Rounding mode)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::max(decimals, 0);
    Decimal decimal = decimalOf(value);
    if (decimal.exponent >= -decimals)
        return value == 0.0 ? 0.0 : value; // nothing to round
    roundDecimal(decimal, decimals, mode);
    return toDouble(decimal);
}

std::optional<Currency> roundCurrency(Currency amount, int decimals, Rounding mode)
{
    decimals = std::clamp(decimals, 0, 4);
    quint64 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const bool negative = amount.raw() < 0;
    const quint64 size = magnitude(amount.raw());
    quint64 units = size / unit;
    const quint64 rest = size % unit;
    const quint64 twice = rest * 2;
    if (twice > unit || (twice == unit && (mode == Rounding::HalfAwayFromZero || units % 2 == 1)))
        ++units;
    if (units > (kMaxMagnitude + 1) / unit)
        return std::nullopt; // units * unit would not fit even as a magnitude
    const std::optional<qint64> raw = signedValue(negative, units * unit);
    if (!raw)
        return std::nullopt;
    return Currency::fromRaw(*raw);
}

std::optional<quint8> toByte(double value)
{
    return roundedInteger<quint8>(value);
}

std::optional<qint16> toInt16(double value)
{
    return roundedInteger<qint16>(value);
}

std::optional<qint32> toInt32(double value)
{
    return roundedInteger<qint32>(value);
}

std::optional<qint64> toInt64(double value)
{
    return roundedInteger<qint64>(value);
}

std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}

std::optional<Currency> toCurrency(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal decimal = decimalOf(value);
    roundDecimal(decimal, 4, Rounding::HalfEven);
    const std::optional<qint64> raw = scaledInteger(decimal, 4);
    if (!raw)
        return std::nullopt;
    return Currency::fromRaw(*raw);
}

QString amountText(Currency amount, const QLocale &locale)
{
    const quint64 size = magnitude(amount.raw());
    QString text;
    if (amount.raw() < 0)
        text += QLatin1Char('-');
    text += QString::number(size / Currency::kScale);
    quint64 fraction = size % Currency::kScale;
    if (fraction != 0) {
        QString decimals = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += locale.decimalPoint();
        text += decimals;
    }
    return text;
}

QString numberText(double value, const QLocale &locale)
{
    return significantText(value, kShownDigits, locale);
}

QString singleText(float value, const QLocale &locale)
{
    return significantText(value, 7, locale);
}

QString twoDecimalText(Currency amount, const QLocale &locale)
{
    const quint64 size = magnitude(amount.raw());
    quint64 hundredths = size / 100;
    if (size % 100 >= 50)
        ++hundredths; // cannot overflow: size / 100 is far below the top of quint64
    return hundredthsText(amount.raw() < 0, hundredths, locale);
}

QString twoDecimalText(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return {};
    Decimal decimal = decimalOf(value);
    roundDecimal(decimal, 2, Rounding::HalfAwayFromZero);
    // Digits in hundredths: pad large values with zeros, then put the separator in.
    std::string digits = decimal.digits + std::string(size_t(decimal.exponent + 2), '0');
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, first);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    QString text;
    if (decimal.negative && !isZero(decimal))
        text += QLatin1Char('-');
    text += QString::fromLatin1(digits.data(), qsizetype(digits.size() - 2));
    text += locale.decimalPoint();
    text += QString::fromLatin1(digits.data() + digits.size() - 2, 2);
    return text;
}

QString zeroPadded(qint64 value, int digits)
{
    QString text
        = QString::number(magnitude(value)).rightJustified(std::max(digits, 1), QLatin1Char('0'));
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace shared
