#include "valortiempo.h"

#include "shared/datetext.h"
#include "shared/values.h"

#include <cmath>

namespace timekeeping {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Taken to four decimals, halves to even, then to two, halves away from zero; an amount that a
// Currency cannot hold charges nothing.
shared::Currency charge(double amount)
{
    const std::optional<shared::Currency> exact = shared::toCurrency(amount);
    if (!exact)
        return {};
    return shared::roundCurrency(*exact, 2, shared::Rounding::HalfAwayFromZero)
        .value_or(shared::Currency());
}

} // namespace

shared::Currency CalcularValorTiempo(double E, QList<RegistroTarifa> &LineasTiempos)
{
    const int W = shared::secondsOfDay(E) / 60;
    for (RegistroTarifa &line : LineasTiempos) {
        if (!line.Text.isAssigned())
            continue;
        const QString text = shared::trimSpaces(line.Text.value());
        line = RegistroTarifa::fromText(text);

        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        const double M
            = std::abs(shared::readNumber(shared::trimSpaces(text.first(equals)).left(4)));
        QString priceText = shared::trimSpaces(text.sliced(equals + 1)).left(9);
        priceText.replace(u',', u'.');
        const double P = std::abs(shared::readNumber(priceText));

        const std::optional<qint32> rounded = shared::toInt32(M);
        if (!rounded)
            continue;
        const int bracket = *rounded % kMinutesPerDay;
        if (W > bracket)
            continue;
        // A bracket of 0 minutes (after rounding or within the day) is chosen only at W = 0, where
        // W equals it and the price is fixed: the division below never meets M = 0.
        if (text.contains(u'*') || W == bracket)
            return charge(P);
        return charge(P * W / M);
    }
    return {};
}

} // namespace timekeeping
