#pragma once

#include "timekeeping/registrotarifa.h"

#include "shared/currency.h"

#include <QList>
#include <QStringList>

namespace reports {

// An article of the extras table as a sale or a report counts it.
struct ValorExtra
{
    qint16 Cantidad = 1;
    shared::Currency Precio; // two decimals at most, never negative
};

// The article list `LstArticulo` and `TablaValorExtra`, element k of one belonging to item k of
// the other.
struct ExtraArticles
{
    QStringList LstArticulo;
    QList<ValorExtra> TablaValorExtra;
};

// The articles of the extras table's lines, in file order: every line that holds "=" and not
// "VALOR"; the name before the first "=" (at most 15 characters), the price after it (at most
// 9 characters of it read, a comma taken as the decimal point, the sign dropped).
ExtraArticles CargarValorExtra(const QList<timekeeping::RegistroTarifa> &LineasExtras);

} // namespace reports
