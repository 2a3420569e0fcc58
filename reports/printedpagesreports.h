#pragma once

namespace reports {

// The reports on the print log that the printer counter fills.
class PrintedPagesReports
{
public:
    virtual ~PrintedPagesReports() = default;
    virtual void ImprimirRegistroImpresora() = 0; // the pages per printer and day
    virtual void ImprimirContadorImpresora() = 0; // every print job
};

} // namespace reports
