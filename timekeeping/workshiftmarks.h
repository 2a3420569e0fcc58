#pragma once

namespace timekeeping {

// The work-shift marks: the point in each log from which the shift reports read.
class WorkShiftMarks
{
public:
    virtual ~WorkShiftMarks() = default;
    // Marks the newest entry of every log that the shift reports read, as a shift starts.
    virtual void IniciarTurno() = 0;
};

} // namespace timekeeping
