#pragma once

namespace reports {

// The reports on the extras sales log.
class ExtrasReports
{
public:
    virtual ~ExtrasReports() = default;
    virtual void ImprimirValorExtra() = 0; // the extras register: each day's articles and total
    virtual void ImprimirContadorExtra() = 0; // the extras detail: every sale line
};

} // namespace reports
