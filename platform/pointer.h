#pragma once

namespace platform {

// The mouse pointer on the screen.
class Pointer
{
public:
    virtual ~Pointer() = default;

    // Moves the pointer to the screen position in pixels.
    virtual void moveTo(int x, int y) = 0;
    // The hourglass over the program's windows while true; the usual pointer again when false.
    virtual void setBusy(bool busy) = 0;
};

} // namespace platform
