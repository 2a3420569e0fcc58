#include "platform/services.h"

#include "platform/linux/alsasound.h"

namespace platform {

// Apart from the other services: only the station client plays its cues through ALSA.
std::unique_ptr<Sound> makeWaveSound()
{
    return std::make_unique<AlsaSound>();
}

} // namespace platform
