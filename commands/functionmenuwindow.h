#pragma once

namespace commands {

// The function menu `Form4`, which the function bar fills and shows modal.
class FunctionMenuWindow
{
public:
    virtual ~FunctionMenuWindow() = default;
    // Returns when the window has closed.
    virtual void Mostrar() = 0;
};

} // namespace commands
