#pragma once

namespace timekeeping {

// The reports that the main window's double clicks open.
class PanelReports
{
public:
    virtual ~PanelReports() = default;
    virtual void ImprimirValorTotal() = 0; // the stopwatch register
    virtual void ImprimirRegistroPC(int station) = 0; // a station's history
};

} // namespace timekeeping
