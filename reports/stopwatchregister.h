#pragma once

namespace reports {

// The stopwatch register: today's takings per station and every logged day's.
class StopwatchRegister
{
public:
    virtual ~StopwatchRegister() = default;
    virtual void ImprimirValorTotal() = 0;
};

} // namespace reports
