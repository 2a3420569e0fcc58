#include "cardloadlist.h"

#include "shared/values.h"

#include <algorithm>
#include <cmath>

namespace sales {

namespace {

// The load's price: the first 9 characters after "=", a comma read as the decimal point, taken
// positive and rounded to cents.
shared::Currency precio(const QString &text)
{
    QString figure = shared::trimSpaces(text).left(9);
    figure.replace(u',', u'.');
    const double valor = shared::roundDecimals(
        std::fabs(shared::readNumber(figure)), 2, shared::Rounding::HalfEven);
    return shared::toCurrency(valor).value_or(shared::Currency());
}

// Minutes beyond a day's last minute would start a countdown the clock cannot show, and a
// negative load sells nothing.
qint32 minutos(QString text)
{
    text.replace(u'\t', u' ');
    const double valor = shared::readNumber(shared::trimSpaces(shared::trimSpaces(text).left(15)));
    const double clamped = std::clamp(valor, 0.0, double(CardLoadList::kMaxMinutes));
    return shared::toInt32(shared::roundDecimals(clamped, 0, shared::Rounding::HalfEven))
        .value_or(0);
}

// The item shows the price as a plain number after a round trip through the locale's
// two-decimal text, so a decimal comma drops the cents from the text (not from the price).
QString priceText(shared::Currency valor, const QLocale &locale)
{
    return shared::numberText(shared::readNumber(shared::twoDecimalText(valor, locale)), locale);
}

} // namespace

void CardLoadList::CargarValorTarjeta(const QList<timekeeping::RegistroTarifa> &LineasTarjetas,
                                      const QLocale &locale)
{
    CboTarjeta.clear();
    TablaValorTarjeta.clear();
    for (const timekeeping::RegistroTarifa &registro : LineasTarjetas) {
        const QString line = shared::trimSpaces(registro.Text.value());
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && !line.contains(QStringLiteral("VALOR"))) {
            const ValorTarjeta valor { minutos(line.left(equals)), precio(line.mid(equals + 1)) };
            CboTarjeta.append(priceText(valor.Precio, locale));
            TablaValorTarjeta.append(valor);
        } else if (equals < 0 && !line.isEmpty()) {
            if (!CboTarjeta.isEmpty()) {
                CboTarjeta.append(QString());
                TablaValorTarjeta.append(ValorTarjeta());
            }
            CboTarjeta.append(line);
            TablaValorTarjeta.append(ValorTarjeta());
        }
    }
}

std::optional<ValorTarjeta> CardLoadList::carga(int index) const
{
    if (index < 0 || index >= TablaValorTarjeta.size() || TablaValorTarjeta.at(index).Minutos <= 0)
        return std::nullopt;
    return TablaValorTarjeta.at(index);
}

} // namespace sales
