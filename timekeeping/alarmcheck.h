#pragma once

namespace timekeeping {

// The network alarm as the console's start-up, its 5-second save and its exit reach it.
class AlarmCheck
{
public:
    virtual ~AlarmCheck() = default;
    // Writes the device list's template when there is no list yet.
    virtual void CrearAlarma() = 0;
    // One pass over the alarm program's status line, while the alarm is on.
    virtual void RevisarAlarma() = 0;
    // Deletes the status file, which ends the alarm program.
    virtual void stopAlarmProgram() = 0;
};

} // namespace timekeeping
