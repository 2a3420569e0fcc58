#include "platform/services.h"

#include "platform/linux/aplaysound.h"

namespace platform {

// Apart from the other services: only the station client plays its cues through ALSA's player.
std::unique_ptr<Sound> makeWaveSound()
{
    return std::make_unique<AplaySound>();
}

} // namespace platform
