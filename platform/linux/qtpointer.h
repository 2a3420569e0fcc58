/*
 * Declares the Pointer implementation that moves and shapes the cursor through Qt.
 */
#pragma once

#include "platform/pointer.h"

namespace platform {

class QtPointer : public Pointer
{
public:
    void moveTo(int x, int y) override;
    void setBusy(bool busy) override;
};

} // namespace platform
