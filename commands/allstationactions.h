#pragma once

namespace commands {

// The actions on every station at once.
class AllStationActions
{
public:
    virtual ~AllStationActions() = default;
    // Stops and charges every running station.
    virtual void DetenerCronometros() = 0;
    // Puts every station on free unlimited time.
    virtual void HabilitarCronometros() = 0;
};

} // namespace commands
