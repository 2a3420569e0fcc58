#pragma once

namespace platform {

// The desktop's standard warning beep.
class Beep
{
public:
    virtual ~Beep() = default;

    virtual void beep() = 0;
};

} // namespace platform
