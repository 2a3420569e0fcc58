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
    StopwatchRegisterReport(ReportFile &file, const platform::Clock &clock);

    // The console whose open day and currency the register shows; the console is built after the
    // reports, and no double click can come before it exists.
    void bind(const timekeeping::ConsoleState &estado, const timekeeping::RateTables &tarifas)
    {
        m_estado = &estado;
        m_tarifas = &tarifas;
    }

    // Writes the register and opens it in the editor; nothing until bound.
    void ImprimirValorTotal() override;

    // The register's lines; empty until bound.
    QStringList texto() const;

private:
    QString historyPath(int station) const;
    shared::Currency
    addLoggedDays(ReportText &report, QChar symbol, shared::Currency todayTotal) const;

    ReportFile &m_file;
    const platform::Clock &m_clock;
    const timekeeping::ConsoleState *m_estado = nullptr;
    const timekeeping::RateTables *m_tarifas = nullptr;
};

} // namespace reports
