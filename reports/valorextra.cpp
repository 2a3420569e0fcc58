#include "valorextra.h"

#include "shared/values.h"

#include <cmath>

namespace reports {

namespace {

constexpr int kNameLength = 15;
constexpr int kPrecio = 9;

} // namespace

ArticulosExtra CargarValorExtra(const QList<timekeeping::RegistroTarifa> &LineasExtras)
{
    ArticulosExtra articulos;
    for (const timekeeping::RegistroTarifa &linea : LineasExtras) {
        const QString texto = shared::trimSpaces(linea.Texto.value());
        const qsizetype igual = texto.indexOf(u'=');
        if (igual < 0 || texto.contains(QLatin1String("VALOR")))
            continue;
        QString nombre = texto.left(igual);
        nombre.replace(u'\t', u' ');
        articulos.LstArticulo.append(
            shared::trimSpaces(shared::trimSpaces(nombre).left(kNameLength)));

        QString precio = shared::trimSpaces(QStringView(texto).sliced(igual + 1)).left(kPrecio);
        precio.replace(u',', u'.');
        const double valor = shared::roundDecimals(
            std::abs(shared::readNumber(precio)), 2, shared::Rounding::HalfEven);
        // Nine characters cannot leave the Currency range; 0 stands for anything unreadable.
        articulos.TablaValorExtra.append(
            { 1, shared::toCurrency(valor).value_or(shared::Currency()) });
    }
    return articulos;
}

} // namespace reports
