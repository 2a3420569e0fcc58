#pragma once

#include "platform/beep.h"

namespace platform {

// Counts the beeps.
class FakeBeep : public Beep
{
public:
    void beep() override { ++m_count; }

    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace platform
