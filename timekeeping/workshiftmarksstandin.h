#pragma once

#include "timekeeping/workshiftmarks.h"

namespace timekeeping {

// Until the shift reports are built: a shift starts without marking any log.
class WorkShiftMarksStandIn : public WorkShiftMarks
{
public:
    void IniciarTurno() override { }
};

} // namespace timekeeping
