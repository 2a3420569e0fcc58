#pragma once

#include "reports/printedpagesreports.h"

#include "platform/printers.h"

#include <QStringList>

namespace reports {

class ReportFile;

// The reports on the print log: the pages per installed printer and day, and every job with the
// pages per day and a counter per installed printer.
class PrintedPagesReport : public PrintedPagesReports
{
public:
    PrintedPagesReport(ReportFile &file, const platform::Printers &printers);

    void ImprimirRegistroImpresora() override;
    void ImprimirContadorImpresora() override;

    // The reports' lines.
    QStringList logText() const;
    QStringList counterText() const;

private:
    ReportFile &m_file;
    const platform::Printers &m_printers;
};

} // namespace reports
