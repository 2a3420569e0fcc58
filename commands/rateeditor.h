#pragma once

namespace commands {

// The rate editor `Form6`, where the operator edits the rate tables and the currency symbol.
class RateEditor
{
public:
    virtual ~RateEditor() = default;
    // Shows the window modal; returns when it has closed.
    virtual void Mostrar() = 0;
};

} // namespace commands
