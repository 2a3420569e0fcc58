#pragma once

#include "commands/printercounter.h"

namespace commands {

// Until the printer counter is supervised: it is off, and there is no print log to report on.
class PrinterCounterStandIn : public PrinterCounter
{
public:
    bool ImgImpresoraVisible() const override { return false; }
};

} // namespace commands
