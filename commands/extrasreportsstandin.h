#pragma once

#include "commands/extrasreports.h"

namespace commands {

// Until the extras reports are built: nothing is reported.
class ExtrasReportsStandIn : public ExtrasReports
{
public:
    void ImprimirContadorExtra() override { }
};

} // namespace commands
