#include "registrotarifa.h"

namespace timekeeping {

RegistroTarifa RegistroTarifa::fromText(const QString &text)
{
    RegistroTarifa r;
    r.Texto = shared::FixedText(text.left(kLength).leftJustified(kLength, u' '));
    return r;
}

std::optional<QByteArray> RegistroTarifa::encode() const
{
    shared::RecordEncoder e;
    e.fixedText(Texto, kLength);
    return e.ok() ? std::optional(e.bytes()) : std::nullopt;
}

bool RegistroTarifa::decode(QByteArrayView bytes)
{
    return shared::decodeAllOrNothing(
        *this, bytes, [](RegistroTarifa &r, shared::RecordDecoder &d) {
            d.fixedText(r.Texto, kLength);
        });
}

} // namespace timekeeping
