#pragma once

namespace commands {

// The resets of the stored logs and counters.
class CounterResets
{
public:
    virtual ~CounterResets() = default;
    // Resets every stored record, after its own questions.
    virtual void ReiniciarRegistros() = 0;
};

} // namespace commands
