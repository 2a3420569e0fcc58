// Feeds arbitrary bytes to every record decoder and to the text codec. A record that decodes must
// encode to members that decode to the same record; nothing may read outside the buffer.
#include "shared/ansitext.h"
#include "shared/registrocronometro.h"
#include "timekeeping/registrodetalle.h"
#include "timekeeping/registrotarifa.h"
#include "timekeeping/registrotarjeta.h"

#include <cstdint>
#include <cstdlib>

namespace {

template<class R> void roundTrip(QByteArrayView bytes)
{
    R record;
    if (!record.decode(bytes.first(std::min<qsizetype>(bytes.size(), R::kLength))))
        return;
    const std::optional<QByteArray> encoded = record.encode();
    R again;
    if (encoded && (!again.decode(*encoded) || !(again == record)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    roundTrip<shared::RegistroCronometro>(bytes);
    roundTrip<timekeeping::RegistroTarifa>(bytes);
    roundTrip<timekeeping::RegistroTarjeta>(bytes);
    roundTrip<timekeeping::RegistroDetalle>(bytes);

    const QString text = shared::ansi::decode(bytes);
    if (shared::ansi::encode(text) != bytes)
        std::abort();
    (void)shared::ansi::decodeLines(bytes);
    return 0;
}
