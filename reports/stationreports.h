#pragma once

#include "reports/stationhistoryreport.h"
#include "reports/stopwatchregister.h"

#include "timekeeping/panelreports.h"

#include <optional>

namespace reports {

class ReportFile;

// The reports that the information panel's double clicks open: a station's history and the
// stopwatch register. The console is built with them and owns the tables they read, so they are
// bound to those tables once the console exists; before that a double click cannot happen.
class StationReports : public timekeeping::PanelReports
{
public:
    StationReports(ReportFile &file, StopwatchRegister &stopwatchRegister)
        : m_file(file)
        , m_stopwatchRegister(stopwatchRegister)
    {
    }

    void bind(const timekeeping::ConsoleState &estado, const timekeeping::RateTables &tarifas)
    {
        m_history.emplace(estado, tarifas, m_file);
    }

    void ImprimirValorTotal() override { m_stopwatchRegister.ImprimirValorTotal(); }
    void ImprimirRegistroPC(int station) override
    {
        if (m_history)
            m_history->ImprimirRegistroPC(station);
    }

private:
    ReportFile &m_file;
    StopwatchRegister &m_stopwatchRegister;
    std::optional<StationHistoryReport> m_history;
};

} // namespace reports
