#pragma once

namespace commands {

// The function menu `Form4`, which the function bar fills and shows modal.
class FunctionMenuWindow
{
public:
    virtual ~FunctionMenuWindow() = default;
    // Returns when the window has closed.
    virtual void Mostrar() = 0;
    // Closes the window when it is open: a window it opens itself takes its place.
    virtual void Cerrar() = 0;
};

} // namespace commands
