#pragma once

namespace reports {

// The resets that let the reports start counting afresh; each asks twice before it touches
// anything.
class CounterResets
{
public:
    virtual ~CounterResets() = default;
    virtual void ReiniciarContadorITM() = 0; // the extras sales
    virtual void ReiniciarContadorACM() = 0; // the station histories and the daily log
    virtual void ReiniciarRegistros() = 0; // every stored record
};

} // namespace reports
