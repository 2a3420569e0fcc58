#pragma once

#include "shared/currency.h"

#include <QString>

namespace sales {

// The receipt of an extras sale to a walk-in customer.
class ExtrasReceipt
{
public:
    virtual ~ExtrasReceipt() = default;
    // `Total` rounded to two decimals; `Detalle` the sale's lines, each ending with CR LF.
    virtual void ImprimirFacturaExtra(shared::Currency Total, const QString &Detalle) = 0;
};

} // namespace sales
