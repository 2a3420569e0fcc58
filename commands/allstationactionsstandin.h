#pragma once

#include "commands/allstationactions.h"

namespace commands {

// Until the all-station actions are built: the keys do nothing.
class AllStationActionsStandIn : public AllStationActions
{
public:
    void DetenerCronometros() override { }
    void HabilitarCronometros() override { }
};

} // namespace commands
