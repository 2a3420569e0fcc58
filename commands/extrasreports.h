#pragma once

namespace commands {

// The extras reports.
class ExtrasReports
{
public:
    virtual ~ExtrasReports() = default;
    // The detail of every extra sold.
    virtual void ImprimirContadorExtra() = 0;
};

} // namespace commands
