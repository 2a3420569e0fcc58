#pragma once

namespace commands {

// The console's side of the network alarm.
class AlarmSupervision
{
public:
    virtual ~AlarmSupervision() = default;
    // Switches the alarm on (its icon shows), or says why it cannot.
    virtual void ActivarAlarma() = 0;
};

} // namespace commands
