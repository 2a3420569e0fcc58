#pragma once

#include "commands/alarmsupervision.h"

namespace commands {

// Until the alarm supervision is built: the alarm stays off.
class AlarmSupervisionStandIn : public AlarmSupervision
{
public:
    void ActivarAlarma() override { }
};

} // namespace commands
