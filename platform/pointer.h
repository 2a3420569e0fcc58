#pragma once

namespace platform {

// The mouse pointer on the screen.
class Pointer
{
public:
    virtual ~Pointer() = default;

    // Moves the pointer to the screen position in pixels.
    virtual void moveTo(int x, int y) = 0;
};

} // namespace platform
