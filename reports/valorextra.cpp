/*
 * Turns the extras table's lines into two lists that stay in step, an article name and a priced
 * ValorExtra with quantity 1 for each accepted line, in the lines' order. A line with no equals
 * sign, or one that mentions VALOR, adds to neither list, so both lists always have the same
 * length.
 */
#include "valorextra.h"

#include "shared/values.h"

#include <cmath>

namespace reports {

namespace {

constexpr int kNameLength = 15;
constexpr int kPrecio = 9;

} // namespace

ExtraArticles CargarValorExtra(const QList<timekeeping::RegistroTarifa> &LineasExtras)
{
    ExtraArticles articles;
    for (const timekeeping::RegistroTarifa &line : LineasExtras) {
        const QString text = shared::trimSpaces(line.Text.value());
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0 || text.contains(QLatin1String("VALOR")))
            continue;
        QString nombre = text.left(equals);
        nombre.replace(u'\t', u' ');
        // The name is trimmed again after the cut, because fifteen characters can end on the blank
        // between two words.
        articles.LstArticulo.append(
            shared::trimSpaces(shared::trimSpaces(nombre).left(kNameLength)));

        QString precio = shared::trimSpaces(QStringView(text).sliced(equals + 1)).left(kPrecio);
        precio.replace(u',', u'.');
        const double valor = shared::roundDecimals(
            std::abs(shared::readNumber(precio)), 2, shared::Rounding::HalfEven);
        // Nine characters cannot leave the Currency range; 0 stands for anything unreadable.
        articles.TablaValorExtra.append(
            { 1, shared::toCurrency(valor).value_or(shared::Currency()) });
    }
    return articles;
}

} // namespace reports
