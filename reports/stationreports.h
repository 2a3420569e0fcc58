#pragma once

#include "reports/stationhistoryreport.h"
#include "reports/stopwatchregister.h"

#include "timekeeping/panelreports.h"

namespace reports {

class ReportFile;

// The reports that the information panel's double clicks open: a station's history and the
// stopwatch register.
class StationReports : public timekeeping::PanelReports
{
public:
    StationReports(ReportFile &file,
                   StopwatchRegister &stopwatchRegister,
                   const timekeeping::ConsoleState &estado,
                   const timekeeping::RateTables &tarifas)
        : m_stopwatchRegister(stopwatchRegister)
        , m_history(estado, tarifas, file)
    {
    }

    void ImprimirValorTotal() override { m_stopwatchRegister.ImprimirValorTotal(); }
    void ImprimirRegistroPC(int station) override { m_history.ImprimirRegistroPC(station); }

private:
    StopwatchRegister &m_stopwatchRegister;
    StationHistoryReport m_history;
};

} // namespace reports
