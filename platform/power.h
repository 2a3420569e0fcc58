#pragma once

namespace platform {

// The PC's power and the user's session. Each request returns at once, without asking anyone
// and without waiting for the outcome: false when it could not even be sent.
class Power
{
public:
    virtual ~Power() = default;

    virtual bool powerOff() = 0;
    virtual bool reboot() = 0;
    // Sleep, not hibernation.
    virtual bool suspend() = 0;
    // Ends the session this program runs in, and every program in it.
    virtual bool logOff() = 0;
};

} // namespace platform
