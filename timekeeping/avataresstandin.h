#pragma once

#include "timekeeping/avatares.h"

namespace timekeeping {

// Until the avatars are built: a new button keeps its caption alone.
class AvataresStandIn : public Avatares
{
public:
    void MostrarAvatar(int /*station*/) override { }
};

} // namespace timekeeping
