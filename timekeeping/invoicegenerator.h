#pragma once

namespace timekeeping {

// The invoice generator, whose settings the start-up loads after the stations' tables.
class InvoiceGenerator
{
public:
    virtual ~InvoiceGenerator() = default;
    // Loads the settings; the generator is on unless they say it is off.
    virtual void CargarFactura() = 0;
};

} // namespace timekeeping
