#include "registrocronometro.h"

namespace shared {

std::optional<QByteArray> RegistroCronometro::encode() const
{
    RecordEncoder e;
    e.variant(Tiempo);
    e.variant(Limite);
    e.integer(Detenido);
    e.currency(Valor);
    e.integer(PosX);
    e.integer(PosY);
    e.byte(Comando);
    if (!e.ok() || e.bytes().size() > kLength)
        return std::nullopt;
    return e.bytes();
}

bool RegistroCronometro::decode(QByteArrayView bytes)
{
    return decodeAllOrNothing(*this, bytes, [](RegistroCronometro &r, RecordDecoder &d) {
        d.variant(r.Tiempo);
        d.variant(r.Limite);
        d.integer(r.Detenido);
        d.currency(r.Valor);
        d.integer(r.PosX);
        d.integer(r.PosY);
        d.byte(r.Comando);
    });
}

} // namespace shared
