#pragma once

#include "sales/extrasreceipt.h"

namespace sales {

// Until the receipts of extras are printed, the sale is logged without one.
class ExtrasReceiptStandIn : public ExtrasReceipt
{
public:
    void ImprimirFacturaExtra(shared::Currency /*Total*/, const QString & /*Detalle*/) override { }
};

} // namespace sales
