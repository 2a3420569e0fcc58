#pragma once

namespace commands {

// The function-lock window `Form7`, where the administrator locks functions behind the password.
class FunctionLockWindow
{
public:
    virtual ~FunctionLockWindow() = default;
    // Shows the window modal; returns when it has closed.
    virtual void Mostrar() = 0;
};

} // namespace commands
