#pragma once

#include "commands/functionlockwindow.h"

namespace commands {

// Until the function locks are built: there is no window to show.
class FunctionLockWindowStandIn : public FunctionLockWindow
{
public:
    void Mostrar() override { }
};

} // namespace commands
