#include "platform/services.h"

#include "platform/linux/qtcamera.h"
#include "platform/linux/qtprinters.h"
#include "platform/linux/qtsound.h"

namespace platform {

// Apart from the other services: only the console plays music, takes photos and prints, and
// these bring in the media framework and the print system, which a station client does without.
std::unique_ptr<Sound> makeSound()
{
    return std::make_unique<QtSound>();
}

std::unique_ptr<Camera> makeCamera()
{
    return std::make_unique<QtCamera>();
}

std::unique_ptr<Printers> makePrinters()
{
    return std::make_unique<QtPrinters>();
}

} // namespace platform
