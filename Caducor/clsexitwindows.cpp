#include "Caducor/clsexitwindows.h"

namespace caducor {

void clsExitWindows::ExitWindows(int aOption)
{
    // Whether the system lets this user do it is the system's own check; the outcome is not
    // examined: a PC still running stays locked, and the command comes again while it is held.
    switch (aOption) {
    case 0:
        m_power.logOff();
        break;
    case 1:
    case 8:
        m_power.powerOff();
        break;
    case 2:
        m_power.reboot();
        break;
    default:
        break;
    }
}

} // namespace caducor
