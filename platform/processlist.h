#pragma once

#include <QStringList>

namespace platform {

// The programs that run on this PC.
class ProcessList
{
public:
    virtual ~ProcessList() = default;

    // One executable file name (without its folder) per running process; empty when the list
    // cannot be read.
    virtual QStringList executableNames() const = 0;
};

} // namespace platform
