#pragma once

#include "reports/counterresets.h"

namespace reports {

// Until the resets are built: nothing is reset.
class CounterResetsStandIn : public CounterResets
{
public:
    void ReiniciarContadorITM() override { }
    void ReiniciarContadorACM() override { }
    void ReiniciarRegistros() override { }
};

} // namespace reports
