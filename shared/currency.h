#pragma once

#include <QtGlobal>

#include <compare>
#include <optional>

namespace shared {

// An amount of money as stored in the record files: a signed 64-bit count of ten-thousandths.
// Arithmetic that would leave the 64-bit range gives no value instead of wrapping.
class Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static constexpr Currency fromUnits(qint32 units) { return fromRaw(qint64(units) * kScale); }

    constexpr qint64 raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }
    // The amount as a double: the nearest one up to 2^53 ten-thousandths (about 900 billion
    // units), within one unit in the last place beyond. The checked way back is toCurrency
    // (values.h).
    constexpr double toDouble() const { return double(m_raw) / double(kScale); }

    std::optional<Currency> plus(Currency other) const
    {
        qint64 r = 0;
        if (__builtin_add_overflow(m_raw, other.m_raw, &r))
            return std::nullopt;
        return fromRaw(r);
    }
    std::optional<Currency> minus(Currency other) const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(m_raw, other.m_raw, &r))
            return std::nullopt;
        return fromRaw(r);
    }
    // The amount times a whole number (a quantity, a count): exact, as VB multiplies a Currency by
    // an Integer or a Long.
    std::optional<Currency> times(qint64 factor) const
    {
        qint64 r = 0;
        if (__builtin_mul_overflow(m_raw, factor, &r))
            return std::nullopt;
        return fromRaw(r);
    }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_raw = 0;
};

} // namespace shared
