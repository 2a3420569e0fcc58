#pragma once

#include "timekeeping/panelreports.h"

namespace timekeeping {

// Until the reports are wired: the double clicks open nothing.
class PanelReportsStandIn : public PanelReports
{
public:
    void ImprimirValorTotal() override { }
    void ImprimirRegistroPC(int /*station*/) override { }
};

} // namespace timekeeping
