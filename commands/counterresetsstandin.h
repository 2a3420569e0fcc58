#pragma once

#include "commands/counterresets.h"

namespace commands {

// Until the resets are built: nothing is reset.
class CounterResetsStandIn : public CounterResets
{
public:
    void ReiniciarRegistros() override { }
};

} // namespace commands
