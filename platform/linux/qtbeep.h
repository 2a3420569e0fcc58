/*
 * Declares the Beep implementation that hands each beep to Qt.
 */
#pragma once

#include "platform/beep.h"

namespace platform {

class QtBeep : public Beep
{
public:
    void beep() override;
};

} // namespace platform
