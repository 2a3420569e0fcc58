#pragma once

#include "reports/stopwatchregister.h"

#include "shared/currency.h"

#include <QString>
#include <QStringList>

namespace platform {
class Clock;
}

namespace timekeeping {
class ConsoleState;
class RateTables;
} // namespace timekeeping

namespace reports {

class ReportFile;
class ReportText;

// The stopwatch register: today's takings per station from the histories, the open day as a
// whole, then every day of the daily log with month totals and a grand total, limited to the open
// work shift.
class StopwatchRegisterReport : public StopwatchRegister
{
public:
    // `estado` and `tarifas` hold the open day and the currency the register shows.
    StopwatchRegisterReport(ReportFile &file,
                            const platform::Clock &clock,
                            const timekeeping::ConsoleState &estado,
                            const timekeeping::RateTables &tarifas);

    // Writes the register and opens it in the editor.
    void ImprimirValorTotal() override;

    // The register's lines.
    QStringList text() const;

private:
    QString historyPath(int station) const;
    shared::Currency
    addLoggedDays(ReportText &report, QChar symbol, shared::Currency todayTotal) const;

    ReportFile &m_file;
    const platform::Clock &m_clock;
    const timekeeping::ConsoleState &m_estado;
    const timekeeping::RateTables &m_tarifas;
};

} // namespace reports
