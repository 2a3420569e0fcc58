#pragma once

#include "commands/functionmenuwindow.h"

namespace commands {

// Until the function menu is built: "Menú" opens nothing.
class FunctionMenuWindowStandIn : public FunctionMenuWindow
{
public:
    void Mostrar() override { }
    void Cerrar() override { }
};

} // namespace commands
