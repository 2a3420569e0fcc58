#pragma once

#include "timekeeping/registrotarifa.h"

#include "shared/currency.h"

#include <QList>
#include <QLocale>
#include <QStringList>

#include <optional>

namespace sales {

// One item of the card-load list: a load's minutes and price; 0 and 0 for a heading or separator.
struct ValorTarjeta
{
    qint32 Minutos = 0;
    shared::Currency Precio;

    friend bool operator==(const ValorTarjeta &, const ValorTarjeta &) = default;
};

// The loads that can be sold on a prepaid card, as the card window lists them: the items of its
// list and, element by element, what each item sells.
class CardLoadList
{
public:
    static constexpr qint32 kMaxMinutes = 1439;

    QStringList CboTarjeta;
    QList<ValorTarjeta> TablaValorTarjeta;

    // Fills both lists from the lines of the card-load table, replacing what they held.
    void CargarValorTarjeta(const QList<timekeeping::RegistroTarifa> &LineasTarjetas,
                            const QLocale &locale = QLocale());

    // The load sold by item `index`; nothing for a heading, a separator, a load of no minutes or
    // no item at all.
    std::optional<ValorTarjeta> carga(int index) const;
};

} // namespace sales
