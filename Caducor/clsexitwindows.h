#pragma once

#include "platform/power.h"

namespace caducor {

// Ends the PC's session as the remote commands ask: 0 log off, 1 shut down, 2 restart, 8 power
// off; any other option does nothing. Always forced: nothing on the PC is asked first.
class clsExitWindows
{
public:
    explicit clsExitWindows(platform::Power &power)
        : m_power(power)
    {
    }

    void ExitWindows(int aOption);

private:
    platform::Power &m_power;
};

} // namespace caducor
