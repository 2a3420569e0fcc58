#pragma once

#include "reports/extrasreports.h"

#include <QStringList>

namespace timekeeping {
class ConsoleState;
class RateTables;
} // namespace timekeeping

namespace reports {

class ReportFile;

// The extras register and detail over the extras sales log, priced by the extras table as it
// stands now, back to the log's end or the open work shift's mark.
class ExtrasReport : public ExtrasReports
{
public:
    ExtrasReport(ReportFile &file,
                 const timekeeping::ConsoleState &estado,
                 const timekeeping::RateTables &tarifas);

    void ImprimirValorExtra() override;
    void ImprimirContadorExtra() override;

    // The reports' lines.
    QStringList registerText() const;
    QStringList detailText() const;

private:
    QString logPath() const;

    ReportFile &m_file;
    const timekeeping::ConsoleState &m_estado;
    const timekeeping::RateTables &m_tarifas;
};

} // namespace reports
