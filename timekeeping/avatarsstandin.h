#pragma once

#include "timekeeping/avatars.h"

namespace timekeeping {

// Until the avatars are built: a button keeps its caption alone.
class AvatarsStandIn : public Avatars
{
public:
    void MostrarAvatar(int /*station*/) override { }
    void CambiarAvatar() override { }
};

} // namespace timekeeping
