#include "cardloadlist.h"

#include "shared/values.h"

#include <algorithm>
#include <cmath>

namespace sales {

namespace {

// The load's price: the first 9 characters after "=", a comma read as the decimal point, taken
// positive and rounded to cents.
shared::Currency precio(const QString &texto)
{
    QString cifra = shared::trimSpaces(texto).left(9);
    cifra.replace(u',', u'.');
    const double valor = shared::roundDecimals(
        std::fabs(shared::readNumber(cifra)), 2, shared::Rounding::HalfEven);
    return shared::toCurrency(valor).value_or(shared::Currency());
}

// Minutes beyond a day's last minute would start a countdown the clock cannot show, and a
// negative load sells nothing.
qint32 minutos(QString texto)
{
    texto.replace(u'\t', u' ');
    const double valor = shared::readNumber(shared::trimSpaces(shared::trimSpaces(texto).left(15)));
    const double acotado = std::clamp(valor, 0.0, double(CardLoadList::kMaxMinutos));
    return shared::toInt32(shared::roundDecimals(acotado, 0, shared::Rounding::HalfEven))
        .value_or(0);
}

// The item shows the price as a plain number after a round trip through the locale's
// two-decimal text, so a decimal comma drops the cents from the text (not from the price).
QString textoPrecio(shared::Currency valor, const QLocale &locale)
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
        const QString linea = shared::trimSpaces(registro.Texto.value());
        const qsizetype igual = linea.indexOf(u'=');
        if (igual >= 0 && !linea.contains(QStringLiteral("VALOR"))) {
            const ValorTarjeta valor { minutos(linea.left(igual)), precio(linea.mid(igual + 1)) };
            CboTarjeta.append(textoPrecio(valor.Precio, locale));
            TablaValorTarjeta.append(valor);
        } else if (igual < 0 && !linea.isEmpty()) {
            if (!CboTarjeta.isEmpty()) {
                CboTarjeta.append(QString());
                TablaValorTarjeta.append(ValorTarjeta());
            }
            CboTarjeta.append(linea);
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
